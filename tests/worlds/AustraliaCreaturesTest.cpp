/*
 * Sends the real hero at koalas and spiders and checks both their states and the objective events
 * they report. A test lays ground where it needs some, places a creature at a distance from
 * kStart, resets it, and then runs, dives or dashes the hero into it or calls its methods
 * directly. The reports are cleared just before the moment of interest, so that later checks see
 * nothing from the approach.
 */
#include "engine/physics/RigidBody.h"
#include "worlds/AustraliaFixture.h"
#include "worlds/australia/AustraliaCreatures.h"

namespace australia_test {
namespace {

using enum ObjectiveEvent;
using S = ZabuState;
using testing::Contains;
using testing::Not;

using AustraliaCreatures = AustraliaTest;
using K = Australia_Koala::State;

TEST_F(AustraliaCreatures, AKoalaClimbsFallsAndLiesOnTheGroundToBeLandedOn) {
    Ground({-5, 0}, {200, 0});
    auto& koala = *Place("worlds/australia/entities/koala", 60, 5).GetComponent<Australia_Koala>();
    koala.OnReset();
    StartRun();
    ASSERT_TRUE(StepUntil([&] { return koala.currentState() == K::Climb; }, 3));
    EXPECT_GT(60 - x(), 20) << "climbing before he is close";
    // Height at the first step found climbing, kept to show that the koala rose before it fell.
    const float perch = koala.visuals->localPosition().y;
    ASSERT_TRUE(StepUntil([&] { return koala.currentState() == K::Fall; }, 3));
    EXPECT_GT(koala.visuals->localPosition().y, perch) << "it climbed";
    // The koala stands at 60, so it lets go when he is between 39 and 41. Together with the check
    // above, this puts the climb before that point and the fall at it.
    EXPECT_NEAR(60 - x(), 20, 1);
    ASSERT_TRUE(StepUntil([&] { return koala.currentState() == K::Land; }, 2));
    EXPECT_NEAR(koala.body().position().y, 0.5f, 0.01f) << "lying on the ground";
    EXPECT_TRUE(koala.collisionGround->activeSelf());

    // A dive onto it throws him high and knocks it on down; a second landing does nothing more.
    reports.events.clear();
    // He starts 2.5 short of the koala and drifts forward as he drops, so he comes down on it.
    DiveFrom(57.5f, 5);
    ASSERT_TRUE(StepUntil([&] { return reports.Count(Jump_Koala_High) > 0; }, 2));
    EXPECT_THAT(reports.events, testing::IsSupersetOf({Jump_Koala, Hit_Animal}));
    EXPECT_GT(hero.velocity().y, 0.3f);
    EXPECT_FALSE(hero.isDead());
    reports.events.clear();
    // Repeats the landing by a direct call. With the reports just cleared, an empty list shows
    // that the second one counted nothing.
    koala.ApplyImpact(-0.3f, hero);
    EXPECT_TRUE(reports.events.empty());
}

TEST_F(AustraliaCreatures, AKoalaKnockedByTheWorldKeepsItsStateWithItsCollisionsOff) {
    auto& koala = *Place("worlds/australia/entities/koala", 60, 5).GetComponent<Australia_Koala>();
    koala.OnReset();
    Step();
    const K before = koala.currentState();
    // A null killer stands for the world. The koala loses both collisions, yet neither changes
    // state nor counts as destroyed.
    koala.Kill(nullptr);
    EXPECT_EQ(koala.currentState(), before);
    EXPECT_FALSE(koala.collisionHazard->activeSelf());
    EXPECT_FALSE(koala.collisionGround->activeSelf());
    EXPECT_THAT(reports.events, Not(Contains(Destroy_Koala)));
}

TEST_F(AustraliaCreatures, ADashThroughTheThreadCutsItAndTheSpiderDrops) {
    Ground({-5, 0}, {200, 0});
    // Hanging still, 3.5 above the ground on a thread 8 long: the dash at thread height passes over its body.
    auto& spider =
        *Place("worlds/australia/entities/spider", 40, 3.5f, ", movement: None").GetComponent<Australia_Spider>();
    spider.OnReset();
    StartRun();
    ASSERT_TRUE(StepUntil([&] { return x() > 30; }, 5));
    // 7 short of the spider and 2 above its body at 3.5, which is well within the thread's reach
    // from 3.5 up to 11.5.
    hero.runController->Teleport({kStart + 33, 5.5f, 0});
    hero.runController->SetVelocity({0.2f, 0, 0});
    hero.ChangeState(S::Dash);
    ASSERT_TRUE(StepUntil([&] { return spider.currentState() == Australia_Spider::State::Fall; }, 2));
    EXPECT_THAT(reports.events, Contains(Destroy_SpiderWebstring));
    EXPECT_FALSE(spider.body->isKinematic()) << "it drops away";
    const float before = spider.body->object().position().y;
    Step(20);
    EXPECT_LT(spider.body->object().position().y, before - 1);
    EXPECT_FALSE(hero.isDead());
}

TEST_F(AustraliaCreatures, ASpidersBodyKillsARunner) {
    Ground({-5, 0}, {200, 0});
    // Hung at 1.2, low enough to be in the way of a hero running on the ground.
    auto& low =
        *Place("worlds/australia/entities/spider", 30, 1.2f, ", movement: None").GetComponent<Australia_Spider>();
    low.OnReset();
    StartRun();
    ASSERT_TRUE(StepUntil([&] { return hero.isDead(); }, 4)) << "running into it";
}

TEST_F(AustraliaCreatures, ADiveOntoASpidersBackSquashesIt) {
    Ground({-5, 0}, {200, 0});
    auto& pad = *Place("worlds/australia/entities/spider", 80, 2, ", movement: None").GetComponent<Australia_Spider>();
    pad.OnReset();
    StartRun(60);
    reports.events.clear();
    // Starts 3 short of the spider and 4 above it, so that he meets it from over its back and not
    // from the side.
    DiveFrom(77, 6);
    ASSERT_TRUE(StepUntil([&] { return pad.isDead(); }, 2));
    EXPECT_THAT(reports.events, testing::IsSupersetOf({Jump_High, Jump_Spider_High, Destroy_Spider}));
    EXPECT_FALSE(hero.isDead());
    EXPECT_GT(hero.velocity().y, 0.3f);
}

TEST_F(AustraliaCreatures, ASpiderKilledTwiceInOneStepCountsOneKill) {
    Ground({-5, 0}, {200, 0});
    auto& spider =
        *Place("worlds/australia/entities/spider", 80, 2, ", movement: None").GetComponent<Australia_Spider>();
    spider.OnReset();
    StartRun(60);
    reports.events.clear();
    // No step runs between the two kills, so the second arrives before the first has been stepped
    // through. The count must still be 1.
    spider.Kill(&hero);
    spider.Kill(&hero);
    Step();
    EXPECT_TRUE(spider.isDead());
    EXPECT_EQ(reports.Count(Destroy_Spider), 1);
}

}  // namespace
}  // namespace australia_test
