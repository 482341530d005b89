#pragma once

#include "engine/content/Content.h"
#include "foundation/events/GameEvents.h"
#include "foundation/events/LevelEvents.h"
#include "foundation/events/MetagameEvents.h"
#include "foundation/events/RunEvents.h"
#include "game/Manager.h"

class LevelSegmentPlaylist;

/// Lays an event day's track from its playlist in place of the endless one, and rewinds to the checkpoint on a revive.
class PlaylistManager : public Manager {
public:
    void Initialize() override;

    void SetPlaylistActive(const Asset<LevelSegmentPlaylist>& playlist);
    void ClearPlaylist();

    const Asset<LevelSegmentPlaylist>& activePlaylist() const { return _activePlaylist; }
    /// Checkpoints passed in this run.
    int currentCheckpointCount() const { return _currentCheckpointCount; }

private:
    void OnCheckpoint(const EventMissionCheckpointEvent& event);
    void OnPlayerRevived(const PlayerRevivedEvent&) { currentPlaylistIndex = lastCheckpointPlaylistIndex; }
    void OnLevelIntroFinish(const LevelIntroFinishEvent&) { lastCheckpointPlaylistIndex = currentPlaylistIndex; }
    void OnGameRestart(const GameRestartEvent&) { ClearPlaylist(); }
    HANDLES(Manager, OnCheckpoint, OnPlayerRevived, OnLevelIntroFinish, OnGameRestart)

    void OnPickNextSegment(LevelPickNextSegmentEvent& event);

    Asset<LevelSegmentPlaylist> _activePlaylist;
    int currentPlaylistIndex = -1;  ///< The last entry placed.
    int _currentCheckpointCount = 0;
    int lastCheckpointPlaylistIndex = -1;
    Tavrin::EventRegistration pickNextSegmentEventRegistration;
};
