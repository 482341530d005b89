#pragma once

#include <gmock/gmock.h>

#include "characters/CharacterFixture.h"
#include "data/objectives/ObjectivesManager.h"
#include "foundation/events/RunEvents.h"
#include "game/Game.h"
#include "game/GameInfo.h"
#include "game/SceneManager.h"

namespace level_test {

using characters_test::Runner;

/// A runner who keeps count of the bananas that it is paid.
class Collector : public Runner {
public:
    void AddPickup(int amount, Vec3 /*position*/, bool /*addToDash*/) override { bananas += amount; }
    bool isGhost() const override { return ghost; }
    /// As a pet that the hero rides, when set.
    std::optional<Mount> mount() const override { return ride; }

    int bananas = 0;
    bool ghost = false;
    std::optional<Mount> ride;
};

/// The real content on a track, with the objectives that entities report written down in order.
class EntityTest : public characters_test::CharacterTest {
protected:
    EntityTest() {
        Game::objectives = &objectivesObject.AddComponent<ObjectivesManager>();
        collector.SetConfig(std::make_shared<PlayableCharacterConfig>());
        collector.run = &collectorObject.AddComponent<RunControllerK2D>();
        collector.run->config = &physics;
    }
    ~EntityTest() override { Game::objectives = nullptr; }

    template <class T = Object>
    T& Place(std::string_view yaml) {
        Object& object = Add(yaml);
        if constexpr (std::is_same_v<T, Object>) {
            return object;
        } else {
            return *object.GetComponentInChildren<T>(Search::IncludeInactive);
        }
    }

    /// What has been reported since the last call.
    std::vector<ObjectiveEvent> Reports() { return std::exchange(reports.events, {}); }

    struct Recorder : Referent {
        void OnProgress(ObjectiveProgressEvent& event) {
            for (int i = 0; i < event.amount; ++i) events.push_back(event.objectiveEvent);
        }
        std::vector<ObjectiveEvent> events;
        Tavrin::EventRegistration registration = ObjectiveProgressEvent::Register<&Recorder::OnProgress>(this);
    } reports;

    Object& objectivesObject = Object::Create("Objectives");
    Object& collectorObject = Object::Create("Collector");
    Collector& collector = collectorObject.AddComponent<Collector>();
};

/// A run in one world, whose row of the scene table (what the world may lay) a test may change: the row is as it was
/// again after the test.
class WorldRunTest : public EntityTest {
protected:
    explicit WorldRunTest(SceneId world) : scene(*SceneManager::GetSceneInfo(world)), saved(scene) {
        Game::info = &run.AddComponent<GameInfo>();
        Game::scene = &run.AddComponent<SceneManager>();
        Game::scene->currentSceneId = world;
    }
    ~WorldRunTest() override {
        scene = saved;
        Game::info = nullptr;
        Game::scene = nullptr;
    }

    Object& run = Object::Create("Run");
    SceneManager::SceneInfo& scene;
    const SceneManager::SceneInfo saved;
};

}  // namespace level_test
