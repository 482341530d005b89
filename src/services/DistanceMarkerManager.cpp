/*
 * Keeps references to the level's distance markers and decides which are shown. Markers enter and
 * leave through Register() and Unregister(); the end of a level intro triggers Refresh(), and a
 * restart clears the display. Refresh() either hides everything, outside a normal adventure run,
 * or places the record and gives each friend's score to the marker with the same index.
 */
#include "services/DistanceMarkerManager.h"

#include "data/save/SaveDataSystem.h"
#include "game/Game.h"
#include "game/SceneManager.h"
#include "level/entities/DistanceMarker.h"
#include "level/generation/LevelSegmentController.h"
#include "metagame/events/EventMissionsManager.h"
#include "services/FriendsManager.h"
#include "ui/framework/UI.h"
#include "ui/hud/UIDistanceMarkers.h"

REGISTER(DistanceMarkerManager);

void DistanceMarkerManager::Initialize() {
    instance = this;
    Game::Register(this);
    // Only capacity: more than ten markers still fit.
    _friendMarkers.reserve(10);
    Tavrin::EventSystem::Register(this);
}

void DistanceMarkerManager::Register(DistanceMarker& marker) {
    // Markers of any other positioning are ignored.
    if (marker.positioning == DistanceMarker::Positioning::FriendScore) {
        _friendMarkers.emplace_back(&marker);
    } else if (marker.positioning == DistanceMarker::Positioning::PlayerBest) {
        _playerRecord = &marker;
    }
}

void DistanceMarkerManager::Unregister(DistanceMarker& marker) {
    if (_playerRecord == &marker) _playerRecord = nullptr;
    // Also drops references that have become null, so dead entries do not pile up.
    std::erase_if(_friendMarkers, [&](const Ref<DistanceMarker>& each) { return each == &marker || !each; });
}

void DistanceMarkerManager::HideAll() {
    const auto hide = [](DistanceMarker* marker) {
        if (!marker) return;
        marker->Hide();
        marker->placementDistanceReal = 0;
    };
    hide(_playerRecord);
    for (const Ref<DistanceMarker>& marker : _friendMarkers) hide(marker);
    DistanceMarker::HideHudMarkers();
}

void DistanceMarkerManager::OnLevelIntroFinish(const LevelIntroFinishEvent&) {
    Refresh();
}

void DistanceMarkerManager::OnGameRestart(const GameRestartEvent&) {
    if (Game::scene && Game::scene->currentSceneId == SceneId::Level_Jungle) HideAll();
    // Without a HUD there is nothing to clear, hence the null test first.
    if (UIDistanceMarkers* markers = UI::hud ? UI::hud->distanceMarkers() : nullptr) markers->ClearAllUsers();
}

void DistanceMarkerManager::Refresh() {
    const bool isEventMission = Game::eventMissions && Game::eventMissions->isEventMissionActive();
    const bool asksRepeat = Game::level && Game::level->shouldAskRepeatTutorial();
    if (Game::activeGameMode != GameMode::Adventure || isEventMission || !Game::save->userSettings.tutorialCompleted ||
        asksRepeat) {
        return HideAll();
    }
    // When the marker cannot be shown at the record distance it is hidden, so that it does not
    // linger at an earlier place.
    if (_playerRecord && !_playerRecord->TryShowAtDistanceReal(Game::save->data.longestDistanceTraveledReal)) {
        _playerRecord->Hide();
    }

    FriendsManager* friends = FriendsManager::instance;
    // At least one friend marker is needed as the model for copies.
    if (!friends || _friendMarkers.empty()) return;
    const size_t count = friends->friendsScores.size();
    // With five friends and two markers, indices 2, 3 and 4 each make a clone. The size is tested
    // again afterwards because the new entry comes from the clone's own registration.
    for (size_t index = 0; index < count; ++index) {
        // A clone registers itself as it is made.
        if (index >= _friendMarkers.size()) Clone(*_friendMarkers.front(), _friendMarkers.front()->object().parent());
        if (index < _friendMarkers.size() && _friendMarkers[index]) {
            _friendMarkers[index]->Initialize(friends->friendsScores[index].get());
        }
    }
}
