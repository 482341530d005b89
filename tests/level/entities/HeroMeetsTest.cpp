#include <gmock/gmock.h>

#include "characters/hero/HeroFixture.h"
#include "data/ObjectiveRecorder.h"
#include "data/objectives/ObjectivesManager.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ParticleEmitter.h"
#include "engine/render/Renderer.h"
#include "foundation/events/RunEvents.h"
#include "level/entities/Checkpoint.h"
#include "level/entities/MovingHazard.h"
#include "level/entities/ObstaclePhysics.h"
#include "level/entities/ObstacleStatic.h"
#include "level/entities/RollingObstacle.h"
#include "level/entities/RunSwingVine.h"
#include "level/entities/SpringPlatform.h"
#include "worlds/jungle/JungleCreatures.h"
#include "worlds/jungle/JunglePlants.h"

namespace level_test {
namespace {

using enum ObjectiveEvent;
using S = ZabuState;
using testing::Contains;
using testing::Not;

/// The real hero on a track, meeting the level's real entities, with what they report written down.
class HeroMeets : public hero_test::HeroTest {
protected:
    HeroMeets() { Game::objectives = &engine.Spawn<ObjectivesManager>("ObjectivesManager: {}"); }
    ~HeroMeets() override { Game::objectives = nullptr; }

    Object& Place(std::string_view use, float x, float y = 0) {
        return engine.Spawn(Format("{{at: [{0}, {1}], use: {2}}}", kStart + x, y, use));
    }

    /// An entity laid at x on open ground as the track lays it, and the run a couple of steps under way.
    template <class T>
    T& LaidOnOpenGround(std::string_view use, float x) {
        Ground({-5, 0}, {200, 0});
        T& entity = *Place(use, x).GetComponent<T>();
        entity.OnReset();
        StartRun();
        Step(2);
        return entity;
    }

