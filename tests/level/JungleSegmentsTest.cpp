#include "data/ObjectiveRecorder.h"
#include "foundation/events/RunEvents.h"
#include "level/SegmentRun.h"

/// The hero on one of the Jungle's segments, laid alone at the start of the track.
class JungleSegment : public SegmentRun {
protected:
    JungleSegment()
        : SegmentRun("jungle",
                     "{use: level/pools, LevelObjectPooler: {flower: {levelObject: worlds/jungle/entities/flower}}}") {}
};

TEST_F(JungleSegment, VinesCarryTheHeroOverTheRiver) {
    for (const float speed : {1.0f, 1.7f})
        for (const auto& [segment, jumpAt, end, vines] :
             {std::tuple{"p31-vine-river", 14.5f, 40.0f, 1}, std::tuple{"p32-vine-pair", 11.5f, 50.0f, 2}}) {
            SCOPED_TRACE(Format("{0} at {1}", segment, speed));
            Game::info->globalSpeedModifierOverride = speed;
            Lay(segment);
            int swings = 0;
            bool jumped = false, wasSwinging = false;
            EXPECT_TRUE(RunPast(end,
                                [&] {
                                    if (!jumped && hero.position().x + 10000 > jumpAt) {
                                        Press();
                                        jumped = true;
                                    }
                                    if (hero.isSwinging() && !wasSwinging) ++swings;
                                    wasSwinging = hero.isSwinging();
                                    // At the top of the forward swing he lets go, and holds on to glide.
                                    if (hero.isSwinging() && hero.velocity().y < 0.01f && hero.velocity().x > 0)
                                        Press(40);
                                }))
                << "he reaches the far bank, at " << hero.position().x + 10000 << ", " << hero.position().y;
            EXPECT_EQ(swings, vines);
        }
}

TEST_F(JungleSegment, TheRollersCanBeJumpedAtSomeMoment) {
    struct Case {
        std::string_view segment;
        std::vector<std::pair<float, int>> before;  ///< Fixed presses ahead of the roller.
        float from, to, end;
    };
    const Case cases[] = {
        {"p22-boulder-slope", {}, 26, 50, 58},
        {"p23-log-roll", {}, 20, 46, 53},
        {"p28-boulder-gap", {{17, 18}}, 26, 52, 58},
    };
    for (const float speed : {1.0f, 1.7f})
        for (const Case& c : cases) {
            SCOPED_TRACE(Format("{0} at {1}", c.segment, speed));
            Game::info->globalSpeedModifierOverride = speed;
            EXPECT_TRUE(ClearsWithAJumpBetween(c.segment, c.before, c.from, c.to, c.end));
        }
}

// A mission's chest pays its clue to a hero who reaches it: on the rise he runs over, or on the ledge he jumps to.
TEST_F(JungleSegment, TheMissionChestsPayTheirClueToTheHeroWhoReachesThem) {
    ObjectiveRecorder reports;
    for (const auto& [segment, jumpAt, clue] :
         {std::tuple{"mission-treasure-map", -1.0f, ObjectiveEvent::Pickup_TreasureMapChest},
          std::tuple{"mission-north-pole-ticket", 20.0f, ObjectiveEvent::Pickup_UniqueTreasureChest}}) {
        SCOPED_TRACE(segment);
        Lay(segment);
        reports.events.clear();
        bool pressed = jumpAt < 0;
        EXPECT_TRUE(RunPast(45, [&] {
            if (!pressed && hero.position().x + 10000 > jumpAt) Press(), pressed = true;
        }));
        EXPECT_EQ(reports.Count(clue), 1);
    }
}

// The bank beyond the chasm is too high for a jump, glide as he may: a hop onto the flower on the brink throws him up
// onto it, at the slowest and the fastest speed.
TEST_F(JungleSegment, TheFlowerOnTheBrinkThrowsTheHeroOverTheChasm) {
    ObjectiveRecorder reports;
    for (const float speed : {1.0f, 1.7f}) {
        SCOPED_TRACE(speed);
        Game::info->globalSpeedModifierOverride = speed;
        bool isThrownOver = false, isJumpedOver = false;
        for (float at = 2; at <= 16; at += 0.5f) {
            reports.events.clear();
            const bool cleared = Clears("p14-flower-chasm", {{at, 18}}, 30);
            const bool bounced = reports.Count(ObjectiveEvent::Jump_Flower) > 0;
            isThrownOver |= cleared && bounced;
            isJumpedOver |= cleared && !bounced;
        }
        EXPECT_TRUE(isThrownOver) << "no hop onto the flower carries him over";
        EXPECT_FALSE(isJumpedOver) << "a jump alone reaches the bank";
    }
}
