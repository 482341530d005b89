/*
 * Lays ledges in a test world and checks how neighbours join, how breakable ones crumble together,
 * and that a reset makes them whole. The tests place the ledges, run a frame or more so that they
 * can settle, then call OnReset by hand as a reused ledge would have it. Crumbling is started
 * directly through StartDestroyOverTime, which takes a place along the track and a speed.
 */
#include "level/entities/EntityFixture.h"
#include "level/entities/LevelPlatform.h"

namespace level_test {
namespace {

class Platforms : public EntityTest {
protected:
    LevelPlatformBreakable& Breakable(float x) {
        return Place<LevelPlatformBreakable>(
            Format("{{at: [{0}, 4], use: worlds/jungle/entities/platform-breakable}}", x));
    }
    static bool Shown(Object& root, std::string_view path) { return root.Find(path)->activeSelf(); }
};

TEST_F(Platforms, TouchingLedgesJoinAndALoneOneShowsItsStartAgain) {
    // The left ledge starts at 0 and is 10 long, so it ends where the right one starts. At that
    // seam the left one shows its join, and both the left end and the right start are hidden.
    Object& left = Place("{at: [0, 4], use: worlds/jungle/segments/parts/platform, length: 10}");
    Object& right = Place("{at: [10, 4], use: worlds/jungle/segments/parts/platform, length: 10}");
    engine.Frames(1);
    left.GetComponent<LevelPlatform>()->OnReset();
    right.GetComponent<LevelPlatform>()->OnReset();
    engine.Frames(2);
    EXPECT_TRUE(Shown(left, "Join"));
    EXPECT_FALSE(Shown(left, "Look/End"));
    EXPECT_FALSE(Shown(right, "Look/Start"));
    EXPECT_TRUE(Shown(right, "Look/End"));

    // Used again where nothing touches it, it is whole again.
    right.SetPosition(right.position() + Vec3(30, 0, 0));
    engine.Frames(1);
    right.GetComponent<LevelPlatform>()->OnReset();
    EXPECT_TRUE(Shown(right, "Look/Start"));
}

TEST_F(Platforms, ALedgeGrowingItsPlantsLeavesTheRunsChancesAsTheyWere) {
    Object& ledge = Place("{at: [0, 4], use: worlds/beach/segments/parts/platform, length: 30}");
    engine.Frames(1);
    // This is a copy, not a reference. If growing the plants drew from the run's own source, the
    // live one would move on and its bits would differ from the copy's.
    RandomSource before = Random::play;
    ledge.GetComponent<LevelPlatform>()->OnReset();
    engine.Frames(2);
    EXPECT_EQ(Random::play.Bits(), before.Bits());
}

TEST_F(Platforms, ARowOfCrumblingLedgesFallsWholeFromTheMiddleOne) {
    std::array row{&Breakable(0), &Breakable(10), &Breakable(20)};
    engine.Frames(2);
    EXPECT_EQ(row[1]->left(), row[0]);
    EXPECT_EQ(row[1]->right(), row[2]);
    for (LevelPlatformBreakable* ledge : row) ledge->OnReset();

    // The second call comes while the ledge is already crumbling and must change nothing: the zone
    // stays centred 5 along the ledge instead of moving to 1.
    row[1]->StartDestroyOverTime(row[1]->position().x + 5, 5);
    row[1]->StartDestroyOverTime(row[1]->position().x + 1, 5);
    EXPECT_NEAR(row[1]->crumblingZone().center.x, row[1]->position().x + 5, 1e-3f);
    ASSERT_TRUE(engine.RunUntil(
        [&] {
            return std::ranges::all_of(
                row, [](auto* ledge) { return ledge->currentState() == LevelPlatformBreakable::State::Destroyed; });
        },
        10));
    // Being destroyed is not yet the end of the show, so time is given for the floor boxes to
    // switch off and the bricks to shrink to nothing.
    engine.Seconds(1.5f);
    for (LevelPlatformBreakable* ledge : row) {
        for (Object* box : ledge->object().Find("Floor")->children()) EXPECT_FALSE(box->activeSelf());
        for (Object* brick : ledge->object().Find("Bricks")->children()) EXPECT_EQ(brick->localScale(), Vec3(0));
    }

    row[0]->OnReset();
    for (Object* box : row[0]->object().Find("Floor")->children()) EXPECT_TRUE(box->activeSelf());
    EXPECT_EQ(row[0]->object().Find("Bricks/A")->localPosition(), Vec3(1, 0, 0));
}

// Crumbling spreads at the hero's pace, and never slower than two fixed steps' worth a step, five times that for a
// ledge that breaks when dived through or come near; a ghost or a pet walking on a ledge that breaks underfoot leaves
// it whole.
TEST_F(Platforms, CrumblingSpreadsEvenUnderAStillHeroAndOnlyTheHeroStartsIt) {
    for (const bool walking : {false, true}) {
        SCOPED_TRACE(walking ? "breaks underfoot" : "breaks when dived through");
        auto& ledge = Place<LevelPlatformBreakable>(
            Format("{{at: [{0}, 4], use: worlds/jungle/entities/platform-breakable, walking: {1}}}", walking ? 40 : 0,
                   walking ? "true" : "false"));
        engine.Frames(1);
        ledge.OnReset();
        for (const bool ghost : {true, false}) {
            collector.ghost = ghost;
            ledge.OnPlayerEnter(collector);
            ledge.OnPlayerUpdate(collector);
        }
        EXPECT_EQ(ledge.currentState(), LevelPlatformBreakable::State::Idle);

        // A speed of 0 stands for a still hero, so whatever growth follows comes from the minimum
        // pace alone.
        ledge.StartDestroyOverTime(ledge.position().x + 5, 0);
        const float start = ledge.crumblingZone().size().x;
        EXPECT_FLOAT_EQ(start, 4);
        engine.Frames(6);
        // Over six steps the zone widens from 4 by 12 fixed steps' worth for a ledge that breaks
        // underfoot, and by 60 for the other kind.
        const float perStep = 2 * Time::kFixedStep * (walking ? 1 : 5);
        EXPECT_NEAR(ledge.crumblingZone().size().x, start + 6 * perStep, 1e-3f);
    }
}

}  // namespace
}  // namespace level_test
