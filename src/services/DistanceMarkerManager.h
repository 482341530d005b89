#pragma once

#include "foundation/events/GameEvents.h"
#include "foundation/events/LevelEvents.h"
#include "game/Manager.h"

class DistanceMarker;

/// Decides after each intro which distance markers of the level stand: the player's record, and one for each friend,
/// copying a friend marker where there are more friends than markers.
class DistanceMarkerManager : public Manager {
public:
    void Initialize() override;

    /// Markers call these as they are made and destroyed.
    void Register(DistanceMarker& marker);
    void Unregister(DistanceMarker& marker);
    /// Null where the boot scene has none, as in a test of one world.
    static inline Ref<DistanceMarkerManager> instance;

    const Ref<DistanceMarker>& playerRecord() const { return _playerRecord; }
    const std::vector<Ref<DistanceMarker>>& friendMarkers() const { return _friendMarkers; }

    /// Hides them all and forgets where they stood, so that none comes back at the next pick.
    void HideAll();

private:
    void OnLevelIntroFinish(const LevelIntroFinishEvent&);
    void OnGameRestart(const GameRestartEvent&);
    HANDLES(Manager, OnLevelIntroFinish, OnGameRestart)

    void Refresh();

    Ref<DistanceMarker> _playerRecord;
    std::vector<Ref<DistanceMarker>> _friendMarkers;
};
