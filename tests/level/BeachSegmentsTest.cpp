#include "characters/pets/PlayerSnake.h"
#include "data/perks/PerksManager.h"
#include "level/SegmentRun.h"

/// The hero on one of the Beach's segments, laid at the start of the track beside the Beach's sea.
class BeachSegment : public SegmentRun {
protected:
    BeachSegment()
        : SegmentRun("beach",
                     "{use: level/pools, LevelObjectPooler: {crab: {levelObject: worlds/beach/entities/crab}}}") {
        Game::info->globalSpeedModifierOverride = 1;
        // A fall into the sea asks whether a perk saves him.
        Game::perks = &Object::Create("Perks").AddComponent<PerksManager>();
        engine.Spawn("{at: [-10000, -1.6], use: level/water, Beach_WaterHeightController: {}}");
    }
    ~BeachSegment() override { Game::perks = nullptr; }

    /// Lays them one after another from the start of the track: the next at 60, the last where it is told.
    void Lay(std::string_view segment, std::string_view then = "", std::string_view last = "", float lastAt = 0) {
        ClearSegments();
        LaySegment(segment);
        if (!then.empty()) LaySegment(then, 60);
        if (!last.empty()) LaySegment(last, lastAt);
        StartAt(2);
    }
};

// Each plain segment's clearing run: where to press, and for how long.
TEST_F(BeachSegment, EveryPlainSegmentCanBeClearedByPressingWhereTheBananasSay) {
    const Course courses[] = {
        {"p01-stroll", {{15.5f, 18}}, 38},
        {"p02-first-gap", {{13.5f, 18}}, 38},
        {"p03-boardwalk", {}, 43},
        {"p04-crab-walk", {{11, 18}}, 48},
        {"p06-twin-channels", {{9.5f, 18}, {23.5f, 18}}, 43},
        {"p07-crate-stack", {}, 38},
        {"p08-high-boardwalk", {{12, 18}}, 53},
        {"p09-crab-ambush", {}, 58},
        {"p11-planks-over-water", {{10, 18}, {21.5f, 18}, {33.5f, 18}}, 53},
        {"p12-rock-and-crab", {{13, 18}, {23.5f, 18}}, 48},
        {"p13-barrel-run", {}, 48},
        {"p14-crab-gap", {{13.5f, 18}}, 48},
        {"p15-stepped-boardwalks", {{11, 18}, {20, 18}, {29.5f, 18}}, 58},
        {"p17-long-leap", {{11, 40}}, 48},
        {"p18-gauntlet", {{7, 18}, {23, 30}, {47, 18}}, 63},
        {"p19-broken-boardwalk", {{10.5f, 18}, {22.5f, 18}, {33.5f, 18}}, 68},
        {"p20-crab-storm", {{21.5f, 18}, {43, 18}}, 63},
        {"p21-frog-hop", {}, 53},
        {"p22-coconut-palms", {}, 48},
        {"p23-sandcastles", {}, 43},
        {"p24-rafts", {{10, 18}, {22, 18}, {34, 18}}, 53},
        {"p26-barrel-bay", {{10, 18}, {20, 18}, {32, 18}}, 58},
        {"p28-surf", {{43, 18}, {67, 18}}, 108},
        {"p29-tailwind", {{15, 18}, {32, 18}}, 58},
        {"p30-headwind", {{25, 18}}, 53},
        {"p31-breaker", {{32, 18}}, 53},
        {"p05-kick-off", {}, 53},
        {"p10-ball-bowling", {}, 58},
        {"p16-crab-beach", {}, 68},
        {"p25-rising-tide", {{12, 18}, {23.5f, 18}, {35.5f, 18}, {47.5f, 18}}, 68},
        {"p27-sand-snakes", {{14, 18}, {33.5f, 18}}, 53},
        {"p32-mooring-poles", {{10.5f, 18}, {18.2f, 18}, {25.2f, 18}, {32.2f, 18}}, 58},
    };
    Lay("p02-first-gap");
    EXPECT_FALSE(RunPast(38)) << "a channel that no one jumps is a channel";
    ExpectEachCleared(courses);
}

// The snake's ride: on from its bough, along each ride segment, and off at the finish.
TEST_F(BeachSegment, EveryRideOfTheSnakeCanBeRiddenToTheFinish) {
    struct Case {
        std::string_view ride;
        float length;
        std::vector<std::pair<float, int>> presses;  ///< From the start of the mount segment.
    };
    const Case cases[] = {
        {"ride-boughs", 60, {}},
        {"ride-gap", 55, {{78, 18}}},
        {"ride-drop", 60, {}},
        {"ride-steps", 70, {{71, 18}, {87, 18}}},
        {"ride-snapping", 65, {{69, 18}}},
        {"ride-zigzag", 60, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ride);
        const float finish = 60 + c.length;
        Lay("pet-mount", c.ride, "pet-finish", finish);
        auto* snake = laid.front()->GetComponentInChildren<PlayerSnake>();
        ASSERT_TRUE(snake);
        EXPECT_TRUE(RunPast(finish, c.presses)) << "fell at " << hero.position().x + 10000 << ", " << hero.position().y;
        EXPECT_EQ(hero.CurrentState(), ZabuState::RideSnake);
        EXPECT_FALSE(snake->isDead());
        // The arch of the finish lets him off, running.
        EXPECT_TRUE(RunPast(finish + 45));
        EXPECT_FALSE(hero.isRiding());
    }
}
