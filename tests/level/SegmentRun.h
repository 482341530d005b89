#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <span>

#include "characters/hero/PlayerZabu.h"
#include "game/GameInput.h"
#include "level/LevelFixture.h"
#include "level/generation/LevelSegment.h"

/// The real hero on a world's segments, laid at the start of the track as the track lays them: each reset, with the
/// entities that its stand-ins take from the pools.
class SegmentRun : public LevelFixture {
protected:
    /// `pools` is the level-object pooler that the world's segments draw on.
    explicit SegmentRun(std::string_view world, std::string_view pools = "{use: level/pools}",
                        std::string_view heroTemplate = "characters/zabu/hero")
        : world(world), hero(engine.Spawn<PlayerZabu>(Format("use: {0}", heroTemplate))) {
        Game::input = &input;
        engine.Spawn(pools);
    }
    ~SegmentRun() override {
        Game::input = nullptr;
        Game::player = nullptr;
    }

    /// Lays one more segment, x units from the start of the track.
    Object& LaySegment(std::string_view segment, float x = 0) {
        Object& placed =
            engine.Spawn(Format("{{use: worlds/{0}/segments/{1}, at: [{2}, 0]}}", world, segment, kStart + x));
        laid.push_back(&placed);
        if (auto* each = placed.GetComponent<LevelSegment>()) {
            each->OnReset();
            each->PrepareSpawn();
        }
        return placed;
    }

    /// Takes up every segment laid so far, giving its pooled entities back.
    void ClearSegments() {
        for (Object* each : laid) {
            if (auto* segment = each->GetComponent<LevelSegment>()) segment->PrepareDespawn();
            each->Destroy();
        }
        laid.clear();
        engine.Frames(1);
    }

    /// He starts afresh, x units into the track, in that state.
    void StartAt(float x, float y = 0, ZabuState state = ZabuState::Run) {
        hero.Initialize();
        hero.runController->Teleport({kStart + x, y, 0});
        hero.ChangeState(state);
        engine.Frames(2);
    }

    /// The segment alone, and the hero running into it.
    void Lay(std::string_view segment) {
        ClearSegments();
        LaySegment(segment);
        StartAt(2);
    }

    /// A finger down for that many steps: 18 is a full jump that lets go before he would glide, more glides.
    void Press(int steps = 18) {
        input.Set(GameInput::Flag::Pressed | GameInput::Flag::Down);
        input.Set(GameInput::Flag::Up, false);
        liftIn = steps;
    }

    /// Runs until he is past x (from the start of the track), or until he dies; false if he did.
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
            if (hero.position().x > kStart + x) return true;
        }
        return false;
    }

    /// Presses where he reaches each x, for that many steps, on the way past `end`.
    bool RunPast(float x, const std::vector<std::pair<float, int>>& presses) {
        size_t next = 0;
        return RunPast(x, [&] {
            if (next < presses.size() && hero.position().x > kStart + presses[next].first) {
                Press(presses[next++].second);
            }
        });
    }

    /// Lays the segment and runs through it with those presses.
    bool Clears(std::string_view segment, const std::vector<std::pair<float, int>>& presses, float end) {
        Lay(segment);
        return RunPast(end, presses);
    }

    /// A segment, the presses that take him through it, and where he is past it.
    struct Course {
        std::string_view segment;
        std::vector<std::pair<float, int>> presses;  ///< Where, and for how many steps: 18 is a full jump, more glides.
        float end;
    };

    /// Each course, laid alone, is cleared at each of those speeds in turn; with none, at the run's own.
    void ExpectEachCleared(std::span<const Course> courses, std::initializer_list<float> speeds = {}) {
        const auto clearEach = [&](std::optional<float> speed) {
            for (const Course& c : courses) {
                SCOPED_TRACE(speed ? Format("{0} at {1}", c.segment, *speed) : std::string(c.segment));
                if (speed) Game::info->globalSpeedModifierOverride = *speed;
                EXPECT_TRUE(Clears(c.segment, c.presses, c.end))
                    << "died at " << hero.position().x - kStart << ", " << hero.position().y;
                engine.Frames(1);
            }
        };
        if (speeds.size() == 0) clearEach(std::nullopt);
        for (const float speed : speeds) clearEach(speed);
    }

    /// Whether some jump between `from` and `to`, tried every half unit after the fixed presses `before`, gets him
    /// through: where a roller meets him depends on when it set off.
    bool ClearsWithAJumpBetween(std::string_view segment, const std::vector<std::pair<float, int>>& before, float from,
                                float to, float end) {
        for (float at = from; at <= to; at += 0.5f) {
            std::vector<std::pair<float, int>> presses = before;
            presses.emplace_back(at, 18);
            if (Clears(segment, presses, end)) return true;
        }
        return false;
    }

    /// Where the track starts, far from the origin as a level's does.
    static constexpr float kStart = -10000;

    std::string world;
    std::vector<Object*> laid;
    int liftIn = 0;
    GameInput input{.flags = GameInput::Flag::Up};
    PlayerZabu& hero;
};
