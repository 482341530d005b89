#include "characters/hero/PlayerZabu.h"
#include "game/GameInput.h"
#include "level/LevelFixture.h"

/// The hero on one of the Underground's segments, laid alone at the start of the track.
class UndergroundSegment : public LevelFixture {
protected:
    UndergroundSegment() {
        Game::input = &input;
        engine.Spawn("{use: level/pools}");
    }
    ~UndergroundSegment() override {
        Game::input = nullptr;
        Game::player = nullptr;
    }

    void Lay(std::string_view segment) {
        if (laid) laid->Destroy();
        engine.Frames(1);
        laid = &engine.Spawn(Format("{{use: worlds/underground/segments/{0}, at: [-10000, 0]}}", segment));
        hero.Initialize();
        hero.runController->Teleport({-10000 + 2, 0, 0});
        hero.ChangeState(ZabuState::Run);
        engine.Frames(2);
    }

    /// A finger down for that many steps: 18 is a full jump that lets go before he would glide, more glides.
    void Press(int steps = 18) {
        input.Set(GameInput::Flag::Pressed | GameInput::Flag::Down);
        input.Set(GameInput::Flag::Up, false);
        liftIn = steps;
    }

    /// Runs until he is past x (from the segment's start), or until he dies; false if he did.
    bool RunPast(float x, const std::function<void()>& eachStep = {}) {
        for (int step = 0; step < 60 * 20; ++step) {
            if (liftIn > 0 && --liftIn == 0) {
                input.Set(GameInput::Flag::Down, false);
                input.Set(GameInput::Flag::Up | GameInput::Flag::Released);
            }
            if (eachStep) eachStep();
            engine.Frames(1);
            input.ClearAtEndOfFrame();
            if (hero.isDead() || hero.position().y < -6) return false;
            if (hero.position().x > -10000 + x) return true;
        }
        return false;
    }

    /// Presses where the hero reaches each x, and runs on past `end`.
    bool Clears(std::string_view segment, const std::vector<std::pair<float, int>>& presses, float end) {
        Lay(segment);
        size_t next = 0;
        return RunPast(end, [&] {
            if (next < presses.size() && hero.position().x + 10000 > presses[next].first) {
                Press(presses[next++].second);
            }
        });
    }

    Object* laid = nullptr;
    int liftIn = 0;
    GameInput input{.flags = GameInput::Flag::Up};
    PlayerZabu& hero = engine.Spawn<PlayerZabu>("use: characters/zabu/hero");
};

// The presses that take a mortal hero through each plain segment at the slowest and the fastest speed it can come at,
// and where he leaves the ground; a segment with ground all the way needs none.
TEST_F(UndergroundSegment, ThePlainSegmentsCanBeClearedByJumpingWhereTheBananasSay) {
    struct Case {
        std::string_view segment;
        std::vector<std::pair<float, int>> presses;  ///< Where, and for how many steps.
        float end;
        float speed = 1;
    };
    const Case cases[] = {
        {"p01-stroll", {}, 38},
        {"p02-first-gap", {{13.5f, 18}}, 38},
        {"p03-shelf", {}, 43},
        {"p04-crate-pair", {}, 38},
        {"p05-twin-gaps", {{9.5f, 18}, {23.5f, 18}}, 43},
        {"p06-steps-up", {}, 48},
        {"p07-crate-stack", {}, 38},
        {"p08-bridge", {{11, 18}}, 48},
        {"p09-islands", {{7.5f, 18}, {20, 18}, {32.5f, 18}}, 53},
        {"p11-spring-shelf", {}, 48},
        {"p12-high-road", {{17, 18}}, 53},
        {"p13-crate-brink", {{19, 18}}, 43},
        {"p14-stepping-stones", {{7.5f, 18}, {17, 18}, {26, 18}, {35, 18}}, 53},
        {"p15-zigzag", {{8, 18}, {18, 18}, {28.5f, 18}, {39, 18}}, 58},
        {"p17-long-leap", {{13, 45}}, 53, 1.1f},
        {"p18-pillars", {{9, 18}, {18, 18}, {27, 18}, {36, 18}}, 58},
        {"p20-lava-run", {{7.5f, 18}, {19, 18}, {32.5f, 18}}, 63},
    };
    Lay("p17-long-leap");
    EXPECT_FALSE(RunPast(53)) << "a crack that no one jumps is a crack";

    for (const float fastest : {0.0f, 1.7f})
        for (const Case& c : cases) {
            SCOPED_TRACE(Format("{0} at {1}", c.segment, fastest > 0 ? fastest : c.speed));
            Game::info->globalSpeedModifierOverride = fastest > 0 ? fastest : c.speed;
            EXPECT_TRUE(Clears(c.segment, c.presses, c.end))
                << "died at " << hero.position().x + 10000 << ", " << hero.position().y;
            engine.Frames(1);
        }
}

// Where a boulder meets the hero depends on when it starts to roll, so these look for a jump that works.
TEST_F(UndergroundSegment, TheBouldersCanBeJumpedAtSomeMoment) {
    struct Case {
        std::string_view segment;
        std::vector<std::pair<float, int>> before;  ///< Fixed presses ahead of the boulder.
        float from, to, end;
    };
    const Case cases[] = {
        {"p10-boulder-run", {}, 10, 46, 53},
        {"p16-gauntlet", {{8, 18}, {23, 18}}, 30, 56, 58},
        {"p19-boulder-gap", {{17, 18}}, 25, 55, 58},
    };
    for (const float speed : {1.0f, 1.7f})
        for (const Case& c : cases) {
            SCOPED_TRACE(Format("{0} at {1}", c.segment, speed));
            Game::info->globalSpeedModifierOverride = speed;
            bool cleared = false;
            for (float at = c.from; at <= c.to && !cleared; at += 0.5f) {
                std::vector<std::pair<float, int>> presses = c.before;
                presses.emplace_back(at, 18);
                cleared = Clears(c.segment, presses, c.end);
            }
            EXPECT_TRUE(cleared);
        }
}
