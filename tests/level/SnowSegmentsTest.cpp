#include "characters/pets/PlayerPenguin.h"
#include "level/SegmentRun.h"

/// The hero on one of the Snow's segments, laid alone at the start of the track.
class SnowSegment : public SegmentRun {
protected:
    SnowSegment() : SegmentRun("snow") {}

    PlayerPenguin* penguin = nullptr;
};

// The presses that take a mortal hero through each plain and bonus segment, at the start of a run and at the
// fastest of champion mode, and where he leaves the ground; a segment with ground all the way needs none.
TEST_F(SnowSegment, EverySegmentCanBeClearedByJumpingWhereTheBananasSay) {
    const Course courses[] = {
        {"p01-snowfield", {}, 38},
        {"p02-crevasse", {{13.5f, 18}}, 38},
        {"p03-ice-shelf", {}, 43},
        {"p04-snow-hill", {}, 48},
        {"p05-twin-crevasses", {{9.5f, 18}, {23.5f, 18}}, 43},
        {"p06-ice-bridge", {{11.5f, 18}, {28.5f, 18}}, 53},
        {"p07-steps", {{9, 18}, {19, 18}}, 53},
        {"p08-high-road", {{17, 18}}, 53},
        {"p09-floes", {{7.5f, 18}, {20.5f, 18}, {33.5f, 18}}, 53},
        {"p10-glide-gap", {{20, 50}}, 53},
        {"p11-ledge-ladder", {{10.5f, 18}, {20, 18}, {30.5f, 18}}, 58},
        {"p12-long-leap", {{9.5f, 40}, {24, 40}}, 53},
        {"p13-drop-down", {{19, 18}}, 48},
        {"p14-valley", {{18.5f, 18}, {32.5f, 18}}, 53},
        {"p15-zigzag", {{8, 18}, {25, 18}, {41.5f, 18}}, 58},
        {"p16-hilltop-gap", {{25, 18}}, 58},
        {"p17-shelves-over-cracks", {{11.5f, 18}, {28, 18}}, 53},
        {"p18-towers", {{9.5f, 18}, {19.5f, 18}, {29.5f, 18}, {39.5f, 18}}, 58},
        {"p19-snow-bench", {{9.5f, 18}, {39.5f, 18}}, 58},
        {"p20-gauntlet", {{7.5f, 18}, {18, 18}, {29.5f, 18}, {40, 18}}, 63},
        {"p21-ice-cubes", {{10, 18}, {26, 18}, {42, 18}}, 53},
        {"p22-snowman", {{11, 18}, {35, 18}}, 53},
        {"p23-seal-step", {}, 53},
        {"p24-whale-bay", {{12, 18}}, 58},
        {"p25-geyser-lift", {}, 53},
        {"p26-icicle-arch", {{18, 18}, {34, 18}}, 53},
        {"p27-ice-springs", {{10, 18}, {21, 18}, {33, 18}}, 53},
        {"p28-tornado-pass", {{13, 18}, {22, 18}, {37, 18}}, 58},
        {"p29-seal-colony", {}, 63},
        {"p30-frost-gauntlet", {{10, 18}, {52, 18}}, 68},
        {"p31-ice-floes", {{10, 18}, {20, 18}}, 53},
        {"bonus-drifts", {}, 58},
        {"bonus-golden", {}, 58},
    };
    Lay("p12-long-leap");
    EXPECT_FALSE(RunPast(53)) << "a chasm that no one leaps is a chasm";

    ExpectEachCleared(courses, {1.0f, 1.7f});
}

// The presses that carry the hero on his penguin through each of its ride segments, at the start of a run and at the
// fastest of champion mode; the ramps, seals and the whale do most of the work.
TEST_F(SnowSegment, EveryRideSegmentCanBeClearedOnThePenguin) {
    struct Case {
        std::string_view segment;
        std::vector<std::pair<float, int>> presses;
        float end;
    };
    const Case cases[] = {
        {"ride-downhill", {}, 58}, {"ride-ramp-jump", {}, 63},  {"ride-brick-walls", {}, 58}, {"ride-seal-hop", {}, 63},
        {"ride-moguls", {}, 68},   {"ride-whale-leap", {}, 63}, {"ride-shelves", {}, 58},
    };
    for (const float speed : {1.0f, 1.7f})
        for (const Case& c : cases) {
            SCOPED_TRACE(Format("{0} at {1}", c.segment, speed));
            Game::info->globalSpeedModifierOverride = speed;
            Lay(c.segment);
            if (penguin) penguin->object().Destroy();
            penguin = &engine.Spawn<PlayerPenguin>("{use: characters/penguin/penguin, at: [-9996, 0]}");
            engine.Frames(1);
            ASSERT_TRUE(engine.RunUntil([&] { return hero.isRidingPet(); }, 2)) << "he gets on";
            size_t next = 0;
            bool cleared = false;
            for (int step = 0; step < 60 * 20 && !cleared; ++step) {
                if (liftIn > 0 && --liftIn == 0) {
                    input.Set(GameInput::Flag::Down, false);
                    input.Set(GameInput::Flag::Up | GameInput::Flag::Released);
                }
                if (next < c.presses.size() && penguin->position().x + 10000 > c.presses[next].first) {
                    Press(c.presses[next++].second);
                }
                engine.Frames(1);
                input.ClearAtEndOfFrame();
                if (penguin->isDead() || penguin->position().y < -6) break;
                cleared = penguin->position().x > -10000 + c.end;
            }
            EXPECT_TRUE(cleared) << "the penguin fell at " << penguin->position().x + 10000 << ", "
                                 << penguin->position().y;
            engine.Frames(1);
        }
}
