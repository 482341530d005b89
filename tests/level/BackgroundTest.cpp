/*
 * Checks three pieces of level scenery: the background's particle switch, a strip that repeats as
 * the camera moves, and a comparison tool that shows one of two object groups. Each test spawns
 * its scene from text into its own engine and runs a few frames. It then acts through a direct
 * call or by moving the camera, and reads the result from which objects are active and where they
 * stand.
 */
#include "game/dev/ToggleTest.h"
#include "level/intro/LevelBackgroundController.h"
#include "support/TestEngine.h"

TEST(LevelBackground, LeavesOutParticlesOnlyOnTheListedProcessors) {
    TestEngine engine;
    auto& background = engine.Spawn<LevelBackgroundController>(R"(
LevelBackgroundController: {}
children:
  - {name: Motes, ParticleEmitter: {rate: 4, loop: true}}
  - {name: Spare, active: false, ParticleEmitter: {rate: 4}}
)");
    EXPECT_TRUE(background.ShouldExcludeGraphicsDevice("ARM Mali-G77 MC9"));
    EXPECT_FALSE(background.ShouldExcludeGraphicsDevice("ARM Mali-G78 MC14"));
    EXPECT_FALSE(background.ShouldExcludeGraphicsDevice("mali-g77")) << "the names are matched exactly";
    EXPECT_EQ(background.graphicsDeviceName(), "unknown") << "without graphics the platform names none";

    // Motes staying active over these frames shows that the name "unknown" does not count as an
    // excluded processor.
    engine.Frames(3);
    EXPECT_TRUE(background.object().Find("Motes")->activeSelf()) << "an unknown processor keeps them";
    background.SetActiveBackgroundParticles(false);
    EXPECT_FALSE(background.object().Find("Motes")->activeSelf());
    EXPECT_FALSE(background.isBackgroundParticlesActive);
    background.SetActiveBackgroundParticles(true);
    EXPECT_TRUE(background.object().Find("Spare")->activeSelf()) << "inactive ones are switched too";
}

TEST(LevelBackground, AStripLeapsWithTheCameraAndReRollsEachStretchThatComesRoundOnTheRight) {
    TestEngine engine;
    Object& root = engine.Spawn(R"(
children:
  - {name: Eye, Camera: {}, CameraRig: {}}
  - name: Strip
    BackgroundRepeater: {bounds: [-5, 5]}
    children:
      - name: Stretch
        BackgroundRandomizer:
          randomObjects: [{randomObject: Always}, {randomObject: Never, change: 0}]
          toggleObjects: [{first: First, second: Second}]
        children: [{name: Always}, {name: Never}, {name: First}, {name: Second}]
)");
    // The scene text has a single Stretch under Strip. After these frames the tests find it under
    // the chunks _Left, _Center and _Right, so no chunk may be looked up earlier.
    engine.Frames(2);
    Object& eye = *root.Find("Eye");
    Object& strip = *root.Find("Strip");
    const auto shown = [&](std::string_view chunk, std::string_view piece) {
        return strip.Find(chunk)->Find("Stretch")->Find(piece)->activeSelf();
    };
    // Chunks trade places as the strip moves, so a name says nothing of where a chunk stands. The
    // rightmost is found by comparing local x.
    const auto rightmost = [&] {
        std::string_view right = "_Center";
        for (std::string_view chunk : {"_Left", "_Right"}) {
            if (strip.Find(chunk)->localPosition().x > strip.Find(right)->localPosition().x) right = chunk;
        }
        return std::string(right);
    };
    for (std::string_view chunk : {"_Left", "_Center", "_Right"}) {
        EXPECT_FALSE(shown(chunk, "Always") || shown(chunk, "Never")) << "they wait for their first roll";
        EXPECT_TRUE(shown(chunk, "First") && !shown(chunk, "Second"));
    }

    // The bounds -5 to 5 make a stretch 10 wide. With the camera at 12 the strip moves by one
    // whole stretch to 10, not to 12.
    eye.SetPosition({12, 0, 0});
    engine.Frames(2);
    EXPECT_FLOAT_EQ(strip.position().x, 10) << "a whole stretch on";
    const std::string rolled = rightmost();
    EXPECT_FLOAT_EQ(strip.Find(rolled)->localPosition().x, 10);
    EXPECT_TRUE(shown(rolled, "Always"));
    EXPECT_FALSE(shown(rolled, "Never"));
    // Either of the pair may win the roll, so the test asks only that exactly one shows.
    EXPECT_NE(shown(rolled, "First"), shown(rolled, "Second"));

    eye.SetPosition({2, 0, 0});
    engine.Frames(2);
    EXPECT_FLOAT_EQ(strip.position().x, 0);
    EXPECT_FLOAT_EQ(strip.Find(rolled)->localPosition().x, -10) << "going back moves the right end to the left";
}

TEST(LevelBackground, TheComparisonShowsOneGroupAndItsRepeatedCopiesAtATime) {
    TestEngine engine;
    Object& root = engine.Spawn(R"(
children:
  - {name: Eye, Camera: {}, CameraRig: {}}
  - name: Strip
    BackgroundRepeater: {bounds: [-5, 5]}
    children: [{name: Plain}, {name: Fancy}, {name: Other}]
  - {name: Compare, ToggleTest: {groupA: [Strip/Plain], groupB: [Strip/Fancy, Other]}}
  - {name: Other}
)");
    engine.Frames(2);
    // Counts the chunks whose copy is active, so 3 means every copy shows and 0 means none does.
    const auto shown = [&](std::string_view name) {
        int count = 0;
        for (std::string_view chunk : {"_Left", "_Center", "_Right"}) {
            count += root.Find("Strip")->Find(chunk)->Find(name)->activeSelf();
        }
        return count;
    };
    EXPECT_EQ(shown("Plain"), 3) << "group A and its copies";
    EXPECT_EQ(shown("Fancy"), 0);
    EXPECT_FALSE(root.Find("Other")->activeSelf());

    ToggleTest& compare = *root.Find("Compare")->GetComponent<ToggleTest>();
    // The button is pressed while the component is off, and that one press must both enable it and
    // swap the groups.
    compare.SetEnabled(false);
    compare.BTN_Toggle();
    EXPECT_TRUE(compare.enabled());
    EXPECT_EQ(shown("Plain"), 0);
    EXPECT_EQ(shown("Fancy"), 3);
    EXPECT_TRUE(root.Find("Other")->activeSelf()) << "an object with no repeater above it goes alone";
}
