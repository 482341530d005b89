#pragma once

#include "engine/render/Sprite.h"
#include "foundation/events/GameEvents.h"
#include "game/Manager.h"
#include "platform/GameService.h"

/// One friend's best distance, with the friend's picture.
class FriendScore {
public:
    int64_t GetScore() const { return score.value; }
    const std::string& GetPlayerName() const { return score.player.alias; }
    /// Takes the entry, then asks for the player's picture.
    void Refresh(const ServiceScore& entry);

    std::string playerId;
    ServiceScore score;
    Resource<Sprite> iconSprite;  ///< Whole picture, pivot at its centre.
};

/// Keeps the friends' entries of the distance leaderboard, loaded after each sign-in.
class FriendsManager : public Manager {
public:
    void Initialize() override;
    void RefreshFriendScores();

    /// Null where the boot scene has none.
    static inline Ref<FriendsManager> instance;

    std::optional<ServiceScore> playerScore;
    std::vector<std::unique_ptr<FriendScore>> friendsScores;

private:
    void OnLocalUserAuthenticated(const LocalUserAuthenticatedEvent&);
    HANDLES(Manager, OnLocalUserAuthenticated)

    void OnScoresLoaded(const std::vector<ServiceScore>& scores, const ServiceScore* localScore, bool success);
};
