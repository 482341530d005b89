#pragma once

#include <filesystem>
#include <map>

#include "engine/content/Content.h"
#include "platform/GameService.h"
#include "platform/ServiceHealth.h"

/// The people and the goals of the desktop's game services, as content/services/rivals.yaml describes them.
class GameServiceRivals : public Record {
public:
    Node leaderboards;  ///< Their ids.
    Node achievements;  ///< Each id with the steps that complete it.
    Node rivals;
    AUTHORED(Record, Required(leaderboards), Required(achievements), Required(rivals))
};

/// The game services kept on this machine: the local player's achievements and scores in "GameServices.json" in the
/// data folder, beside the invented rivals of content/services/rivals.yaml, who appear in every time scope.
class DesktopGameService : public GameService {
public:
    struct Rival {
        ServicePlayer player;
        std::string avatar;
        std::map<std::string, int64_t, std::less<>> scores;  ///< By leaderboard.
    };

    /// Without `content` nobody else is on the leaderboards.
    DesktopGameService(std::filesystem::path file, const GameServiceRivals* content, std::string playerName,
                       ServiceHealth health);

    bool isAvailable() const override { return health != ServiceHealth::Unavailable; }
    const ServicePlayer* localPlayer() const override { return hasLocalPlayer ? &local : nullptr; }
    bool isAuthenticated() const override { return isSignedIn; }

    void Authenticate(std::function<void(SignInStatus status, const std::string& error)> onStatus) override;
    void SignOut(Done done) override;

    std::vector<ServiceAchievement> achievements() const override;
    void LoadAchievements(std::function<void(std::vector<ServiceAchievement>, const std::string&)> done) override;
    void LoadAchievementDescriptions(
        std::function<void(std::vector<ServiceAchievementDescription>, const std::string&)> done) override;
    void ReportProgress(const std::string& achievementId, double percentComplete, Done done) override;

    bool HasLeaderboard(const std::string& leaderboardId) const override;
    void ReportScore(const std::string& leaderboardId, int64_t value, Done done) override;
    void LoadScores(const ScoreQuery& query, std::function<void(ServiceScorePage)> done) override;
    void LoadAvatar(const std::string& playerId,
                    std::function<void(std::string address, const std::string& error)> done) override;

    const std::vector<Rival>& rivals() const { return _rivals; }
    /// The page that a query gives now, without waiting.
    ServiceScorePage Query(const ScoreQuery& query) const;

private:
    /// The best of each day, by the local calendar, and of all time.
    struct Board {
        int64_t allTime = 0;
        bool hasScore = false;
        std::map<std::string, int64_t> days;  ///< By "YYYY-MM-DD".
    };

    void ReadRivals(const GameServiceRivals& content);
    void Load();
    void Save() const;
    std::string failure() const;
    std::optional<int64_t> LocalScore(const std::string& leaderboardId, TimeScope scope) const;

    std::filesystem::path file;
    ServiceHealth health;
    ServicePlayer local;
    bool hasLocalPlayer = false;
    bool isSignedIn = false;
    std::vector<Rival> _rivals;
    std::vector<std::string> leaderboards;
    std::vector<ServiceAchievementDescription> descriptions;
    std::map<std::string, double, std::less<>> progress;  ///< Achievement percentages.
    std::map<std::string, Board, std::less<>> boards;
};
