#pragma once

#include "data/objectives/ObjectivesManager.h"
#include "data/save/SaveDataSystem.h"
#include "data/stats/StatsManager.h"
#include "game/Game.h"
#include "game/GameConfig.h"
#include "game/GameInfo.h"
#include "game/SceneManager.h"
#include "level/generation/LevelSegmentController.h"
#include "metagame/events/EventMissionsManager.h"
#include "support/TestEngine.h"

/// An engine with the run state, the save and the game's configuration, but no booted game and no hero: the track is
/// laid around the controller, which a test moves as the hero would run.
class LevelFixture : public ::testing::Test {
protected:
    LevelFixture() {
        Object& managers = Object::Create("Managers");
        Game::info = &managers.AddComponent<GameInfo>();
        Game::save = &managers.AddComponent<SaveDataSystem>();
        Game::save->Initialize();
        Game::scene = &managers.AddComponent<SceneManager>();
        Game::Register(&managers.AddComponent<StatsManager>());
        Game::config = Content::Load<GameConfig>("game/config");
        // The run reports its distance to these.
        Object& progress =
            engine.Spawn("{ObjectivesManager: {}, EventMissionsManager: {missionConfig: missions/config}}");
        progress.GetComponent<ObjectivesManager>()->Initialize();
        progress.GetComponent<EventMissionsManager>()->Initialize();
    }

    ~LevelFixture() override {
        Game::info = nullptr;
        Game::save = nullptr;
        Game::scene = nullptr;
        Game::config = nullptr;
        Game::level = nullptr;
        Game::objectives = nullptr;
        Game::eventMissions = nullptr;
        // What a whole world sets.
        Game::input = nullptr;
        Game::player = nullptr;
        Game::levelCamera = nullptr;
        Game::movingHazard = nullptr;
        Game::movingHazardCrocodile = nullptr;
    }

    /// A whole world as its scene holds it, the hero told what to do by `input`, run on until he stands ready.
    void SpawnWorld(std::string_view world, SceneId scene, LevelIntroType intro, GameInput& input) {
        Game::input = &input;
        Game::scene->currentSceneId = scene;
        Game::info->levelIntroType = intro;
        engine.Spawn(Format("{{use: worlds/{0}/world, at: [-10000, 0]}}", world));
        engine.Frames(1);
        engine.Seconds(2.5f);
    }

    /// A world's own track, opened by `intro`, without the rest of its scene.
    LevelSegmentController& SpawnTrack(std::string_view world, LevelIntroType intro) {
        Game::info->levelIntroType = intro;
        return engine.Spawn<LevelSegmentController>(Format("{{use: worlds/{0}/level, at: [-10000, 0]}}", world));
    }

    /// A controller whose children are the templates written in `segments`, one a line, and a script in `config`.
    LevelSegmentController& SpawnLevel(std::string_view segments, std::string_view config = "[]") {
        const std::string yaml = Format(
            "name: Level\nat: [-10000, 0]\n"
            "LevelSegmentController: {{config: {{placementConfigList: {0}}}, sceneId: Level_Jungle}}\nchildren:{1}",
            config, segments);
        LevelSegmentController& level = engine.Spawn<LevelSegmentController>(yaml);
        engine.Frames(1);  // Start runs Initialize.
        return level;
    }

    /// Moves the view on to x, a step at a time, as a runner would.
    void RunTo(LevelSegmentController& level, float x, float step = 2) {
        while (level.position().x < x) {
            level.SetPosition(level.position() + Vec3(std::min(step, x - level.position().x), 0, 0));
            engine.Frames(1);
        }
    }

    TestEngine engine;
};