    ObjectiveRecorder reports;
};

TEST_F(HeroMeets, ACrateBurstsAndMakesHimStumbleUnlessHeIsInvulnerable) {
    Ground({-5, 0}, {200, 0});
    auto& crate = *Place("level/crate", 20).GetComponent<ObstaclePhysics>();
    StartRun();
    Step(30);
    const float runSpeed = hero.runController->velocity().x;
    ASSERT_TRUE(StepUntil([&] { return !crate.enabled(); }, 5));
    Step(10);
    EXPECT_LT(hero.runController->velocity().x, runSpeed * 0.8f);
    EXPECT_FALSE(hero.isDead());
    EXPECT_THAT(reports.events, Contains(Hit_Crate));
    EXPECT_THAT(reports.events, Contains(Hit_Slowdown));
}

// He runs into the bottom of a stack of three: it bursts, and the two above hop up off the gap it leaves.
TEST_F(HeroMeets, TheStackHopsWhenHeBreaksItsBottomCrate) {
    Ground({-5, 0}, {200, 0});
    std::vector<ObstaclePhysics*> stack;
    for (int i = 0; i < 3; ++i) {
        stack.push_back(engine.Spawn(Format("{{at: [{0}, {1}], use: level/crate}}", kStart + 30, 2.05f * i))
                            .GetComponent<ObstaclePhysics>());
    }
    StartRun();
    Step(60);
    ASSERT_EQ(stack[1]->obstacleBelow(), stack[0]);
    const float middle = stack[1]->position().y, top = stack[2]->position().y;
    ASSERT_TRUE(StepUntil([&] { return !stack[0]->enabled(); }, 5));
    EXPECT_TRUE(stack[1]->enabled()) << "he broke only the bottom one";
    float highestMiddle = middle, highestTop = top;
    for (int i = 0; i < 20; ++i, Step()) {
        highestMiddle = std::max(highestMiddle, stack[1]->position().y);
        highestTop = std::max(highestTop, stack[2]->position().y);
    }
    EXPECT_GT(highestMiddle, middle + 0.2f);
    EXPECT_GT(highestTop, top + 0.2f);
    EXPECT_FALSE(hero.isDead());
}

TEST_F(HeroMeets, TheChaserKeepsItsDistanceAndCatchesUpWhenHeStumbles) {
    Ground({-250, 0}, {400, 0});
    auto& chaser = *Place("level/chaser", -100).GetComponent<MovingHazard>();
    StartRun();
    chaser.OnReset();
    EXPECT_LE(chaser.position().x, hero.position().x - 200);
    chaser.ChangeState(MovingHazard::State::Move);
    Step();
    EXPECT_NEAR(hero.position().x - chaser.position().x, 30, 0.5f);

    // Up to speed, it holds the gap; each stumble lets it gain.
    Step(240);
    const float gap = hero.position().x - chaser.position().x;
    EXPECT_GT(gap, 25);
    for (float at : {x() + 8, x() + 18, x() + 28, x() + 38}) Place("level/crate", at);
    Step(240);
    EXPECT_LT(hero.position().x - chaser.position().x, gap - 3);

    // Once it reaches him, he dies of it.
    chaser.SetPosition(hero.position() - Vec3(1, 0, 0));
    ASSERT_TRUE(StepUntil([&] { return hero.isDead(); }, 1));
    EXPECT_THAT(reports.events, Contains(Player_Kill_ByBananaMountain));
}

// Left to run, the heap lurks at the edge of the picture: far enough back that one stumble is lived through and the
// ground won back, near enough that a string of them is the end of him.
TEST_F(HeroMeets, OneStumbleLetsTheChaserNearerButOnlyAStringOfThemLetsItCatchHim) {
    Ground({-250, 0}, {1400, 0});
    auto& chaser = *Place("level/chaser", -100).GetComponent<MovingHazard>();
    StartRun();
    chaser.OnReset();
    chaser.ChangeState(MovingHazard::State::Move);
    const auto gap = [&] { return hero.position().x - chaser.position().x; };
    Step(60 * 40);
    const float settled = gap();
    EXPECT_GT(settled, 12) << "it sits too near for a stumble to be lived through";
    EXPECT_LT(settled, 16) << "it lags too far to be seen coming";

    Place("level/crate", x() + 10);
    float nearest = settled;
    for (int i = 0; i < 60 * 3; ++i, Step()) nearest = std::min(nearest, gap());
    EXPECT_FALSE(hero.isDead());
    EXPECT_LT(nearest, settled - 3) << "a stumble should bring it on";
    Step(60 * 6);
    EXPECT_GT(gap(), nearest + 2) << "running on wins the ground back";

    for (int i = 1; i <= 4; ++i) Place("level/crate", x() + 12.0f * i);
    EXPECT_TRUE(StepUntil([&] { return hero.isDead(); }, 8));
    EXPECT_THAT(reports.events, Contains(Player_Kill_ByBananaMountain));
}

// A boulder on a hilltop waits for him, rolls down at him faster than it rolls on the level, and shatters on a hero
// who cannot be hurt.
TEST_F(HeroMeets, ABoulderRollsDownTheHillAtHimAndShattersOnHimWhenHeCannotBeHurt) {
    using Rolling = RollingObstacle::State;
    Ground({-5, 0}, {60, 0});
    Ground({60, 0}, {90, 6});
    Ground({90, 6}, {140, 6});
    auto& boulder = *Place("level/boulder", 100, 6).GetComponent<RollingObstacle_Boulder>();
    StartRun();
    boulder.OnReset();
    hero.SetInvulnerable(true, -1, false);
    ASSERT_TRUE(StepUntil([&] { return boulder.currentState() == Rolling::Rolling; }, 10));
    EXPECT_NEAR(boulder.position().x - hero.position().x, 45, 0.5f);

    float onTheLevel = 0, fastest = 0;
    ASSERT_TRUE(StepUntil(
        [&] {
            const float at = boulder.position().x - kStart;
            if (at > 92) onTheLevel = boulder.currentMoveSpeed;
            if (at < 88 && at > 62) fastest = std::max(fastest, boulder.currentMoveSpeed);
            return boulder.currentState() == Rolling::Destroyed;
        },
        10))
        << "boulder " << boulder.position().x - kStart << ", " << boulder.position().y << " "
        << int(boulder.currentState()) << "; hero " << x() << ", " << y() << " dead " << hero.isDead();
    EXPECT_GT(fastest, onTheLevel * 1.3f) << "it gathers speed down the hill";
    EXPECT_FALSE(boulder.object().Find("Roller")->activeSelf()) << "it is in pieces";
    EXPECT_THAT(reports.events, Contains(Destroy_RollingBoulder));
    EXPECT_FALSE(hero.isDead());
}

// A boulder set off with no ground under it falls at once, and raises no dust on the way down.
TEST_F(HeroMeets, ABoulderSetOffInTheAirFallsWithoutItsRollingDust) {
    Ground({-5, 0}, {200, 0});
    Object& boulderObject = Place("level/boulder", 40, 20);
    auto& boulder = *boulderObject.GetComponent<RollingObstacle_Boulder>();
    const ParticleEmitter& dust = *boulderObject.Find("Dust/Trail")->GetComponent<ParticleEmitter>();
    StartRun();
    boulder.OnReset();
    ASSERT_TRUE(StepUntil([&] { return boulder.currentState() != RollingObstacle::State::Idle; }, 5));
    EXPECT_EQ(boulder.currentState(), RollingObstacle::State::Falling);
    EXPECT_FALSE(dust.isEmitting());
}

// What a roller feels its way with reaches no further than the roller itself, so that a hero who cannot be hurt
// meets the roller and breaks it.
TEST_F(HeroMeets, EveryRollerBreaksOnAHeroWhoCannotBeHurt) {
    Ground({-5, 0}, {120, 0});
    for (const char* roller :
         {"level/boulder", "level/log", "worlds/snow/entities/snowball", "worlds/australia/entities/tumbleweed"}) {
        SCOPED_TRACE(roller);
        Object& placed = Place(roller, 60);
        auto& rolling = *placed.GetComponent<RollingObstacle>();
        StartRun();
        rolling.OnReset();
        hero.SetInvulnerable(true, -1, false);
        EXPECT_TRUE(StepUntil([&] { return rolling.currentState() == RollingObstacle::State::Destroyed; }, 8))
            << "he is at " << x() << ", it at " << rolling.position().x - kStart;
        EXPECT_FALSE(hero.isDead());
        placed.Destroy();
    }
}

TEST_F(HeroMeets, AFlowerThrowsHimUpFromAFallAndHoldsHimUpWhenRunInto) {
    Ground({-5, 0}, {200, 0});
    Place("worlds/jungle/entities/flower", 30);
    Place("worlds/jungle/entities/flower", 80);
    StartRun();
    hero.runController->Teleport({kStart + 29.5f, 4, 0});
    hero.ChangeState(S::Fall);
    ASSERT_TRUE(StepUntil([&] { return reports.Count(Jump_Flower) > 0; }, 2));
    float highest = 0;
    for (int i = 0; i < 90; ++i, Step()) highest = std::max(highest, y());
    EXPECT_NEAR(highest, 7, 0.8f);

    // Running into the next one holds him up instead.
    ASSERT_TRUE(StepUntil([&] { return x() > 85; }, 10));
    EXPECT_THAT(reports.events, Contains(Hit_Flower));
    EXPECT_THAT(reports.events, Not(Contains(Pass_Flower)));
}

TEST_F(HeroMeets, HeSwingsFromAVineAndATapLetsHimGo) {
    Ground({-5, 0}, {200, 0});
    auto& vine = *Place("worlds/jungle/entities/vine", 25).GetComponent<RunSwingVine>();
    vine.OnReset();
    StartRun();
    ASSERT_TRUE(StepUntil([&] { return state() == S::Swing; }, 5));
    EXPECT_TRUE(vine.isSwinging);
    const float hanging = y();
    Step(20);
    EXPECT_GT(y(), 1);
    EXPECT_NEAR(hero.position().x, hero.attachedToTarget ? hero.attachedToTarget->position().x : 0, 0.5f);
    Tap();
    Step(2);
    EXPECT_NE(state(), S::Swing);
    EXPECT_GT(hanging, 0);
    EXPECT_FALSE(hero.isDead());
}

TEST_F(HeroMeets, APiranhaLeapsAsHeComesAndDivesOnceHeIsPast) {
    Ground({-5, 0}, {10, 0});
    Ground({22, 0}, {200, 0});
    auto& fish = *Place("worlds/jungle/entities/piranha", 16).GetComponent<Jungle_Fish>();
    Object& body = *fish.object().Find("Body");
    fish.OnReset();
    const float below = body.localPosition().y;
    StartRun();
    ASSERT_TRUE(StepUntil([&] { return fish.triggeredUp; }, 5));
    EXPECT_LT(fish.position().x - hero.position().x, 20.01f);
    float highest = below;
    ASSERT_TRUE(StepUntil(
        [&] {
            highest = std::max(highest, body.localPosition().y);
            return fish.triggeredDown;
        },
        5));
    EXPECT_GT(highest, below + 8);
    EXPECT_GT(hero.position().x, fish.position().x + 2);
    Step(60);
    EXPECT_NEAR(body.localPosition().y, below, 0.05f);
}

// A fish the world killed under water stays down: its bite and the trigger for jumping over it do not rise into
// his way with no fish there, and he earns no jump over it.
TEST_F(HeroMeets, APiranhaKilledBeforeItsLeapLiftsNoBiteAndNoJumpOver) {
    Ground({-5, 0}, {200, 0});
    Object& fishObject = Place("worlds/jungle/entities/piranha", 40);
    auto& fish = *fishObject.GetComponent<Jungle_Fish>();
    Object& bite = *fishObject.Find("Bite");
    fish.OnReset();
    ASSERT_TRUE(fish.canJump);
    fish.Kill(nullptr);
    const float below = bite.localPosition().y;
    StartRun();
    float highest = below;
    ASSERT_TRUE(StepUntil(
        [&] {
            highest = std::max(highest, bite.localPosition().y);
            return x() > 50;
        },
        5));
    EXPECT_FALSE(hero.isDead());
    EXPECT_FALSE(fish.triggeredUp);
    EXPECT_NEAR(highest, below, 0.01f);
    EXPECT_FALSE(fishObject.Find("Over")->activeSelf());
    EXPECT_THAT(reports.events, Not(Contains(JumpOver_Piranha)));
}

// The crocodile's body rises along a curve from the water to the top that starts and ends at rest: at a quarter
// of the rise it is 3t^2 - 2t^3 of the way up.
TEST_F(HeroMeets, TheCrocodileRisesWithNoSpeedAtEitherEnd) {
    Ground({-5, 0}, {200, 0});
    Object& croc = engine.Spawn(Format(
        "{{at: [{0}, -20], Jungle_Crocodile: {{_visuals: Body, attackHeight: 3, attackDuration: 0.3}}, children: "
        "[{{name: Body}}]}}",
        kStart + 2));
    auto& crocodile = *croc.GetComponent<Jungle_Crocodile>();
    Object& body = *croc.Find("Body");
    Game::player = &hero;
    crocodile.OnReset();
    StartRun(10);
    ASSERT_EQ(crocodile.currentState(), Jungle_Crocodile::State::Attack);
    std::vector<float> rise;
    for (int i = 0; i < 18; ++i) {
        rise.push_back(body.localPosition().y);
        Step();
    }
    Game::player = nullptr;
    // Which step the rise's clock started on is the engine's business; the shape is the curve's.
    bool matches = false;
    for (int offset = -1; offset <= 1 && !matches; ++offset) {
        matches = true;
        for (size_t i = 0; i < rise.size(); ++i) {
            const float t = std::clamp((static_cast<float>(i) + offset) / 18.0f, 0.0f, 1.0f);
            matches = matches && std::abs(rise[i] - 3 * (3 * t * t - 2 * t * t * t)) < 0.005f;
        }
    }
    EXPECT_TRUE(matches) << testing::PrintToString(rise);
}

TEST_F(HeroMeets, AWellTimedReleaseFromAVineThrowsHimFasterAndShowsItsReward) {
    Ground({-5, 0}, {400, 0});
    auto& vine = *Place("worlds/jungle/entities/vine", 25).GetComponent<RunSwingVine>();
    vine.OnReset();
    StartRun();
    ASSERT_TRUE(StepUntil([&] { return state() == S::Swing; }, 5));
    ASSERT_TRUE(StepUntil([&] { return vine.isBonusActivated(); }, 3));
    EXPECT_FALSE(vine.shouldDropPlayer());
    Tap();
    Step(2);
    EXPECT_NE(state(), S::Swing);
    EXPECT_TRUE(vine.object().Find("Reward")->activeSelf());
    const float thrown = hero.runController->velocity().x;
    EXPECT_GT(thrown, 0.2f * 1.3f);
}

TEST_F(HeroMeets, ASpringSagsUnderHimAndThrowsAJumpHigherOnlyWhileItSwingsUp) {
    Ground({-5, 0}, {10, 0});
    Ground({16, 0}, {200, 0});
    auto& spring = *Place("level/spring", 13, 2).GetComponent<SpringPlatform>();
    spring.OnReset();
    EXPECT_FLOAT_EQ(spring.ModifyJump(0.5f), 0.5f);
    StartRun();
    hero.runController->Teleport({kStart + 12.5f, 4, 0});
    hero.ChangeState(S::Fall);
    ASSERT_TRUE(StepUntil([&] { return spring.isBonusWindowOpen(); }, 2));
    // After the landing it sinks, then swings up, and only on the way up does a jump gain.
    bool rose = false;
    for (int step = 0; step < 120 && spring.isBonusWindowOpen(); ++step) {
        const float bonus = spring.ModifyJump(0.5f) - 0.5f;
        const float rising = spring.heightVelocityTarget().y;
        EXPECT_EQ(bonus > 0, rising > 0) << step;
        rose |= rising > 0;
        Step();
    }
    EXPECT_TRUE(rose);
    EXPECT_FLOAT_EQ(spring.ModifyJump(0.5f), 0.5f);
}

// A plank on two springs tips toward the end he stands on, and carries him across.
TEST_F(HeroMeets, APlankOnTwoSpringsTipsTowardTheEndHeStandsOn) {
    Ground({-5, 0}, {15, 0});
    Ground({21, 0}, {200, 0});
    auto& plank = *Place("level/spring-plank", 18).GetComponent<SpringPlatform>();
    plank.OnReset();
    StartRun();
    hero.runController->Teleport({kStart + 15.8f, 1.5f, 0});
    hero.ChangeState(S::Fall);
    ASSERT_TRUE(StepUntil([&] { return plank.isBonusWindowOpen(); }, 2)) << "he lands on it";
    Step(6);
    const float left = plank.object().TransformPoint({-3, 0, 0}).y;
    const float right = plank.object().TransformPoint({3, 0, 0}).y;
    EXPECT_LT(left, right - 0.1f) << "the end he stands on sags";
    EXPECT_LT(left, 0);
    ASSERT_TRUE(StepUntil([&] { return x() > 30; }, 5));
    EXPECT_FALSE(hero.isDead());
}

// A hero who clips a spire of dripstone as he jumps over it snaps off what he clipped and what stood above it, and
// runs on; its foot stays where it stood.
TEST_F(HeroMeets, HeSnapsOffTheTopOfADripstoneThatHeClipsAndTheFootStays) {
    Ground({-5, 0}, {200, 0});
    Object& spire = Place("worlds/underground/entities/dripstone", 20);
    auto& dripstone = *spire.GetComponent<ObstacleStatic_Stalactite>();
    dripstone.OnReset();
    StartRun();
    hero.runController->Teleport({kStart + 19.6f, 1.9f, 0});
    hero.runController->SetVelocity({0.2f, 0, 0});
    dripstone.OnPlayerEnter(hero);
    EXPECT_TRUE(spire.Find("Spire/Foot")->activeSelf());
    EXPECT_TRUE(spire.Find("Spire/FootHit")->activeSelf());
    EXPECT_FALSE(spire.Find("Spire/Middle")->activeSelf());
    EXPECT_FALSE(spire.Find("Spire/Tip")->activeSelf());
    EXPECT_THAT(reports.events, Contains(Destroy_StalactiteStatic));

    // Placed again, it stands whole; broken by the world, it loses every piece.
    dripstone.OnReset();
    EXPECT_TRUE(spire.Find("Spire/Middle")->activeSelf());
    dripstone.Kill(nullptr);
    EXPECT_FALSE(spire.Find("Spire/Foot")->activeSelf());
}

// The entities that show their moments through an animator, each in its own file as the track lays it.
Animator* AnimatorAt(Object& entity, std::string_view path) {
    Object* part = entity.Find(path);
    Animator* animator = part ? part->GetComponent<Animator>() : nullptr;
    if (!animator) ADD_FAILURE() << "no animator at " << path;
    return animator;
}

TEST_F(HeroMeets, AnEventGateCheersAsHePassesAndWaitsAgainOnceItIsLaidAnew) {
    auto& checkpoint = LaidOnOpenGround<Checkpoint>("level/checkpoint", 20);
    Animator* found = AnimatorAt(checkpoint.object(), "Visuals");
    ASSERT_NE(found, nullptr);
    Animator& animator = *found;
    EXPECT_TRUE(animator.IsIn("Idle"));
    ASSERT_TRUE(StepUntil([&] { return checkpoint.interactedWithPlayer; }, 5));
    Step();
    EXPECT_TRUE(animator.IsIn("Triggered"));
    checkpoint.OnReset();
    Step();
    EXPECT_TRUE(animator.IsIn("Idle"));
}

// Hidden and idle until he is more than 3 past it, then its attack plays from its start as it shows itself.
TEST_F(HeroMeets, TheCrocodileShowsItsAttackFromTheStartOnceHeIsPastIt) {
    Ground({-5, 0}, {200, 0});
    Object& croc = Place("worlds/jungle/entities/crocodile", 30, -4);
    auto& crocodile = *croc.GetComponent<Jungle_Crocodile>();
    Animator* found = AnimatorAt(croc, "Body/Head");
    ASSERT_NE(found, nullptr);
    Animator& animator = *found;
    const Renderer& look = *croc.Find("Body/Head")->GetComponent<Renderer>();
    Game::player = &hero;
    crocodile.OnReset();
    StartRun();
    Step();
    EXPECT_TRUE(animator.IsIn("Idle"));
    EXPECT_FALSE(look.enabled());
    ASSERT_TRUE(StepUntil([&] { return crocodile.currentState() == Jungle_Crocodile::State::Attack; }, 5));
    EXPECT_GT(x(), 33);
    EXPECT_LT(x(), 34);
    EXPECT_TRUE(animator.IsIn("Attack"));
    EXPECT_LT(animator.currentState().normalizedTime, 0.05f);
    EXPECT_TRUE(look.enabled());
    crocodile.OnReset();
    Game::player = nullptr;
    Step();
    EXPECT_TRUE(animator.IsIn("Idle"));
    EXPECT_LT(animator.currentState().normalizedTime, 0.05f);
    EXPECT_FALSE(look.enabled());
}

// Its leap is set as the fish is made, and no placing of it takes that back.
TEST_F(HeroMeets, APiranhaIsSetToLeapFromTheMomentItIsMade) {
    Object& fishObject = Place("worlds/jungle/entities/piranha", 40);
    Animator* found = AnimatorAt(fishObject, "Body/Fish");
    ASSERT_NE(found, nullptr);
    Animator& animator = *found;
    EXPECT_EQ(animator.GetFloat("Jump"), 1);
    fishObject.GetComponent<Jungle_Fish>()->OnReset();
    Step();
    EXPECT_EQ(animator.GetFloat("Jump"), 1);
    EXPECT_TRUE(animator.IsIn("Jump"));
}

TEST_F(HeroMeets, TheLianasSwingOnceHeRunsThroughThemAndSettleWhenLaidAgain) {
    auto& lianas = LaidOnOpenGround<Jungle_Lianas>("worlds/jungle/entities/lianas", 20);
    Animator* found = AnimatorAt(lianas.object(), "Visuals/Creepers");
    ASSERT_NE(found, nullptr);
    Animator& animator = *found;
    EXPECT_EQ(animator.GetFloat("Activated"), 0);
    EXPECT_TRUE(animator.IsIn("Idle"));
    ASSERT_TRUE(StepUntil([&] { return reports.Count(Hit_Lianas) > 0; }, 5));
    Step();
    EXPECT_EQ(animator.GetFloat("Activated"), 1);
    EXPECT_TRUE(animator.IsIn("Swing"));
    lianas.OnReset();
    EXPECT_EQ(animator.GetFloat("Activated"), 0);
    EXPECT_TRUE(StepUntil([&] { return animator.IsIn("Idle"); }, 4)) << "they sway as before, ready for the next run";
}

}  // namespace
}  // namespace level_test
