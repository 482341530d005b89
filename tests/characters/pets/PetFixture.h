#pragma once

#include "characters/hero/HeroFixture.h"
#include "data/objectives/ObjectivesManager.h"
#include "data/perks/PerksManager.h"
#include "data/save/SaveDataSystem.h"
#include "data/stats/StatsManager.h"
#include "game/GameConfig.h"
#include "game/GameInfo.h"
#include "game/SceneManager.h"

namespace hero_test {

/// The hero with what a ride reports to: the run's info, the scene, the statistics, the game's tuning and the
/// objectives; with a save and the perks too where the pet reads them.
class PetTest : public HeroTest {
protected:
    explicit PetTest(bool withSave = false) {
        Object& managers = Object::Create("Managers");
        Game::info = &managers.AddComponent<GameInfo>();
        if (withSave) {
            Game::save = &managers.AddComponent<SaveDataSystem>();
            Game::save->Initialize();
        }
        Game::scene = &managers.AddComponent<SceneManager>();
        if (withSave) Game::perks = &managers.AddComponent<PerksManager>();
        Game::Register(&managers.AddComponent<StatsManager>());
        Game::config = Content::Load<GameConfig>("game/config");
        engine.Spawn("{ObjectivesManager: {}}").GetComponent<ObjectivesManager>()->Initialize();
    }
    ~PetTest() override {
        Game::info = nullptr;
        Game::save = nullptr;
        Game::scene = nullptr;
        Game::perks = nullptr;
        Game::config = nullptr;
        Game::objectives = nullptr;
    }
};

}  // namespace hero_test
