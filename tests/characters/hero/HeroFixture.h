#pragma once

#include "characters/hero/PlayerZabu.h"
#include "game/Game.h"
#include "game/GameInput.h"
#include "support/TestEngine.h"

namespace hero_test {

/// An engine, with nothing in it yet.
class EngineTest : public testing::Test {
protected:
    TestEngine engine;
};

/// Zabu, as content makes him, on a track that each test lays, with a finger that the test moves. `Base` has the
/// engine, and whatever else the test wants around him.
template <class Base>
class HeroOn : public Base {
protected:
    static constexpr float kStart = -10000;

    HeroOn() {
        Game::input = &input;
        hero.Initialize();
    }
    ~HeroOn() override { Game::input = nullptr; }

    /// Solid ground, or a one-way platform, from one point of the track to another.
    Object& Ground(Vec2 from, Vec2 to, std::string_view flags = "Ground", std::string_view layer = "Ground") {
        const Vec2 along = to - from;
        const float length = Length(along);
        const float angle = std::atan2(along.y, along.x) / kDegToRad;
        return this->engine.Spawn(
            Format("{{at: [{0}, {1}], turn: {2}, layer: {3}, BoxCollider: {{size: [{4}, 2, 4], center: "
                   "[{5}, -1]}}, WorldCollider: [{6}]}}",
                   kStart + from.x, from.y, angle, layer, length, length / 2, flags));
    }

    /// Starts him running, as the level's intro would, where he stands.
    void StartRun(float x = 0, float y = 0) {
        hero.runController->Teleport({kStart + x, y, 0});
        hero.ChangeState(ZabuState::Run);
        Step();
        ASSERT_TRUE(
            StepUntil([this] { return state() == ZabuState::Run && hero.runController->collidingWithGround(); }, 2));
    }

    /// One fixed step, after which the finger's taps and swipes are spent.
    void Step(int count = 1) {
        for (int i = 0; i < count; ++i) {
            this->engine.Frames(1);
            input.ClearAtEndOfFrame();
        }
    }
    /// Steps until the condition holds; false if it never did within the time.
    bool StepUntil(const std::function<bool()>& done, float seconds = 5) {
        for (int left = RoundToInt(seconds * 60); !done(); --left) {
            if (left == 0) return false;
            Step();
        }
        return true;
    }

    void Tap() { input.Set(GameInput::Flag::Pressed | GameInput::Flag::Down); }
    void Hold() { input.Set(GameInput::Flag::Down), input.Set(GameInput::Flag::Up, false); }
    void Release() { input.Set(GameInput::Flag::Down, false), input.Set(GameInput::Flag::Up); }
    void SwipeDown() { input.Set(GameInput::Flag::SwipeDown); }
    void SwipeRight() { input.Set(GameInput::Flag::SwipeRight); }

    ZabuState state() const { return hero.CurrentState(); }
    // Where the body is, as of the last step.
    float x() const { return hero.runController->motor().position().x - kStart; }
    float y() const { return hero.runController->motor().position().y; }

    GameInput input{.flags = GameInput::Flag::Up};
    PlayerZabu& hero = this->engine.template Spawn<PlayerZabu>("use: characters/zabu/hero");
};

using HeroTest = HeroOn<EngineTest>;

}  // namespace hero_test
