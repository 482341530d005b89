#include "metagame/events/PlaylistManager.h"

#include "game/Game.h"

REGISTER(PlaylistManager);

void PlaylistManager::Initialize() {
    Game::Register(this);
    Game::playlist = this;
    Tavrin::EventSystem::Register(this);
}

void PlaylistManager::SetPlaylistActive(const Asset<LevelSegmentPlaylist>& playlist) {
    ClearPlaylist();
    _activePlaylist = playlist;
    pickNextSegmentEventRegistration =
        LevelPickNextSegmentEvent::Register<&PlaylistManager::OnPickNextSegment>(this, Tavrin::EventPriority::High);
}

void PlaylistManager::ClearPlaylist() {
    _activePlaylist = {};
    currentPlaylistIndex = lastCheckpointPlaylistIndex = -1;
    _currentCheckpointCount = 0;
    pickNextSegmentEventRegistration.Unregister();
}

void PlaylistManager::OnCheckpoint(const EventMissionCheckpointEvent&) {
    ++_currentCheckpointCount;
}

// Until the track can place entries by request, a playlist hands the pick straight back.
void PlaylistManager::OnPickNextSegment(LevelPickNextSegmentEvent&) {
    ClearPlaylist();
}
