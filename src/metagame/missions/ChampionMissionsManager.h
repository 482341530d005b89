#pragma once

#include <memory>
#include <vector>

#include "foundation/events/LevelEvents.h"
#include "game/Manager.h"
#include "metagame/missions/MissionReward.h"

class LevelEntityKudosReward;
class LevelSegment;
class PlayableCharacter;

/// Runs champion mode's hunt for kudos: marks a hazard in each segment and pays for those that the hero smashes.
class ChampionMissionsManager : public Manager {
public:
    void Initialize() override;

    bool isChampionModeUnlocked() const;
    /// A marked hazard has been destroyed by this character.
    void OnDestroyedHazard(PlayableCharacter* player);
    /// The run's kudos as a reward; null when it collected none.
    std::shared_ptr<MissionReward> TryGetReward() const;

private:
    void Start() override;

    void OnLevelPlacedSegment(const LevelPlacedSegmentEvent& event);
    HANDLES(Manager, OnLevelPlacedSegment)
    static void Mark(const LevelSegment& segment, LevelEntityKudosReward& entity);

    std::vector<LevelEntityKudosReward*> entities;  ///< Kept for its capacity.
};
