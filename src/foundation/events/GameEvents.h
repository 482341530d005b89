#pragma once

#include "foundation/GameEnums.h"
#include "foundation/events/Event.h"

/// The boot sequence has ended.
struct GameInitializedEvent : Tavrin::Event<GameInitializedEvent> {};

/// Raised on every pause and resume, even one that changes nothing.
struct GamePausedEvent : Tavrin::Event<GamePausedEvent> {
    bool isPaused = false;
};

/// The level is ready for a new run and the game is unpaused.
struct GameRestartEvent : Tavrin::Event<GameRestartEvent> {};

struct GameInfoResetToDefaultEvent : Tavrin::Event<GameInfoResetToDefaultEvent> {};

struct QualityLevelChangedEvent : Tavrin::Event<QualityLevelChangedEvent> {
    int level = 0;
};

struct FestivityChangeEvent : Tavrin::Event<FestivityChangeEvent> {
    Festivity festivity = Festivity::Default;  ///< As asked for, even in a world that keeps its usual sky.
};

struct VirtualCameraChangeEvent : Tavrin::Event<VirtualCameraChangeEvent> {
    VirtualCameraId virtualCameraId = VirtualCameraId::None;
};

struct LocalUserAuthenticatedEvent : Tavrin::Event<LocalUserAuthenticatedEvent> {};

/// The cloud copy has replaced the local game data.
struct SaveDataChangedEvent : Tavrin::Event<SaveDataChangedEvent> {};

struct SceneLoadStartEvent : Tavrin::Event<SceneLoadStartEvent> {};

struct SceneActivatedEvent : Tavrin::Event<SceneActivatedEvent> {
    SceneId sceneId = SceneId::None;
    SceneId previousSceneId = SceneId::None;
    float loadTime = 0;        ///< Real seconds.
    float activationTime = 0;  ///< Real seconds.
};

/// Follows SceneActivatedEvent by three frames, when the new scene has settled.
struct SceneLoadCompletedEvent : Tavrin::Event<SceneLoadCompletedEvent> {
    float activationTime = 0;
    float loadTime = 0;
};
