/*
 * Checks the water's surface as a function of the place along the track, and which controller the
 * game uses when there are two. Heights are measured from the controller's own height, here -4.
 */
#include "level/entities/EntityFixture.h"
#include "level/entities/WaterController.h"

namespace level_test {
namespace {

class Water : public EntityTest {};

TEST_F(Water, TheSurfaceIsATravellingWaveAboutTheControllersHeight) {
    auto& water = Place<WaterController>("{at: [0, -4], use: level/water}");
    EXPECT_EQ(Game::waterController.get(), &water);
    const float x = water.position().x + 3;
    const float now = water.GetSurfaceHeight(x);
    // Two periods in 40 units: it repeats every 20 along the track.
    EXPECT_NEAR(water.GetSurfaceHeight(x + 20), now, 1e-3f);
    // Steps of 0.7 do not divide the period of 20, so the second period is sampled at other points
    // of the wave than the first. The alpha is the offset from -4 as a share of the wave height.
    for (float along = 0; along < 40; along += 0.7f) {
        const float height = water.GetSurfaceHeight(x + along);
        EXPECT_LE(std::abs(height - -4), water.wavesHeight + 1e-4f);
        EXPECT_NEAR(water.FloatingObjectsPositionAlpha(x + along) * water.wavesHeight, height + 4, 1e-4f);
    }
    water.wavesHeight = 0;
    EXPECT_FLOAT_EQ(water.GetSurfaceHeight(x), -4);
    EXPECT_FLOAT_EQ(water.GetSurfaceAngle(x), 0);
}

TEST_F(Water, TheLastControllerMadeIsTheWorldsAndItsVolumeLiesUnderTheTroughs) {
    Place("{use: level/water}");
    auto& second = Place<WaterController>("{at: [0, -4], use: level/water}");
    EXPECT_EQ(Game::waterController.get(), &second);
    // The volume's bounds are read after a frame has run.
    engine.Frames(1);
    const auto* volume = second.object().Find("Volume")->GetComponent<BoxCollider>();
    EXPECT_LE(volume->bounds().max().y, -4 - second.wavesHeight);
}

}  // namespace
}  // namespace level_test
