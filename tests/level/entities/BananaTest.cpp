/*
 * Checks how bananas are collected, passed and reset, and how a conditional banana is revealed by
 * its group. PlaceSegment builds a segment with two grouped bananas, one loose banana and a
 * reward; the tests call pickup, pass and reset directly on them instead of running a hero
 * through. The fixture's collector totals the bananas paid, and Reports() gives the objective
 * events raised.
 */
#include "level/entities/Banana.h"
#include "level/entities/EntityFixture.h"

namespace level_test {
namespace {

using enum ObjectiveEvent;
using testing::ElementsAre;
using testing::IsEmpty;

class Bananas : public EntityTest {
protected:
    /// A placed copy of a segment with two bananas of group 2 and their reward, which wants both.
    Object& PlaceSegment(float x) {
        // In the format string doubled braces come out single and {0} becomes x, so
        // PlaceSegment(40) yields "at: [40, 0]".
        return Place(fmt::format(R"(
            at: [{0}, 0]
            LevelSegment: {{segmentId: 7, endPos: 20}}
            children:
              - {{name: First, use: level/banana, at: [2, 1], Banana: {{pickupGroupId: 2}}}}
              - {{name: Second, use: level/banana, at: [4, 1], Banana: {{pickupGroupId: 2}}}}
              - {{name: Loose, use: level/banana, at: [6, 1]}}
              - {{name: Reward, use: level/conditional-banana, at: [8, 3], group: 2, threshold: 2}}
        )",
                                 x));
    }

    static Banana& BananaIn(Object& segment, std::string_view name) {
        return *segment.Find(name)->GetComponent<Banana>();
    }
    static ConditionalBanana& RewardIn(Object& segment) {
        return *segment.Find("Reward")->GetComponent<ConditionalBanana>();
    }
    static void ResetAll(Object& segment) {
        // Inactive objects are included, so a banana that is switched off at the time is still
        // reset.
        for (Banana* banana : segment.GetComponentsInChildren<Banana>(Search::IncludeInactive)) banana->OnReset();
    }
};

TEST_F(Bananas, ACollectedBananaPaysOnceAndComesBackAtItsPlaceWhenReset) {
    Object& segment = PlaceSegment(0);
    ResetAll(segment);
    Banana& loose = BananaIn(segment, "Loose");
    const Vec3 placed = loose.localPosition();
    loose.OnPickup(collector);
    EXPECT_TRUE(loose.isCollected());
    EXPECT_FALSE(segment.Find("Loose/Visuals")->activeSelf());
    EXPECT_EQ(collector.bananas, 1);

    // Passing a banana already taken reports nothing; the same call after the reset reports
    // Pass_Banana.
    loose.OnPlayerPassed(collector);
    EXPECT_THAT(Reports(), IsEmpty());
    // Moved 3 units while collected, so the reset has to restore the place as well as the state.
    loose.SetLocalPosition(placed + Vec3(3, 0, 0));
    loose.OnReset();
    EXPECT_FALSE(loose.isCollected());
    EXPECT_EQ(loose.localPosition(), placed);
    loose.OnPlayerPassed(collector);
    EXPECT_THAT(Reports(), ElementsAre(Pass_Banana));
}

TEST_F(Bananas, TheRewardShowsWhenEnoughOfItsGroupInTheSameCopyAreTaken) {
    Object& here = PlaceSegment(0);
    Object& there = PlaceSegment(40);
    ResetAll(here);
    ResetAll(there);
    ConditionalBanana& reward = RewardIn(here);
    // A reward counts as collected while it is hidden, so true here means it is not yet on offer.
    EXPECT_TRUE(reward.isCollected());

    // Another copy of the same segment counts for its own reward only.
    BananaIn(there, "First").OnPickup(collector);
    BananaIn(there, "Second").OnPickup(collector);
    EXPECT_TRUE(reward.isCollected());
    EXPECT_FALSE(RewardIn(there).isCollected());

    // Loose has no group set, so after it and First two bananas are taken, yet the reward still
    // waits for Second.
    BananaIn(here, "Loose").OnPickup(collector);
    BananaIn(here, "First").OnPickup(collector);
    EXPECT_TRUE(reward.isCollected());
    BananaIn(here, "Second").OnPickup(collector);
    EXPECT_FALSE(reward.isCollected());
    reward.OnPickup(collector);
    // Two from the other copy, three from this one and 5 for the reward: the collector is shared,
    // so the total is 10.
    EXPECT_EQ(collector.bananas, 2 + 3 + 5);

    ResetAll(here);
    EXPECT_TRUE(reward.isCollected());
}

TEST_F(Bananas, ARewardWithoutASegmentWarnsAndStaysHidden) {
    // Placed on its own, with no segment around it. A threshold of 0 needs no pickups, so the
    // count cannot be what keeps this reward hidden.
    auto& reward = Place<ConditionalBanana>("{use: level/conditional-banana, group: 0, threshold: 0}");
    reward.OnReset();
    auto& banana = Place<Banana>("{use: level/banana, Banana: {pickupGroupId: 0}}");
    banana.OnPickup(collector);
    EXPECT_TRUE(reward.isCollected());
    EXPECT_THAT(engine.log.warnings, testing::Contains(testing::HasSubstr("parentSegment is null")));
}

}  // namespace
}  // namespace level_test
