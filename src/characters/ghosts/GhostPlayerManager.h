#pragma once

#include <utility>

#include "characters/ghosts/GhostPool.h"
#include "characters/ghosts/PlayerBoarGhost.h"
#include "characters/ghosts/PlayerToucanGhost.h"
#include "characters/ghosts/PlayerTurtleGhost.h"
#include "characters/ghosts/PlayerZabuGhost.h"
#include "engine/content/Content.h"
#include "foundation/events/CharacterEvents.h"
#include "foundation/events/GameEvents.h"
#include "foundation/events/LevelEvents.h"
#include "foundation/events/RunEvents.h"
#include "game/Manager.h"

class LevelSegment;

/// Decides whether ghost runners run, places them one at a time a few plain segments apart, sends one after a
/// fallen hero, shields those far ahead, and takes back those left behind. Every ghost comes from a pool.
class GhostPlayerManager : public Manager {
public:
    NESTED_ENUM(SpawnType, None, NewSegment, EverySecond);
    NESTED_FLAGS(SpawnLocation, Front = 1, Top = 2, Behind = 4, GameOver = 8, Underwater = 16, TreeTops = 32, All = 63);
    NESTED_ENUM(InputType, None, AutoPlay, GameInput);

    static constexpr float randomSpeedModifierDefaultMin = 0.95f;
    static constexpr float randomSpeedModifierDefaultMax = 1.10f;

    void Initialize() override;

    /// Whether ghosts run in the run about to start.
    bool ShouldSpawnGhosts() const;
    /// Whether a placing there may happen now.
    bool ShouldSpawn(SpawnLocation location, float chance) const;
    static bool isInternetAvailable();
    static bool isPlayerCountAvailable();
    /// Once for each ghost, runner or pet, that the hero overtakes: a banana, or in a champion run a kudos star.
    static void PayIfOvertaken(PlayableCharacter& ghost);

    PlayerZabuGhost* AddGhost(Vec3 position);
    /// A ghost copy of a pet, for a runner to ride.
    PlayerToucanGhost* AddToucanGhost(Vec3 position);
    PlayerBoarGhost* AddBoarGhost(Vec3 position);
    PlayerTurtleGhost* AddTurtleGhost(Vec3 position);
    void RemoveGhost(int index);
    PlayerZabuGhost* CreateGhost();
    void ReleaseGhosts();
    void ClearGhosts();
    void DissolveGhosts();

    const std::vector<PlayerZabuGhost*>& activeGhosts() const { return ghostZabus.active; }
    const std::vector<PlayerToucanGhost*>& activeToucans() const { return ghostToucans.active; }
    const std::vector<PlayerBoarGhost*>& activeBoars() const { return ghostBoars.active; }
    const std::vector<PlayerTurtleGhost*>& activeTurtles() const { return ghostTurtles.active; }

    Template<PlayerZabuGhost> runnerTemplate;
    Asset<PlayerZabuConfig> configDefault;
    Asset<PlayerZabuConfig> configUnderwater;
    Template<PlayerToucanGhost> toucanTemplate;
    Template<PlayerBoarGhost> boarTemplate;
    Template<PlayerTurtleGhost> turtleTemplate;
    Vec2 randomSpeedModifier{randomSpeedModifierDefaultMin, randomSpeedModifierDefaultMax};
    std::pair<int, int> newSegmentSpawnRate{2, 3};
    SpawnType spawnType = SpawnType::NewSegment;
    SpawnLocation spawnLocation = SpawnLocation::All;
    InputType inputType = InputType::AutoPlay;
    AUTHORED(Manager, Required(runnerTemplate), Required(configDefault), Required(configUnderwater),
             Required(toucanTemplate), Required(boarTemplate), Required(turtleTemplate), randomSpeedModifier, spawnType,
             spawnLocation, inputType)

    int newSegmentSpawnCountDown = -1;  ///< Plain segments still to count; -1 when not armed.
    std::pair<Ref<LevelSegment>, int> lastPlacedLevelSegment{nullptr, 0};
    float timeRandomSpawn = 0;  ///< When the runner after a death is due; 0 for none.
    bool shouldSpawnGhosts = false;

private:
    void Update() override;
    void PlaceForDeadHero();
    void PlaceOnSegment();
    void RemoveGhostsOutOfView();
    void RemovePetsOutOfView();
    template <class T>
    void RemoveOutOfView(GhostPool<T>& pets);
    /// Takes one from its pool and puts it on the track, moving at its own share of the run's speed.
    template <class T>
    T* Place(GhostPool<T>& pool, Vec3 position);
    void ShieldGhostsAheadOfView();

    void OnGameStartRun(const GameStartRunEvent&);
    void OnGameRestart(const GameRestartEvent&) { ReleaseGhosts(); }
    void OnSceneLoadStart(const SceneLoadStartEvent&) { ClearGhosts(); }
    void OnGamePaused(const GamePausedEvent&) { DissolveGhosts(); }
    void OnPlacedLevelSegment(const LevelPlacedSegmentEvent& event);
    void OnPlayerZabuAction(const PlayerZabuActionEvent& event);
    HANDLES(Manager, OnGameStartRun, OnGameRestart, OnSceneLoadStart, OnGamePaused, OnPlacedLevelSegment,
            OnPlayerZabuAction)

    GhostPool<PlayerZabuGhost> ghostZabus{[this] { return CreateGhost(); },
                                          [](PlayerZabuGhost* ghost) { ghost->object().SetActive(true); },
                                          [](PlayerZabuGhost* ghost) { ghost->object().SetActive(false); },
                                          [](PlayerZabuGhost* ghost) { ghost->object().Destroy(); }};
    GhostPool<PlayerToucanGhost> ghostToucans{[this] { return toucanTemplate.Instantiate(); },
                                              [](PlayerToucanGhost* pet) { pet->object().SetActive(true); },
                                              [](PlayerToucanGhost* pet) { pet->object().SetActive(false); },
                                              [](PlayerToucanGhost* pet) { pet->object().Destroy(); }};
    GhostPool<PlayerBoarGhost> ghostBoars{[this] { return boarTemplate.Instantiate(); },
                                          [](PlayerBoarGhost* pet) { pet->object().SetActive(true); },
                                          [](PlayerBoarGhost* pet) { pet->object().SetActive(false); },
                                          [](PlayerBoarGhost* pet) { pet->object().Destroy(); }};
    GhostPool<PlayerTurtleGhost> ghostTurtles{[this] { return turtleTemplate.Instantiate(); },
                                              [](PlayerTurtleGhost* pet) { pet->object().SetActive(true); },
                                              [](PlayerTurtleGhost* pet) { pet->object().SetActive(false); },
                                              [](PlayerTurtleGhost* pet) { pet->object().Destroy(); }};
    GhostSpawnedEvent ghostSpawnedEvent;
};
