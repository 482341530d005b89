/*
 * Checks how the hero moves over ground: running, jumping, gliding, dropping, grabbing ledges,
 * rolling and dashing. A test lays pieces of track, calls StartRun to have him running and
 * grounded, then feeds taps, holds and swipes between fixed steps and reads state, height and
 * speed. Order matters throughout, because input is spent after one step and a state asked for
 * through ChangeState begins in the next one. States that may pass quickly are remembered in a
 * flag while the wait goes on.
 */
#include "characters/controller/RunControllerK2D.h"
#include "characters/hero/HeroFixture.h"
#include "engine/base/Node.h"
#include "engine/core/Callback.h"

namespace hero_test {
namespace {

using S = ZabuState;

TEST_F(HeroTest, RunsOverSeamsRampsAndCrestsWithoutStumbling) {
    Ground({-5, 0}, {20, 0});
    Ground({20, 0}, {40, 0});
    // The pieces share their end points, so he meets a foot at 40, a crest at 55, another at 70
    // and a foot at 85. Ground lays its box beneath the line, which keeps the tops flush.
    Ground({40, 0}, {55, 6});
    Ground({55, 6}, {70, 6});
    Ground({70, 6}, {85, 0});
    Ground({85, 0}, {140, 0});
    StartRun();
    // Leaving Run ends the wait as well, so the check below names the state he stumbled into. At
    // 0.2 a step the default 5 seconds are 300 steps and cover 60 units, hence the 20 seconds.
    ASSERT_TRUE(StepUntil([&] { return x() > 120 || state() != S::Run; }, 20));
    EXPECT_EQ(state(), S::Run);
    EXPECT_NEAR(hero.runController->velocity().x, 0.2f, 0.01f);
}

// The developers' control that puts a fallen hero back in play: content calls it by name, and he is lifted to at most
// 20 high with no speed up or down, running again.
TEST_F(HeroTest, TheDevelopersResetOfHisHeightLiftsAFallenHeroBackIntoTheRun) {
    Ground({-5, 0}, {200, 0});
    StartRun();
    // The ground's box reaches from 0 down to -2, so at -6 he is beneath it and nothing stops his
    // fall.
    hero.runController->Teleport({kStart + 20, -6, 0});
    hero.ChangeState(ZabuState::Fall);
    Step(2);
    const Callback reset = Callback::Bind(hero.object(), Node::Parse("DebugResetHeight"));
    reset();
    // Height and speed are right as soon as the call returns, but the run is still a wish: it
    // shows in NextState until a step is taken.
    EXPECT_NEAR(y(), 20, 0.01f);
    EXPECT_NEAR(hero.runController->velocity().y, 0, 1e-4f);
    EXPECT_EQ(hero.NextState(), ZabuState::Run);
}

TEST_F(HeroTest, DiesAtAWall) {
    Ground({-5, 0}, {60, 0});
    engine.Spawn(
        Format("{{at: [{0}, 0], layer: Ground, BoxCollider: {{size: [2, 8, 4], center: [1, 4]}}, "
               "WorldCollider: [Ground]}}",
               kStart + 20));
    StartRun();
    ASSERT_TRUE(StepUntil([&] { return hero.isDead(); }, 10));
    EXPECT_EQ(state(), S::DeadSlide);
    // The wall is authored with Ground alone; Hazard and Solid are added on the way to his death.
    EXPECT_EQ(hero.lastDeathCollisionFlag, CollisionFlag::Ground | CollisionFlag::Hazard | CollisionFlag::Solid);
    EXPECT_LT(x(), 20);
}

TEST_F(HeroTest, ATapJumpsInTheSameStepAndPeaksAtTheAuthoredHeight) {
    Ground({-5, 0}, {200, 0});
    StartRun();
    Step(30);
    Tap();
    Step();
    EXPECT_EQ(state(), S::Jump);
    EXPECT_GT(y(), 0.3f) << "the take-off must move him in the step of the tap";
    float peak = 0;
    // The condition doubles as the probe: it runs before each step and records the height, then
    // ends the wait when he is running again.
    StepUntil([&] {
        peak = std::max(peak, y());
        return state() == S::Run;
    });
    // A jump of height 5 peaks a little lower: the take-off speed already loses one step of gravity.
    EXPECT_NEAR(peak, 4.275f, 0.15f);
}

TEST_F(HeroTest, ATapJustBeforeLandingJumpsAgain) {
    Ground({-5, 0}, {200, 0});
    StartRun();
    Step(30);
    Tap();
    Step();
    // Tap also sets Down and the finger is not released until later, so he may come down in a
    // glide instead of a fall.
    ASSERT_TRUE(StepUntil([&] { return state() == S::Fall || state() == S::Glide; }));
    // Under 0.25 he is still in the air. The tap made here has to be kept until he lands and then
    // start the next jump.
    ASSERT_TRUE(StepUntil([&] { return y() < 0.25f; }));
    Tap();
    Step();
    Release();
    ASSERT_TRUE(StepUntil([&] { return state() != S::Fall; }));
    Step();
    EXPECT_EQ(state(), S::Jump);
    EXPECT_GT(y(), 0.2f);
}

TEST_F(HeroTest, AHeldFingerGlidesOffAnEdgeAndSinksSlowerThanAFall) {
    // The drop of 8 gives room for 20 steps of gliding and 20 of falling before he would land.
    Ground({-5, 8}, {10, 8});
    Ground({10, 0}, {200, 0});
    StartRun(0, 8);
    Hold();
    ASSERT_TRUE(StepUntil([&] { return state() == S::Glide; }));
    Step(20);
    const float glideSink = hero.runController->velocity().y;
    Release();
    Step(20);
    EXPECT_EQ(state(), S::Fall);
    // Downward speed is negative, so the smaller value is the faster fall.
    EXPECT_LT(hero.runController->velocity().y, glideSink);
    EXPECT_GT(glideSink, -0.1f);
}

TEST_F(HeroTest, ASwipeDownDropsThroughAPlatformOntoTheGround) {
    Ground({-5, 0}, {200, 0});
    Ground({-5, 4}, {60, 4}, "[Ground, Traversable]", "GroundTraversable");
    StartRun(0, 4);
    Step(20);
    ASSERT_EQ(state(), S::Run);
    ASSERT_GT(y(), 3.9f);
    SwipeDown();
    // The swipe is read in the first step, and the state it asks for begins in the second.
    Step();
    Step();
    EXPECT_EQ(state(), S::JumpDown);
    ASSERT_TRUE(StepUntil([&] { return state() == S::Run; }));
    // Height 0 means the lower ground. The platform runs on to 60, far beyond where he swiped, so
    // he cannot have run off its end.
    EXPECT_NEAR(y(), 0, 0.05f);
}

TEST_F(HeroTest, GrabsALedgeThatHeJustMissed) {
    Ground({-5, 0}, {200, 0});
    engine.Spawn(
        Format("{{at: [{0}, 0], layer: Ground, BoxCollider: {{size: [20, 1.2, 4], center: [10, 0.6]}}, "
               "WorldCollider: [Ground, LedgeGrabbable]}}",
               kStart + 15));
    StartRun();
    bool grabbed = false;
    ASSERT_TRUE(StepUntil([&] {
        grabbed = grabbed || state() == S::LedgeGrab;
        // The block spans 15 to 35, so at 25 he is still on it and his height must be its top,
        // 1.2.
        return x() > 25 || hero.isDead();
    }));
    EXPECT_TRUE(grabbed);
    EXPECT_FALSE(hero.isDead());
    EXPECT_NEAR(y(), 1.2f, 0.05f);
}

TEST_F(HeroTest, RollsDownARollableSlopeAndIsUnhittableMeanwhile) {
    Ground({-5, 6}, {10, 6});
    Ground({10, 6}, {30, 0}, "[Ground, Rollable]");
    Ground({30, 0}, {200, 0});
    StartRun(0, 6);
    ASSERT_TRUE(StepUntil([&] { return state() == S::Roll; }));
    EXPECT_FALSE(hero.canBeHit());
    // A roll protects him from hits but not from water.
    EXPECT_TRUE(hero.canDrown());
    ASSERT_TRUE(StepUntil([&] { return state() == S::Run; }));
    EXPECT_FALSE(hero.canBeHit()) << "leaving a roll grants a second of safety";
    // A second is 60 steps; five more make sure that it has passed.
    Step(65);
    EXPECT_TRUE(hero.canBeHit());
}

TEST_F(HeroTest, ADashSmashesARockAndRunsOnThroughWhereItStood) {
    Ground({-5, 0}, {200, 0});
    // Without its bump, which reports to the objectives that this test has not got.
    Object& rock = engine.Spawn(
        Format("{{use: worlds/jungle/entities/rock, at: [{0}, 0], with: {{Bump: {{active: false}}}}}}", kStart + 20));
    StartRun();
    hero.ChangeState(S::Dash);
    ASSERT_TRUE(StepUntil([&] { return x() > 30 || hero.isDead(); }, 3));
    EXPECT_FALSE(hero.isDead());
    EXPECT_FALSE(rock.Find("Visuals")->activeSelf()) << "smashed";
}

TEST_F(HeroTest, TheSnowsSlideRollsHimThroughTheSnowmanAtItsFoot) {
    engine.Spawn(Format("{{use: worlds/snow/segments/p32-slide, at: [{0}, 0]}}", kStart));
    StartRun(2, 0);
    bool rolled = false;
    ASSERT_TRUE(StepUntil(
        [&] {
            rolled = rolled || state() == S::Roll;
            return x() > 55 || hero.isDead();
        },
        8));
    EXPECT_TRUE(rolled);
    EXPECT_FALSE(hero.isDead());
}

TEST_F(HeroTest, AnEarlyJumpOutOfARollLeavesHimHittable) {
    Ground({-5, 12}, {10, 12});
    Ground({10, 12}, {40, 0}, "[Ground, Rollable]");
    Ground({40, 0}, {200, 0});
    StartRun(0, 12);
    ASSERT_TRUE(StepUntil([&] { return state() == S::Roll; }));
    Tap();
    Step();
    ASSERT_EQ(state(), S::RollJump);
    ASSERT_TRUE(StepUntil([&] { return state() != S::RollJump; }));
    EXPECT_EQ(state(), S::Roll);
    // The slope ends at 40. Asking for 45 as well makes sure he is running on the flat beyond it.
    ASSERT_TRUE(StepUntil([&] { return state() == S::Run && x() > 45; }, 10));
    Step(65);
    EXPECT_TRUE(hero.canBeHit());
}

TEST_F(HeroTest, ChangeStateWaitsForTheNextStepAndTheLastWishWins) {
    Ground({-5, 0}, {200, 0});
    StartRun();
    Step(5);
    hero.ChangeState(S::Fall);
    hero.ChangeState(S::Frozen);
    EXPECT_EQ(state(), S::Run);
    EXPECT_EQ(hero.NextState(), S::Frozen);
    Step();
    EXPECT_EQ(state(), S::Frozen);
    // The previous state is Run, so Fall was replaced before it ever began.
    EXPECT_EQ(hero.PreviousState(), S::Run);
}

}  // namespace
}  // namespace hero_test
