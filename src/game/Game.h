#pragma once

#include "engine/content/Content.h"
#include "foundation/GameEnums.h"
#include "game/Manager.h"

class AdmobManager;
class AudioHelper;
class ChampionMissionsManager;
class DebugConfig;
class EventMissionsManager;
class FriendsManager;
class GameConfig;
class GameInfo;
class GameInput;
class GameServicesFeatures;
class GhostPlayerManager;
class LevelCamera;
class LevelEntity;
class LevelSegmentController;
class MissionsManager;
class MusicManager;
class ObjectivesManager;
class ObjectPooler;
class PerksManager;
class PlayerZabu;
class PlaylistManager;
class QualityManager;
class RemoteConfigManager;
class ReviveManager;
class SaveDataSystem;
class SceneManager;
class Shop3D;
class ShopManager;
class SocialFeatures;
class StagingAreaManager;
class StatsManager;
class UISplash;
class Underwater_Crocodile;
class WarmupMaterials;
class WaterController;
class ZabuGhost;

ENUM(GameStateId, Initializing, Paused, Playing);

/// The root of the boot scene. It outlives every world, boots, pauses and restarts the game, and is the way to every
/// shared object: `Game::info->canDash()`.
class Game : public Component {
public:
    /// Reads like a pointer to a manager, and asks the registry each time.
    template <class T>
    struct Registered {
        T* operator->() const { return GetManager<T>(); }
        operator T*() const { return GetManager<T>(); }
        /// Null, without a word, where there is none: as in a world shown without the game.
        T* find() const { return static_cast<T*>(FindManager(typeid(T*))); }
    };

    /// Files a manager under `T`. A second one of the same type is refused.
    template <std::derived_from<Manager> T>
    static void Register(T* manager) {
        Register(typeid(T*), *manager);
    }

    /// Logs an error and gives null when there is none.
    template <class T>
    static T* GetManager() {
        return static_cast<T*>(GetManager(typeid(T*)));
    }

    static void SetGameMode(GameMode gameMode) { activeGameMode = gameMode; }
    static bool isGameModeChampion() { return activeGameMode == GameMode::Champion; }

    /// Stops or resumes game time and the hero's input.
    static void SetPaused(bool paused);
    static bool isPaused() { return state == GameStateId::Paused; }

    /// Readies the level for a new run behind the overlay, back in the Jungle if asked. It banks nothing.
    static void Restart(bool loadDefaultScene);
    /// Changes world during a run. The overlay comes down once `waitUntil` has ended. Refused, with false, unless
    /// `canTravel`: the trip or restart under way carries the hero on, and a world that could not start loading would
    /// keep its trip waiting for ever.
    static bool TransitionToScene(SceneId teleportToScene, LevelIntroType transitionType, Sequence waitUntil = {});
    /// No other trip, no restart and no load under way.
    static bool canTravel();

    /// Moves the loading bar on by one step.
    static void NextSplashStep();

    static inline Ref<Game> instance;
    static inline GameMode activeGameMode = GameMode::Adventure;
    static inline GameStateId state = GameStateId::Playing;  ///< Only SetPaused changes it.
    static inline bool isRestarting = false;
    /// A trip to another world under way. A restart ends it, and the load of its world.
    static inline SequenceHandle transition;
    static inline bool isInitialized = false;

    // Set when the Game is created.
    static inline Ref<SaveDataSystem> save;
    static inline Ref<GameConfig> config;
    static inline Ref<DebugConfig> debug;  ///< May be null.

    // Each set by its manager in Initialize.
    static inline Ref<GameInfo> info;
    static inline GameInput* input = nullptr;
    static inline Ref<SceneManager> scene;
    static inline Ref<AudioHelper> audio;
    static inline Ref<ObjectivesManager> objectives;
    static inline Ref<PerksManager> perks;
    static inline Ref<GhostPlayerManager> ghostPlayerManager;
    static inline Ref<MissionsManager> missions;
    static inline Ref<EventMissionsManager> eventMissions;
    static inline Ref<ChampionMissionsManager> championMissions;
    static inline Ref<PlaylistManager> playlist;

    static constexpr Registered<AdmobManager> ads{};
    static constexpr Registered<FriendsManager> friends{};
    static constexpr Registered<GameServicesFeatures> gameServicesFeatures{};
    static constexpr Registered<MusicManager> music{};
    static constexpr Registered<ObjectPooler> objectPooler{};
    static constexpr Registered<QualityManager> quality{};
    static constexpr Registered<RemoteConfigManager> remoteConfig{};
    static constexpr Registered<ReviveManager> revive{};
    static constexpr Registered<ShopManager> shop{};
    static constexpr Registered<SocialFeatures> socialFeatures{};
    static constexpr Registered<StagingAreaManager> stagingAreaManager{};
    static constexpr Registered<StatsManager> stats{};

    // Each set by its object in the current world, and null in a world that has none.
    static inline Ref<LevelSegmentController> level;
    static inline Ref<LevelCamera> levelCamera;
    static inline Ref<PlayerZabu> player;
    static inline Ref<WaterController> waterController;
    static inline Ref<ZabuGhost> zabuGhost;
    static inline Ref<LevelEntity> movingHazard;
    static inline Ref<Underwater_Crocodile> movingHazardCrocodile;
    static inline Ref<Shop3D> shop3D;

private:
    static void Register(const std::type_info& pointerType, Manager& manager);
    static Manager* GetManager(const std::type_info& pointerType);
    static Manager* FindManager(const std::type_info& pointerType);

    void OnCreate() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool /*paused*/) override { wasSuspended = true; }

    Sequence BootSequence();
    Sequence WarmUpMaterials();
    static Sequence WarmUpShopCamera();
    static Sequence RestartSequence(bool loadDefaultScene);
    static Sequence TransitionSequence(SceneId teleportToScene, LevelIntroType transitionType, Sequence waitUntil);

    Ref<SaveDataSystem> _save;
    Asset<GameConfig> _config;
    Asset<DebugConfig> debugConfig;
    Ref<UISplash> splash;
    Template<WarmupMaterials> warmupMaterials;
    AUTHORED(Component, Required(_save), Required(_config), debugConfig, splash, warmupMaterials)

    double lastTimeUpdateReal = 0;
    bool wasSuspended = false;  ///< Since the last frame, whose length then says nothing about the game.
};
