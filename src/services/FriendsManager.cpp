/*
 * Collects friends' scores from the distance leaderboard. A sign-in event starts the request to
 * GameServicesFeatures, whose answer updates known friends by player id and appends new ones; each
 * entry then asks for its own picture. Both answers arrive through callbacks, so the list may be
 * empty or lack pictures for a while.
 */
#include "services/FriendsManager.h"

#include "engine/base/Log.h"
#include "game/Game.h"
#include "platform/Platform.h"
#include "services/GameServicesFeatures.h"

REGISTER(FriendsManager);

void FriendScore::Refresh(const ServiceScore& entry) {
    score = entry;
    playerId = entry.player.id;
    // Without an id there is no one to ask for; the score has already been taken.
    if (playerId.empty()) return Log::Warning("failed to refresh friend icon");
    // The answer may come after a later refresh; the newest picture wins either way.
    Platform::gameService().LoadAvatar(playerId, [this](const std::string& address, const std::string& error) {
        if (!error.empty() || address.empty()) return;
        // A failed lookup leaves the earlier picture in place.
        if (Resource<Sprite> sprite = Sprite::Find(address)) iconSprite = sprite;
    });
}

void FriendsManager::Initialize() {
    instance = this;
    Game::Register(this);
    friendsScores.reserve(10);
    Tavrin::EventSystem::Register(this);
}

void FriendsManager::OnLocalUserAuthenticated(const LocalUserAuthenticatedEvent&) {
    RefreshFriendScores();
}

void FriendsManager::RefreshFriendScores() {
    GameServicesFeatures* services = Game::gameServicesFeatures;
    if (!services) return Log::Warning("failed to refresh friend scores");
    services->LoadScoresCenteredAroundLocalUser(
        GameServicesFeatures::LeaderboardGlobalId::DISTANCE, GameServicesFeatures::LeaderboardUserScope::FriendsOnly,
        GameServicesFeatures::LeaderboardTimeScope::AllTime,
        [this](const std::vector<ServiceScore>& scores, const ServiceScore* localScore, bool success) {
            if (!success) Log::Warning("failed to refresh friend scores");
            OnScoresLoaded(scores, localScore, success);
        });
}

void FriendsManager::OnScoresLoaded(const std::vector<ServiceScore>& scores, const ServiceScore* localScore,
                                    bool success) {
    // A failed or empty answer keeps the scores of the last good load.
    if (scores.empty() || !success || !localScore) return;
    playerScore = *localScore;
    for (const ServiceScore& entry : scores) {
        // The local player is part of the page but is kept in playerScore, not among the friends.
        if (entry.player.id.empty() || entry.player.id == localScore->player.id) continue;
        auto known = std::ranges::find(friendsScores, entry.player.id, [](const auto& each) { return each->playerId; });
        if (known == friendsScores.end()) {
            // Held by pointer so that growth of the vector does not move a FriendScore whose
            // picture is still awaited.
            friendsScores.push_back(std::make_unique<FriendScore>());
            known = friendsScores.end() - 1;
        }
        (*known)->Refresh(entry);
    }
}
