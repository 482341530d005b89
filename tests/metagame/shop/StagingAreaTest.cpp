/*
 * Boots the whole game off screen and checks the picture made for sharing a new record. Each test
 * first calls ConfigureNewRecord, which sets the stage for a world, and then
 * GenerateSharableImage, which renders it. Stage state is read through object paths below the
 * staging manager, and picture content through a coarse pixel sample. The fixture holds the engine
 * together with raw pointers into the running game, so those pointers are useful only while that
 * engine lives.
 */
#include <cstdlib>
#include <fstream>

#include "engine/render/OffscreenGraphics.h"
#include "engine/render/Screen.h"
#include "game/Game.h"
#include "metagame/shop/StagingArea.h"
#include "support/TestEngine.h"

namespace {

/// The whole game with its graphics, off screen.
class StagingAreaTest : public testing::Test {
protected:
    StagingAreaTest() {
        StartOffscreenGraphics();
        Screen::SetSize({640, 360});
        engine.Spawn("use: boot");
        engine.Seconds(1);
        staging = Game::stagingAreaManager;
        // Stays null when boot produced no staging manager, so the tests assert on renderer before
        // touching either pointer.
        renderer = staging ? staging->stagingRenderer.get() : nullptr;
    }
    ~StagingAreaTest() override = default;

    /// How many of a sample of pixels differ from the first: a picture of something, not a blank.
    static int VariedPixels(const Bitmap& picture) {
        // Sampling every 16th pixel of a 1024 by 512 picture gives 64 * 32 = 2048 samples, so a
        // limit of 200 asks for roughly a tenth of them to differ from the top left corner.
        int varied = 0;
        const Color first = picture.ColorAt(0, 0);
        for (int y = 0; y < picture.size.y; y += 16) {
            for (int x = 0; x < picture.size.x; x += 16) {
                if (glm::distance(picture.ColorAt(x, y).rgba(), first.rgba()) > 0.05f) ++varied;
            }
        }
        return varied;
    }

    // The result is dereferenced unchecked, so the path must name an existing object.
    Object& Find(const char* path) const { return *staging->object().Find(path); }

    TestEngine engine;
    StagingAreaManager* staging = nullptr;
    StagingAreaRenderer* renderer = nullptr;
};

TEST_F(StagingAreaTest, TheRecordPictureShowsZabuBeforeTheWorldHeRanInAndTheStageIsTakenDownAfterIt) {
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->GetOutputTexture(), nullptr) << "no picture before the first is asked for";
    const std::pair<SceneId, const char*> worlds[] = {
        {SceneId::Level_Jungle, "Jungle"},           {SceneId::Level_Beach, "Beach"},
        {SceneId::Level_Underwater, "Underwater"},   {SceneId::Level_Treetops, "Treetops"},
        {SceneId::Level_Underground, "Underground"}, {SceneId::Level_Snow, "Snow"},
        {SceneId::Level_Australia, "Australia"},
    };
    for (const auto& [world, name] : worlds) {
        SCOPED_TRACE(name);
        const std::string scenery = std::string("Scenery/") + name;
        ASSERT_TRUE(staging->IsSceneIdSupported(world));
        // Passing true makes the stage come down after the render, as checked below; the last test
        // passes false and finds Zabu still active.
        staging->ConfigureNewRecord(1234, world, true);
        EXPECT_TRUE(Find(scenery.c_str()).activeSelf());
        EXPECT_TRUE(Find("Zabu").activeSelf());
        for (const auto& [other, otherName] : worlds) {
            if (other != world) {
                EXPECT_FALSE(Find((std::string("Scenery/") + otherName).c_str()).activeSelf());
            }
        }

        const Bitmap* picture = renderer->GenerateSharableImage();
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->size, Vec2i(1024, 512));
        EXPECT_GT(VariedPixels(*picture), 200);
        // Pictures are written only when this variable is set; the folder must already exist,
        // since ofstream does not create it.
        if (const char* folder = std::getenv("ZORVI_STAGING_PICTURES")) {
            std::ofstream(std::string(folder) + "/" + name + ".png") << picture->EncodePng();
        }
        EXPECT_FALSE(Find(scenery.c_str()).activeSelf()) << "taken down right after the render";
        EXPECT_FALSE(Find("Zabu").activeSelf());
    }
}

TEST_F(StagingAreaTest, EachPictureHasItsOwnTiltAndTheLastOneIsWhatIsShared) {
    ASSERT_NE(renderer, nullptr);
    staging->ConfigureNewRecord(100, SceneId::Level_Jungle, true);
    const Quat firstTilt = Find("Camera/Overlay").localRotation();
    // Copied by value so that the comparison below does not depend on what the second render does
    // to the renderer's own picture.
    const Bitmap first = *renderer->GenerateSharableImage();
    staging->ConfigureNewRecord(200, SceneId::Level_Jungle, true);
    EXPECT_NE(Find("Camera/Overlay").localRotation(), firstTilt);
    renderer->GenerateSharableImage();
    EXPECT_NE(renderer->GetOutputTexture()->bytes, first.bytes);
}

TEST_F(StagingAreaTest, AWorldWithoutScenerySharesZabuAlone) {
    ASSERT_NE(renderer, nullptr);
    EXPECT_FALSE(staging->IsSceneIdSupported(SceneId::NumScenes));
    staging->ConfigureNewRecord(100, SceneId::NumScenes, false);
    for (const Object* scenery : Find("Scenery").children()) EXPECT_FALSE(scenery->activeSelf()) << scenery->name();
    // The limit is lower than for a full world because only Zabu stands out here.
    EXPECT_GT(VariedPixels(*renderer->GenerateSharableImage()), 50);
    EXPECT_TRUE(Find("Zabu").activeSelf()) << "without the clean-up the stage stays up";
}

}  // namespace
