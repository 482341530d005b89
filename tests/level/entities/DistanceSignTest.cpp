#include "characters/hero/PlayerZabu.h"
#include "engine/ui/Label.h"
#include "foundation/events/LevelEvents.h"
#include "level/LevelFixture.h"
#include "level/entities/DistanceMarker.h"

namespace {

/// The hero, for the track's distances, and the world's fixed-distance sign.
class DistanceSign : public LevelFixture {
protected:
    DistanceSign() { Game::player = &hero; }

    PlayerZabu& hero = engine.Spawn<PlayerZabu>("use: characters/zabu/hero");
    DistanceMarker& sign = engine.Spawn<DistanceMarker>("use: level/marker-fixed");
};

// Once the intro is over the sign stands its distance ahead of where it ended, and reads that distance in metres.
TEST_F(DistanceSign, StandsItsDistanceAheadOfWhereTheIntroEndedAndReadsItInMetres) {
    engine.Frames(1);
    EXPECT_FALSE(sign.object().activeSelf()) << "hidden until a run needs it";
    Game::info->distanceTraveledRealTotal = 300;
    LevelIntroFinishEvent{}.CallEvent();
    EXPECT_TRUE(sign.object().activeSelf());
    EXPECT_DOUBLE_EQ(sign.placementDistanceReal, 1300);
    EXPECT_NEAR(sign.position().x, hero.trackingDistancePosition.x + 1000, 0.01f);
    const auto* painted = sign.object().Find("Board/Painted")->GetComponent<WorldLabel>();
    ASSERT_NE(painted, nullptr);
    EXPECT_EQ(painted->text(),
              Format("{0} m", static_cast<int>(1000 * Game::config->displayedDistanceTraveledModifier)));
}

}  // namespace
