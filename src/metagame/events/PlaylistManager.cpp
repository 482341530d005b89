/*
 * Answers requests for the next track segment from a fixed list for as long as a playlist is
 * active. SetPlaylistActive registers the handler and ClearPlaylist removes it, which is why the
 * handler uses the playlist without a test. currentPlaylistIndex is the latest new entry placed,
 * -1 before the first, and does not move when an earlier entry is repeated.
 */
#include "metagame/events/PlaylistManager.h"

#include "characters/hero/PlayerZabu.h"
#include "game/Game.h"
#include "level/generation/LevelSegment.h"
#include "level/generation/LevelSegmentController.h"
#include "level/generation/LevelSegmentLinked.h"

REGISTER(PlaylistManager);

void PlaylistManager::Initialize() {
    Game::Register(this);
    Game::playlist = this;
    Tavrin::EventSystem::Register(this);
}

void PlaylistManager::SetPlaylistActive(const Asset<LevelSegmentPlaylist>& playlist) {
    // Drops the former registration and sets the index to -1, so the first pick takes entry 0.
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

void PlaylistManager::OnCheckpoint(const EventMissionCheckpointEvent& event) {
    // Counted even when no playlist is active or the segment is not found in it.
    ++_currentCheckpointCount;
    if (!_activePlaylist || !event.levelSegment) return;
    // A revive goes on after the latest entry of the checkpoint's segment.
    for (int index = currentPlaylistIndex; index >= 0; --index) {
        const LevelSegment* entry = _activePlaylist->GetSegmentByIndex(index);
        if (!entry) return;
        if (entry->segmentId == event.levelSegment->segmentId) {
            lastCheckpointPlaylistIndex = index;
            return;
        }
    }
}

void PlaylistManager::OnPickNextSegment(LevelPickNextSegmentEvent& event) {
    const LevelSegmentPlaylist& playlist = *_activePlaylist;
    const int next = currentPlaylistIndex + 1;
    if (next >= static_cast<int>(playlist.entries.size())) {
        // The endless track takes over from here.
        ClearPlaylist();
        return;
    }
    event.isCancelled = true;
    LevelSegmentController* level = Game::level;
    if (!level) return;
    const bool riding = Game::player && Game::player->isRidingPet();
    const auto isEventSegment = [](const LevelSegment& segment) {
        return segment.conditions.Has(LevelSegmentCondition::Flag::EventMission);
    };
    LevelSegment* segment = playlist.GetSegmentByIndex(next);
    // An event segment is placed whether he rides or not; any other must match, a pet ride while
    // riding and a plain one on foot.
    if (segment && (isEventSegment(*segment) || segment->conditions.petRide() == riding)) {
        level->PlaceSegment(segment);
        currentPlaylistIndex = next;
        return;
    }
    // Not yet: a plain earlier entry again, until he is on foot or on his mount as the next one wants.
    for (int index = currentPlaylistIndex; index >= 0; --index) {
        LevelSegment* earlier = playlist.GetSegmentByIndex(index);
        if (!earlier || earlier->conditions.petRide()) continue;
        const LevelSegmentCondition& conditions = earlier->conditions;
        // Of the event segments, only those that teleport or carry the PetMount flag may be
        // repeated.
        if (isEventSegment(*earlier) && !conditions.teleport() &&
            !conditions.Has(LevelSegmentCondition::Flag::PetMount)) {
            continue;
        }
        // The index stays, so the next request tries the same upcoming entry again.
        level->PlaceSegment(earlier);
        return;
    }
}
