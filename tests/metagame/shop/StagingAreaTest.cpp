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
        renderer = staging ? staging->stagingRenderer.get() : nullptr;
    }
    ~StagingAreaTest() override { engine.TakeError("content/worlds/jungle/scene"); }

    /// How many of a sample of pixels differ from the first: a picture of something, not a blank.
    static int VariedPixels(const Bitmap& picture) {
        int varied = 0;
        const Color first = picture.ColorAt(0, 0);
        for (int y = 0; y < picture.size.y; y += 16) {
            for (int x = 0; x < picture.size.x; x += 16) {
                if (glm::distance(picture.ColorAt(x, y).rgba(), first.rgba()) > 0.05f) ++varied;
            }
        }
        return varied;
    }

    Object& Find(const char* path) const { return *staging->object().Find(path); }

    TestEngine engine;
    StagingAreaManager* staging = nullptr;
    StagingAreaRenderer* renderer = nullptr;
};

TEST_F(StagingAreaTest, TheRecordPictureShowsZabuBeforeTheJungleAndTheStageIsTakenDownAfterIt) {
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->GetOutputTexture(), nullptr) << "no picture before the first is asked for";
    staging->ConfigureNewRecord(1234, SceneId::Level_Jungle, true);
    EXPECT_TRUE(Find("Scenery/Jungle").activeSelf());
    EXPECT_TRUE(Find("Zabu").activeSelf());

    const Bitmap* picture = renderer->GenerateSharableImage();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->size, Vec2i(1024, 512));
    EXPECT_GT(VariedPixels(*picture), 200);
    if (const char* path = std::getenv("ZORVI_STAGING_PICTURE")) std::ofstream(path) << picture->EncodePng();
    EXPECT_FALSE(Find("Scenery/Jungle").activeSelf()) << "taken down right after the render";
    EXPECT_FALSE(Find("Zabu").activeSelf());
}

TEST_F(StagingAreaTest, EachPictureHasItsOwnTiltAndTheLastOneIsWhatIsShared) {
    ASSERT_NE(renderer, nullptr);
    staging->ConfigureNewRecord(100, SceneId::Level_Jungle, true);
    const Quat firstTilt = Find("Camera/Overlay").localRotation();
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
    EXPECT_FALSE(Find("Scenery/Jungle").activeSelf());
    EXPECT_GT(VariedPixels(*renderer->GenerateSharableImage()), 50);
    EXPECT_TRUE(Find("Zabu").activeSelf()) << "without the clean-up the stage stays up";
}

}  // namespace
