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

    engine.Frames(3);
    EXPECT_TRUE(background.object().Find("Motes")->activeSelf()) << "an unknown processor keeps them";
    background.SetActiveBackgroundParticles(false);
    EXPECT_FALSE(background.object().Find("Motes")->activeSelf());
    EXPECT_FALSE(background.isBackgroundParticlesActive);
    background.SetActiveBackgroundParticles(true);
    EXPECT_TRUE(background.object().Find("Spare")->activeSelf()) << "inactive ones are switched too";
}
