#include <gmock/gmock.h>

#include "dev/check/ObtainCheck.h"
#include "dev/check/ReachCheck.h"

#include "support/TestEngine.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

// A world in small: the crocodile by name, a crate through a spot and its pool, and pools for kinds no spot asks for.
constexpr std::string_view kFixtureScene = R"(
children:
  - {use: worlds/jungle/entities/crocodile}
  - {use: level/spots/crate, at: [10, 0]}
  - name: Pools
    LevelObjectPooler:
      crate: {levelObject: level/crate, startInstanceCount: 2}
      conditionalBanana: {levelObject: level/conditional-banana, startInstanceCount: 2}
)";

Reached WalkFixture() {
    Content::AddDocument("worlds/test/scene", kFixtureScene);
    const std::string roots[] = {"worlds/test/scene"};
    return WalkFrom(roots);
}

}  // namespace

TEST(ReachCheck, FollowsUsedFilesSpotsAndOnlyThePoolsThatAreAskedFor) {
    const TestEngine engine;
    const Reached reached = WalkFixture();
    for (const char* file : {"worlds/jungle/entities/crocodile", "level/spots/crate", "level/crate"}) {
        EXPECT_TRUE(reached.files.contains(file)) << file;
    }
    for (const char* name : {"Jungle_Crocodile", "LevelObjectPlaceholder", "ObstaclePhysics_Crate"}) {
        EXPECT_TRUE(reached.classes.contains(name)) << name;
    }
    EXPECT_FALSE(reached.files.contains("level/conditional-banana"));
    EXPECT_FALSE(reached.classes.contains("ConditionalBanana"));
    // The crocodile's trigger reports the jump over it.
    EXPECT_TRUE(reached.events.contains("JumpOver_Crocodile"));
}

TEST(ReachCheck, FollowsTemplatesAndRecordsInTheFields) {
    const TestEngine engine;
    const std::string roots[] = {"boot"};
    const Reached reached = WalkFrom(roots);
    // The ghosts' templates, the screens of the UI's configuration and the shop's record.
    for (const char* file : {"characters/ghosts/boar", "ui/panels", "ui/shop/wardrobe", "shop/config"}) {
        EXPECT_TRUE(reached.files.contains(file)) << file;
    }
    EXPECT_TRUE(reached.classes.contains("UIShopNew2"));
    EXPECT_FALSE(reached.classes.contains("Jungle_Crocodile"));
}

TEST(ReachCheck, AClassThatNothingPlacesFailsWithTheFileThatRegistersIt) {
    const TestEngine engine;
    const std::map<std::string, std::string, std::less<>> registered = {
        {"Jungle_Crocodile", "src/worlds/jungle/JungleCreatures.cpp"},
        {"Jungle_Bee", "src/worlds/jungle/JungleCreatures.cpp"},
        {"Camera", "src/engine/render/Camera.cpp"},
        {"LevelEntity", "src/characters/entities/LevelEntity.cpp"},
    };
    // Code adds a camera; the base of the track's entities is kept out of play.
    EXPECT_THAT(FindUnreachedClasses(registered, WalkFixture(), {"Camera"}),
                ElementsAre("src/worlds/jungle/JungleCreatures.cpp: Jungle_Bee is registered, but nothing in play "
                            "places it and no code adds it"));
}

TEST(ReachCheck, AnObjectFileThatNothingUsesFailsWithItsName) {
    const TestEngine engine;
    Content::AddDocument("worlds/jungle/entities/stray-stump", "children: [{Model: worlds/jungle/models/fern}]");
    Content::AddDocument("dev/test-rig", "children: [{use: worlds/jungle/entities/bee}]");
    const std::string devRoots[] = {"dev/test-rig"};
    const std::string files[] = {"worlds/jungle/entities/stray-stump", "worlds/jungle/entities/crocodile",
                                 "worlds/jungle/entities/bee"};
    EXPECT_THAT(FindUnreachedFiles(files, WalkFixture(), WalkFrom(devRoots)),
                ElementsAre("content/worlds/jungle/entities/stray-stump.yaml: nothing in play or in the developer "
                            "scenes uses this file"));
}

TEST(ReachCheck, AnEntryForWhatIsNowInPlayMustGo) {
    const TestEngine engine;
    EXPECT_THAT(FindStaleEntries(RegisteredComponents(), {}, {}), IsEmpty());
    Reached play;
    play.classes = {"PickupCandycane", "LevelEntity"};
    play.files = {"level/collectibles/candycane"};
    EXPECT_THAT(FindStaleEntries(RegisteredComponents(), play, {}),
                testing::UnorderedElementsAre(
                    "LevelEntity is kept out of play, but play places it",
                    "PickupCandycane is in play now: take it off the list of what is not yet in play",
                    "level/collectibles/candycane is in use now: take it off the list of what is not yet in play"));
}

TEST(ReachCheck, CodeThatAddsComponentsIsRead) {
    const TestEngine engine;
    const NameSet added = ComponentsAddedByCode();
    for (const char* name : {"Camera", "RigidBody", "LevelObjectPooler", "JavaNativePlugin"}) {
        EXPECT_TRUE(added.contains(name)) << name;
    }
}
