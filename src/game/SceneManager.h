#pragma once

#include <span>
#include <string_view>

#include "foundation/GameEnums.h"
#include "game/Manager.h"

/// Loads one world at a time in the background and switches to it when told.
class SceneManager : public Manager {
public:
    NESTED_ENUM(State, None, LoadingScene, SceneLoaded, ActivatingScene, SceneActivated);

    /// What a world has, and what the level generator may place in it on this visit.
    struct SceneInfo {
        /// Works out the second group of flags from the save, the missions and the game mode.
        void RefreshInfo();

        std::string_view scenePath;
        std::string_view petUnlockId;      ///< Empty in a world without a pet.
        std::string_view petShopUnlockId;  ///< Likewise.
        bool hasPetRide = true;
        bool hasPadding = true;
        bool hasTeleport = true;

        bool hasUnlockedPet = false;
        bool hasUnlockPetMission = false;
        bool canPlacePetRide = false;
        bool canPlaceTurtleTimePickup = false;
        bool canPlacePenguinTimePickup = false;
        bool canPlaceCandycanePickup = false;
        bool canPlaceLostGiftboxPickup = false;
        bool canPlaceTreasureMapArtifactPickup = false;
    };

    /// In the order of SceneId.
    static std::span<const SceneInfo> sceneInfos();
    /// Null for an id that is no world.
    static SceneInfo* GetSceneInfo(SceneId sceneId);

    void Initialize() override;

    /// Ignored while another scene is loading or waiting to be activated.
    void LoadScene(SceneId sceneId, bool activateSceneAfterLoad);
    /// Only once IsSceneLoaded holds.
    void ActivateScene(SceneId sceneId);
    /// Drops a load in flight, whose scene then never activates: for a restart, which must be free to load its own.
    void AbandonLoad();

    bool IsSceneLoaded(SceneId sceneId) const { return state == State::SceneLoaded && loadedSceneId == sceneId; }
    bool IsSceneActivated(SceneId sceneId) const { return state == State::SceneActivated && currentSceneId == sceneId; }
    bool isLoading() const { return state != State::None && state != State::SceneActivated; }
    bool isUnderwater() const { return currentSceneId == SceneId::Level_Underwater; }

    SceneId currentSceneId = SceneId::None;
    SceneId previousSceneId = SceneId::None;

private:
    Sequence Load(SceneId sceneId, bool activate);
    void OnSceneLoaded();
    void ReportLevelEntry() const;
    Sequence AfterActivation(float activationTime, float loadTime);

    State state = State::None;
    SceneId loadedSceneId = SceneId::None;  ///< From the start of its load until it is active.
    double timeActivateStart = 0;
    float previousLoadTime = 0;
    SequenceHandle loading, afterActivation;
};
