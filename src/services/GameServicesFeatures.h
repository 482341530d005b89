#pragma once

#include <array>
#include <functional>
#include <memory>

#include "data/objectives/Achievement.h"
#include "game/Manager.h"
#include "platform/GameService.h"

/// The game's way to the platform's game services: sign-in, achievements and leaderboards. Every operation runs the
/// same checks first, and every answer is logged.
class GameServicesFeatures : public Manager {
public:
    using AchievementGlobalId = ::AchievementGlobalId;
    NESTED_ENUM(LeaderboardGlobalId, BANANAS, DISTANCE, CHAMPION, NumLeaderboardGlobalIds);
    using LeaderboardTimeScope = GameService::TimeScope;
    using LeaderboardUserScope = GameService::UserScope;
    NESTED_ENUM(LeaderboardPageDirection, Next, Previous);
    using Callback = std::function<void(bool success)>;
    using OnScoresLoaded =
        std::function<void(const std::vector<ServiceScore>& scores, const ServiceScore* localScore, bool success)>;

    /// One leaderboard as the service sees it, with the page that was loaded last.
    struct Leaderboard {
        std::string id;
        LeaderboardUserScope userScope = LeaderboardUserScope::Global;
        LeaderboardTimeScope timeScope = LeaderboardTimeScope::AllTime;
        int range = 10;
        int firstRank = 1;
        int totalCount = 0;
    };

    static constexpr std::string_view className = "GameServicesFeatures";
    static constexpr int MAX_RESULTS_PER_LEADERBOARD_PAGE = 10;

    void Initialize() override;
    /// The sign-in at the end of start-up; nothing where the boot scene has no game services.
    static void SignInAtStartUp();
    /// Null where the boot scene has none.
    static inline Ref<GameServicesFeatures> instance;

    bool isGameServicesAvailable() const;
    bool isLocalUserAvailable() const;
    bool isLocalUserAuthenticated() const;
    /// The services are there and a player is signed in to them: scores can be shown.
    bool isSignedIn() const;
    const ServicePlayer* localUser() const;
    std::string localUserIdentifier() const;
    std::string localUserName() const;
    std::string localUserAlias() const;

    bool GeneralServicesChecks(bool checkServices = true, bool checkLocalUser = true,
                               bool checkLocalUserAuthenticated = true) const;

    void AuthenticateLocalUser(Callback callback = {});
    void SignOut(Callback callback = {});
    void LoadLocalUserFriends(Callback callback = {});

    std::optional<ServiceAchievement> GetAchievement(AchievementGlobalId id) const;
    bool IsAchievementCompleted(AchievementGlobalId id) const;
    void ReportProgressForAchievement(AchievementGlobalId id, double percentage, Callback callback = {});
    int GetNumberOfStepForCompletingAchievement(AchievementGlobalId id) const;
    int GetCurrentNumberOfStepsForAchievement(AchievementGlobalId id) const;
    void LoadInProgressAchievements(Callback callback = {});
    void LoadAchievementDescriptions(Callback callback = {});

    void ShowAchievementUI(Callback callback = {});
    void ShowAllLeaderboardsUI(LeaderboardTimeScope timeScope, Callback callback = {});
    void ShowLeaderboardUI(LeaderboardGlobalId id, LeaderboardTimeScope timeScope, Callback callback = {});

    Leaderboard* GetLeaderboard(LeaderboardGlobalId id);
    bool TryGetLeaderboard(LeaderboardGlobalId id, Leaderboard*& leaderboard);
    void LoadTopScores(Leaderboard* leaderboard, LeaderboardUserScope userScope, LeaderboardTimeScope timeScope,
                       OnScoresLoaded done);
    void LoadTopScores(LeaderboardGlobalId id, LeaderboardUserScope userScope, LeaderboardTimeScope timeScope,
                       OnScoresLoaded done);
    void LoadScoresCenteredAroundLocalUser(Leaderboard* leaderboard, LeaderboardUserScope userScope,
                                           LeaderboardTimeScope timeScope, OnScoresLoaded done);
    void LoadScoresCenteredAroundLocalUser(LeaderboardGlobalId id, LeaderboardUserScope userScope,
                                           LeaderboardTimeScope timeScope, OnScoresLoaded done);
    void LoadMoreScores(Leaderboard* leaderboard, LeaderboardPageDirection direction, OnScoresLoaded done);
    void LoadMoreScores(LeaderboardGlobalId id, LeaderboardPageDirection direction, OnScoresLoaded done);
    void ReportScoreForLeaderboard(LeaderboardGlobalId id, int64_t score, Callback callback = {});

    /// The screen that shows a leaderboard sets this.
    std::function<void(LeaderboardGlobalId, LeaderboardTimeScope)> onShowLeaderboard;

    std::vector<ServiceAchievement> inProgressAchievements;
    std::vector<ServiceAchievementDescription> achievementDescriptions;

private:
    /// Starts the board over at its first page, in the scopes given, and loads it.
    void LoadFirstPage(Leaderboard* leaderboard, LeaderboardUserScope userScope, LeaderboardTimeScope timeScope,
                       bool isCentered, OnScoresLoaded done, std::string_view operation);
    void Load(Leaderboard* leaderboard, bool isCentered, OnScoresLoaded done, std::string_view operation);
    static void LogAnswer(std::string_view operation, const std::string& error);

    std::array<Leaderboard, static_cast<size_t>(LeaderboardGlobalId::NumLeaderboardGlobalIds)> leaderboards;
};
