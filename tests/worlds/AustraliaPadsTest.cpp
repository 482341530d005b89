/*
 * Checks the things that throw the hero back up: drums, the sleeping crocodile and cactus flowers,
 * plus an armadillo rolled into the crocodile. Whole segments are placed where the order or
 * grouping of entities matters, and single entities where one answer is enough. ResetAll returns a
 * segment's entities in the order they are found, and the tests use that order as the order along
 * the track. Outcomes are read from the hero's state and speed, from the entities, and from the
 * reported events.
 */
#include "level/entities/KickedRollers.h"
#include "level/generation/LevelSegment.h"
#include "worlds/AustraliaFixture.h"
#include "worlds/australia/AustraliaPads.h"

namespace australia_test {
namespace {

using enum ObjectiveEvent;
using S = ZabuState;
using testing::Contains;
using testing::Not;

using AustraliaPads = AustraliaTest;

TEST_F(AustraliaPads, ADiveOnADrumChainsThroughTheOthersAndOverTheCreek) {
    Object& segment = Place("worlds/australia/segments/p21-drum-chain", 0);
    const std::vector<Australia_Bounce*> drums = ResetAll<Australia_Bounce>(segment);
    // An assertion and not an expectation, because the drums are indexed below.
    ASSERT_EQ(drums.size(), 3u);
    StartRun(2);
    DiveFrom(11, 5);
    ASSERT_EQ(state(), S::JumpDown);

    std::vector<S> states;
    ASSERT_TRUE(StepUntil(
        [&] {
            // Runs at each check and notes a state only when it differs from the last one noted:
            // Bounce, Bounce, Jump is kept as Bounce, Jump.
            if (states.empty() || states.back() != state()) states.push_back(state());
            // Death ends the wait too, so a failed chain is reported with the place where he died
            // instead of running out the time.
            return hero.isDead() || (x() > 40 && hero.runController->collidingWithGround());
        },
        8));
    EXPECT_FALSE(hero.isDead()) << "at " << x() << ", " << y();
    EXPECT_EQ(reports.Count(Hit_Drum), 1) << "only the dive onto the first counts";
    // Launched at each drum in turn, and off the last into an ordinary jump.
    EXPECT_THAT(states, testing::IsSupersetOf({S::Bounce, S::Jump}));
    // Read after the ride, when the drums have launched him: each points to the next, and the last
    // one to none.
    EXPECT_EQ(drums[0]->nextDrum(), drums[1]);
    EXPECT_EQ(drums[1]->nextDrum(), drums[2]);
    EXPECT_EQ(drums[2]->nextDrum(), nullptr);
    EXPECT_GT(x(), 40) << "over the creek";
}

TEST_F(AustraliaPads, ADrumAimsAtTheNextDrumsCentreOrElseAlongItsLean) {
    Ground({-5, 0}, {200, 0});
    // Directions are measured from the vertical toward +x, so 90 aims level along the track, where
    // the second drum stands 20 further on. The second keeps its default lean of 30.
    auto& first = *Place("worlds/australia/entities/drum", 20, 0, ", direction: 90").GetComponent<Australia_Bounce>();
    auto& second = *Place("worlds/australia/entities/drum", 40, 0).GetComponent<Australia_Bounce>();
    // From off its centre, the launch still heads for the next drum's position.
    hero.runController->Teleport({kStart + 19.5f, 2.5f, 0});
    const Vec3 heading = first.JumpDirection(&hero);
    EXPECT_EQ(first.nextDrum(), &second);
    EXPECT_NEAR(Length(heading), 1, 1e-4f);
    // Both vectors have length 1, so a dot product of 1 means they point the same way. An aim from
    // the drum's centre instead of from the hero would fall short of it.
    EXPECT_NEAR(Dot(heading, Normalized(second.position() - hero.position())), 1, 1e-4f);
    // Nothing within 30 along a drum that leans 30 degrees: the aim itself, 30 degrees off the vertical toward +x.
    const Vec3 alone = second.JumpDirection(nullptr);
    EXPECT_EQ(second.nextDrum(), nullptr);
    EXPECT_NEAR(alone.x, 0.5f, 1e-4f);
    EXPECT_NEAR(alone.y, std::sqrt(3.0f) / 2, 1e-4f);
}

TEST_F(AustraliaPads, RunningOntoADrumGivesTheFixedHopAndNoLaunch) {
    Ground({-5, 0}, {200, 0});
    auto& drum = *Place("worlds/australia/entities/drum", 20).GetComponent<Australia_Bounce>();
    drum.OnReset();
    StartRun();
    ASSERT_TRUE(StepUntil([&] { return state() == S::Jump; }, 3));
    float highest = 0;
    // The height is taken before each of the 60 steps and the greatest is kept, since he may be on
    // his way down again by the end. It has to lie between 3.7 and 4.9.
    for (int i = 0; i < 60; ++i, Step()) highest = std::max(highest, y());
    EXPECT_NEAR(highest, 4.3f, 0.6f);
    EXPECT_THAT(reports.events, Not(Contains(Hit_Drum)));
}

TEST_F(AustraliaPads, TheSleepingCrocodileBouncesHimUnlessHeDashes) {
    Ground({-5, 0}, {200, 0});
    Place("worlds/australia/entities/crocodile", 20);
    Place("worlds/australia/entities/crocodile", 60);
    StartRun();
    ASSERT_TRUE(StepUntil([&] { return reports.Count(Jump_Crocodile) > 0; }, 3));
    EXPECT_THAT(reports.events, Contains(Hit_Animal));
    EXPECT_EQ(state(), S::Jump);
    EXPECT_GT(hero.velocity().y, 0.3f);

    // The second he dashes into: only the hit is counted, and he dashes on.
    ASSERT_TRUE(StepUntil([&] { return x() > 52 && hero.runController->collidingWithGround(); }, 5));
    reports.events.clear();
    Game::info = nullptr;
    hero.ChangeState(S::Dash);
    // 64 lies beyond the second crocodile, so reaching it means he went past without being thrown.
    ASSERT_TRUE(StepUntil([&] { return x() > 64; }, 3));
    EXPECT_THAT(reports.events, Not(Contains(Jump_Crocodile)));
    EXPECT_FALSE(hero.isDead());
}

TEST_F(AustraliaPads, AStompedFlowerFlipsItsGroupInItsOwnSegmentOnly) {
    // The same segment is laid twice, so both rows hold the same groups. Only the segment tells
    // them apart, which is what the check on otherRow relies on.
    Object& segment = Place("worlds/australia/segments/p24-cactus-row", 0);
    Object& other = Place("worlds/australia/segments/p24-cactus-row", 100);
    Object& switcher = Place("worlds/australia/segments/p23-cactus-switch", 200);
    Object& loner = Place("worlds/australia/entities/cactus", 300);
    const std::vector<Australia_Cactus*> row = ResetAll<Australia_Cactus>(segment);
    const std::vector<Australia_Cactus*> otherRow = ResetAll<Australia_Cactus>(other);
    const std::vector<Australia_Cactus*> pair = ResetAll<Australia_Cactus>(switcher);
    auto& lone = *ResetAll<Australia_Cactus>(loner).front();
    using C = Australia_Cactus::State;

    StartRun(2);
    DiveFrom(12, 4);
    ASSERT_TRUE(StepUntil([&] { return row[0]->currentState == C::Hazard; }, 2));
    // The wait above looked at the first flower alone. The rest are checked without another step,
    // so the whole group has to have turned by then.
    for (const Australia_Cactus* cactus : row) EXPECT_EQ(cactus->currentState, C::Hazard);
    for (const Australia_Cactus* cactus : otherRow) EXPECT_EQ(cactus->currentState, C::Bounce);
    EXPECT_THAT(reports.events, Contains(Jump_Flower_High));
    EXPECT_GT(hero.velocity().y, 0.3f) << "thrown up high";

    // A flower whose group holds thorns makes a flower of them.
    ASSERT_EQ(pair[1]->currentState, C::Hazard);
    EXPECT_TRUE(pair[1]->isHazard());
    // 11 into the segment that was placed at 200.
    DiveFrom(211, 4);
    ASSERT_TRUE(StepUntil([&] { return pair[0]->currentState == C::Hazard; }, 2));
    EXPECT_EQ(pair[1]->currentState, C::Bounce);
    EXPECT_FALSE(pair[1]->isHazard());

    // One of no group turns to thorns alone.
    DiveFrom(298, 4);
    ASSERT_TRUE(StepUntil([&] { return lone.currentState == C::Hazard; }, 2));
    // The groups turned earlier must be as they were left, untouched by a cactus that belongs to
    // none.
    EXPECT_EQ(row[0]->currentState, C::Hazard);
    EXPECT_EQ(pair[0]->currentState, C::Hazard);
}

TEST_F(AustraliaPads, ThornsHarmOnlyOnceGrownAndAFlowerSurvivesAKill) {
    auto& cactus = *Place("worlds/australia/entities/cactus", 20).GetComponent<Australia_Cactus>();
    cactus.OnReset();
    using C = Australia_Cactus::State;
    // A kill while it is still a flower leaves the state as it was; the kill further down, once it
    // has thorns, ends it.
    cactus.Kill(&hero);
    EXPECT_EQ(cactus.currentState, C::Bounce);

    cactus.ChangeState(C::Hazard, false);
    EXPECT_FALSE(cactus.collisionCactus->activeSelf()) << "not sharp before the turn says so";
    // The state is Hazard at once, but the collision is switched on only during these steps, as
    // the thorns come out.
    Step(40);
    EXPECT_TRUE(cactus.collisionCactus->activeSelf());
    reports.events.clear();
    cactus.Kill(&hero);
    EXPECT_EQ(cactus.currentState, C::Dead);
    EXPECT_TRUE(cactus.isHazard()) << "a dead cactus keeps its last answer";
    // Matches the whole list in order, so the earlier kill on the flower must not have added
    // anything.
    EXPECT_THAT(reports.events, testing::ElementsAre(Destroy_Obstacle, Destroy_Cactus));
}

}  // namespace
}  // namespace australia_test

namespace australia_test {
namespace {

TEST_F(AustraliaTest, AnArmadilloRolledIntoTheCrocodileHopsBackUp) {
    Ground({-5, 0}, {200, 0});
    auto& armadillo = *Place("level/armadillo", 20).GetComponent<RollingObstacle_Armadillo>();
    auto& croc = *Place("worlds/australia/entities/crocodile", 40).GetComponent<Australia_Crocodile>();
    armadillo.OnReset();
    croc.OnReset();
    Step(2);
    armadillo.StartRolling(-0.3f);
    const float rest = armadillo.position().y;
    float highest = rest;
    // Keeps the highest point of all 180 steps, as the hop may be long over when the loop ends.
    for (int i = 0; i < 180; ++i, Step()) highest = std::max(highest, armadillo.position().y);
    EXPECT_GT(highest, rest + 0.8f) << "tossed up over where it began to fall";
}

}  // namespace
}  // namespace australia_test
