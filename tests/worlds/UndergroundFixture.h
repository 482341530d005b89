#pragma once

#include "characters/hero/PlayerZabu.h"
#include "game/GameInput.h"
#include "level/LevelFixture.h"
#include "level/generation/LevelSegment.h"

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

    /// An object written in place, with the hero where he starts a segment, reset as a placed segment would be.
    Object& Put(std::string_view yaml) {
        Object& object = engine.Spawn(yaml);
        for (LevelObject* levelObject : object.GetComponentsInChildren<LevelObject>(Search::IncludeInactive)) {
            levelObject->OnReset();
        }
        return object;
    }

    /// As the level places it: reset, with its crates taken from the pools.
    void Lay(std::string_view segment) {
        if (laid) {
            laid->GetComponent<LevelSegment>()->PrepareDespawn();
            laid->Destroy();
        }
        engine.Frames(1);
        laid = &engine.Spawn(Format("{{use: worlds/underground/segments/{0}, at: [-10000, 0]}}", segment));
        laid->GetComponent<LevelSegment>()->OnReset();
        laid->GetComponent<LevelSegment>()->PrepareSpawn();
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
