#include "characters/pets/PetFinish.h"
#include "engine/render/MeshRenderer.h"
#include "level/LevelFixture.h"
#include "level/generation/LevelSegment.h"

namespace {

class PetFinishLooks : public LevelFixture {};

// Each world's finish of a ride shows its own arch, the Jungle's and the Beach's one of land, the Snow's of ice and
// the sea's of coral, and no other; and it is the arch that shows which fades once the ride is over.
TEST_F(PetFinishLooks, EachWorldShowsItsOwnArchAndFadesThatOne) {
    struct Case {
        std::string_view world;
        SceneId scene;
        std::string_view look;
    };
    for (const Case& c :
         {Case{"jungle", SceneId::Level_Jungle, "Land"}, Case{"beach", SceneId::Level_Beach, "Land"},
          Case{"snow", SceneId::Level_Snow, "Snow"}, Case{"underwater", SceneId::Level_Underwater, "Underwater"}}) {
        SCOPED_TRACE(c.world);
        Game::scene->currentSceneId = c.scene;
        Object& segment = engine.Spawn(Format("{{use: worlds/{0}/segments/pet-finish, at: [-10000, 0]}}", c.world));
        engine.Frames(1);
        segment.GetComponent<LevelSegment>()->OnReset();
        auto* finish = segment.GetComponentInChildren<PetFinish>();
        ASSERT_NE(finish, nullptr);
        ASSERT_NE(finish->object().Find("Looks"), nullptr);
        std::string shown;
        for (Object* look : finish->object().Find("Looks")->children()) {
            if (look->activeSelf()) shown += look->name();
        }
        EXPECT_EQ(shown, c.look);
        ASSERT_TRUE(finish->meshRenderer);
        EXPECT_EQ(&finish->meshRenderer->object(), finish->object().Find(Format("Looks/{0}", c.look)));
        EXPECT_GT(finish->meshRenderer->bounds().size().y, 6) << "an arch to ride under";
        segment.Destroy();
        engine.Frames(1);
    }
}

// Under the ground and in the outback none of the three looks shows, as they belong to other worlds: the finish there
// brings its own arch, which shows, and is the one that fades.
TEST_F(PetFinishLooks, AFinishInAWorldOfNoLookShowsNoneOfThemButItsOwnArch) {
    for (const auto& [world, scene] :
         {std::pair{"underground", SceneId::Level_Underground}, std::pair{"australia", SceneId::Level_Australia}}) {
        SCOPED_TRACE(world);
        Game::scene->currentSceneId = scene;
        Object& segment = engine.Spawn(Format("{{use: worlds/{0}/segments/pet-finish, at: [-10000, 0]}}", world));
        engine.Frames(1);
        segment.GetComponent<LevelSegment>()->OnReset();
        auto* finish = segment.GetComponentInChildren<PetFinish>();
        ASSERT_NE(finish, nullptr);
        ASSERT_EQ(finish->levelThemeVisuals.size(), 3u);
        for (const Ref<Object>& look : finish->levelThemeVisuals) {
            ASSERT_TRUE(look);
            EXPECT_FALSE(look->activeSelf()) << look->name();
        }
        ASSERT_TRUE(finish->meshRenderer);
        EXPECT_TRUE(finish->meshRenderer->object().activeInHierarchy());
        EXPECT_GT(finish->meshRenderer->bounds().size().y, 6) << "an arch to ride under";
        segment.Destroy();
        engine.Frames(1);
    }
}

}  // namespace
