#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/DateTime.h"
#include "engine/base/Enum.h"

/// A player of the game services: the local one, or somebody on a leaderboard.
struct ServicePlayer {
    std::string id;
    std::string alias;
    bool isFriend = false;
};

struct ServiceScore {
    std::string leaderboardId;
    ServicePlayer player;
    int64_t value = 0;
    int rank = 0;  ///< 1 for the best.
    DateTime date;
};

struct ServiceAchievement {
    std::string id;
    double percentComplete = 0;
    bool isCompleted = false;
};

struct ServiceAchievementDescription {
    std::string id;
    std::string title;
    int numberOfSteps = 1;
};

/// The answer to a score query: one page of a leaderboard and the local player's own entry.
struct ServiceScorePage {
    std::string error;  ///< Empty on success.
    std::vector<ServiceScore> scores;
    std::optional<ServiceScore> localScore;
    int totalCount = 0;  ///< Entries in the whole board, for paging.
};

/// The phone platform's game services: sign-in, achievements and leaderboards. Every answer arrives in a later frame.
class GameService {
public:
    NESTED_ENUM(SignInStatus, NotAvailable, Authenticating, Authenticated, SignedOut);
    NESTED_ENUM(UserScope, Global, FriendsOnly);
    NESTED_ENUM(TimeScope, Today, Week, AllTime);

    struct ScoreQuery {
        std::string leaderboardId;
        UserScope userScope = UserScope::Global;
        TimeScope timeScope = TimeScope::AllTime;
        int count = 10;
        int firstRank = 1;               ///< Ignored when centred.
        bool isCenteredOnLocal = false;  ///< The page that holds the local player.
    };

    using Done = std::function<void(const std::string& error)>;

    virtual ~GameService() = default;

    virtual bool isAvailable() const = 0;
    /// None until somebody tries to sign in.
    virtual const ServicePlayer* localPlayer() const = 0;
    virtual bool isAuthenticated() const = 0;

    /// Tells every change of status, the first being Authenticating; a failure comes with an error.
    virtual void Authenticate(std::function<void(SignInStatus status, const std::string& error)> onStatus) = 0;
    virtual void SignOut(Done done) = 0;

    virtual std::vector<ServiceAchievement> achievements() const = 0;
    virtual void LoadAchievements(std::function<void(std::vector<ServiceAchievement>, const std::string&)> done) = 0;
    virtual void LoadAchievementDescriptions(
        std::function<void(std::vector<ServiceAchievementDescription>, const std::string&)> done) = 0;
    virtual void ReportProgress(const std::string& achievementId, double percentComplete, Done done) = 0;

    virtual bool HasLeaderboard(const std::string& leaderboardId) const = 0;
    virtual void ReportScore(const std::string& leaderboardId, int64_t value, Done done) = 0;
    virtual void LoadScores(const ScoreQuery& query, std::function<void(ServiceScorePage)> done) = 0;
    /// The content address of the player's picture; empty when there is none.
    virtual void LoadAvatar(const std::string& playerId,
                            std::function<void(std::string address, const std::string& error)> done) = 0;
};
