/*
 * Stands between the game and the platform's game services: sign-in, achievements and
 * leaderboards. Most requests first pass GeneralServicesChecks(), then go to the service, whose
 * answer is logged and handed to the caller's callback; an empty error text means success. Enum
 * names double as the service's ids for achievements and leaderboards. Each leaderboard keeps its
 * scope, time span and page position between calls, so LoadMoreScores() carries on from what an
 * earlier load left there.
 */
#include "services/GameServicesFeatures.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "foundation/events/GameEvents.h"
#include "game/Game.h"
#include "platform/Platform.h"

REGISTER(GameServicesFeatures);

namespace {

GameService& service() {
    return Platform::gameService();
}

}  // namespace

void GameServicesFeatures::Initialize() {
    instance = this;
    Game::Register(this);
}

void GameServicesFeatures::SignInAtStartUp() {
    // Does nothing until Initialize() has set the instance.
    if (instance) instance->AuthenticateLocalUser();
}

void GameServicesFeatures::LogAnswer(std::string_view operation, const std::string& error) {
    if (error.empty()) {
        Log::Info("[{0}] - {1}() - Successful", className, operation);
    } else {
        Log::Warning("[{0}] - {1}() - Failed with error: {2}", className, operation, error);
    }
}

bool GameServicesFeatures::isGameServicesAvailable() const {
    return service().isAvailable();
}

bool GameServicesFeatures::isLocalUserAvailable() const {
    return service().localPlayer() != nullptr;
}

bool GameServicesFeatures::isLocalUserAuthenticated() const {
    return service().isAuthenticated();
}

bool GameServicesFeatures::isSignedIn() const {
    return isGameServicesAvailable() && isLocalUserAvailable() && isLocalUserAuthenticated();
}

const ServicePlayer* GameServicesFeatures::localUser() const {
    return service().localPlayer();
}

std::string GameServicesFeatures::localUserIdentifier() const {
    // An empty text stands for "no local player", so callers need no null test.
    return localUser() ? localUser()->id : std::string();
}

std::string GameServicesFeatures::localUserName() const {
    return localUser() ? localUser()->alias : std::string();
}

std::string GameServicesFeatures::localUserAlias() const {
    return localUserName();
}

// Tests only what the flags ask for, in order from service to user to sign-in, and logs just the
// first failure. Methods here that stop on false return without calling their callback, so a
// caller must not wait for one.
bool GameServicesFeatures::GeneralServicesChecks(bool checkServices, bool checkLocalUser,
                                                 bool checkLocalUserAuthenticated) const {
    const auto fail = [](std::string_view why) {
        Log::Warning("[{0}] - GeneralServicesChecks() - {1}", className, why);
        return false;
    };
    if (checkServices && !isGameServicesAvailable()) return fail("Game Services are not available");
    if (checkLocalUser && !isLocalUserAvailable()) return fail("Local User is null");
    if (checkLocalUserAuthenticated && !isLocalUserAuthenticated()) return fail("Local user is not authenticated");
    return true;
}

void GameServicesFeatures::AuthenticateLocalUser(Callback callback) {
    // Only the service itself is required: a user and a sign-in are what this call is meant to
    // obtain.
    if (!GeneralServicesChecks(true, false, false)) return;
    service().Authenticate([this, callback](GameService::SignInStatus status, const std::string& error) {
        if (!error.empty()) {
            return Log::Warning("[{0}] - AuthenticateLocalUser() - Failed with error: {1}", className, error);
        }
        // The sign-in is still under way, so there is no result to report yet.
        if (status == GameService::SignInStatus::Authenticating) return;
        Log::Info("[{0}] - AuthenticateLocalUser() - Successful - status: {1}", className, EnumName(status));
        // Control goes on to the next line, which returns, so a callback given to this method is
        // not called.
        if (status == GameService::SignInStatus::NotAvailable) SignOut();
        if (status != GameService::SignInStatus::Authenticated) return;
        // The callback runs before the event, and only after a successful sign-in. The event is
        // what makes FriendsManager load its scores.
        if (callback) callback(true);
        LocalUserAuthenticatedEvent{}.CallEvent();
    });
}

void GameServicesFeatures::SignOut(Callback callback) {
    if (!GeneralServicesChecks()) return;
    service().SignOut([callback](const std::string& error) {
        LogAnswer("SignOut", error);
        if (callback) callback(error.empty());
    });
}

// The argument has no name because it is not used: the callback is not called.
void GameServicesFeatures::LoadLocalUserFriends(Callback) {
    Log::Error("[{0}] - LoadLocalUserFriends() - Not supported any more?!", className);
}

// An empty result means that the checks failed, not that progress is lacking. The achievement is
// returned as a copy, so later changes in the service do not alter it.
std::optional<ServiceAchievement> GameServicesFeatures::GetAchievement(AchievementGlobalId id) const {
    if (!GeneralServicesChecks()) return std::nullopt;
    // The enumerator's name is the id that the service knows, so renaming an enumerator would
    // point to another achievement.
    const std::string name(EnumName(id));
    for (const ServiceAchievement& each : service().achievements()) {
        if (each.id == name) return each;
    }
    // One that nobody has reported yet stands at 0 %.
    return ServiceAchievement{name, 0, false};
}

bool GameServicesFeatures::IsAchievementCompleted(AchievementGlobalId id) const {
    // Not being signed in also gives false, so false does not prove that the achievement is open.
    const auto achievement = GetAchievement(id);
    return achievement && achievement->isCompleted;
}

void GameServicesFeatures::ReportProgressForAchievement(AchievementGlobalId id, double percentage, Callback callback) {
    if (!GeneralServicesChecks()) return;
    const auto achievement = GetAchievement(id);
    if (!achievement) {
        return Log::Warning("[{0}] - ReportProgressForAchievement() - Unable to find achievement ({1})", className,
                            EnumName(id));
    }
    // Progress can only rise. With 50 % stored, reports of 30 or 50 stop here without a callback,
    // and 75 is sent.
    if (percentage <= achievement->percentComplete) {
        return Log::Info(
            "[{0}] - ReportProgressForAchievement() - Aborting report progress for {1} with {2}% percentage completed, "
            "because current percentage complete is: {3}%",
            className, EnumName(id), percentage, achievement->percentComplete);
    }
    Log::Info(
        "[{0}] - ReportProgressForAchievement() - Attempting to report progress for {1} with {2}% percentage "
        "completed",
        className, EnumName(id), percentage);
    // The answer may come after this method has returned, so the lambda holds copies of what it
    // needs.
    service().ReportProgress(
        std::string(EnumName(id)), percentage, [id, percentage, callback](const std::string& error) {
            if (error.empty()) {
                Log::Info(
                    "[GameServicesFeatures] - ReportProgressForAchievement() - Successful Percentage Completed: {0} "
                    "for achievement {1}",
                    percentage, EnumName(id));
            } else {
                Log::Warning("[GameServicesFeatures] - ReportProgressForAchievement() - Failed with error: {0}", error);
            }
            if (callback) callback(error.empty());
        });
}

int GameServicesFeatures::GetNumberOfStepForCompletingAchievement(AchievementGlobalId id) const {
    // The result is -1 when the checks fail and also when no description matches; the descriptions
    // must have been loaded by LoadAchievementDescriptions() first.
    if (!GeneralServicesChecks() || !GetAchievement(id)) return -1;
    const auto found =
        std::ranges::find(achievementDescriptions, std::string(EnumName(id)), &ServiceAchievementDescription::id);
    return found == achievementDescriptions.end() ? -1 : found->numberOfSteps;
}

int GameServicesFeatures::GetCurrentNumberOfStepsForAchievement(AchievementGlobalId id) const {
    const auto achievement = GetAchievement(id);
    if (!achievement) return -1;
    const int steps = GetNumberOfStepForCompletingAchievement(id);
    // Percent becomes whole steps by rounding to the nearest. In the default rounding mode halves
    // go to the even number: 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(achievement->percentComplete / 100 * steps));
}

void GameServicesFeatures::LoadInProgressAchievements(Callback callback) {
    if (!GeneralServicesChecks()) return;
    service().LoadAchievements([this, callback](std::vector<ServiceAchievement> loaded, const std::string& error) {
        LogAnswer("LoadInProgressAchievements", error);
        // An error leaves the earlier list untouched. The list is a copy for readers of this
        // field; GetAchievement() asks the service directly.
        if (error.empty()) inProgressAchievements = std::move(loaded);
        for (const ServiceAchievement& each : inProgressAchievements) {
            Log::Info("[{0}] - achievement {1}: {2}%", className, each.id, each.percentComplete);
        }
        if (callback) callback(error.empty());
    });
}

void GameServicesFeatures::LoadAchievementDescriptions(Callback callback) {
    if (!GeneralServicesChecks()) return;
    service().LoadAchievementDescriptions(
        [this, callback](std::vector<ServiceAchievementDescription> loaded, const std::string& error) {
            LogAnswer("LoadAchievementDescriptions", error);
            // Replaces the list as a whole on success. GetNumberOfStepForCompletingAchievement()
            // searches it, so until then there are no step counts.
            if (error.empty()) achievementDescriptions = std::move(loaded);
            for (const auto& each : achievementDescriptions) {
                Log::Info("[{0}] - achievement {1}: {2} steps", className, each.id, each.numberOfSteps);
            }
            if (callback) callback(error.empty());
        });
}

void GameServicesFeatures::ShowAchievementUI(Callback callback) {
    if (!GeneralServicesChecks()) return;
    // The desktop's game services keep the achievements but have no screen of their own for them.
    Log::Warning("[{0}] - ShowAchievementUI() - Failed with error: there is no achievements screen", className);
    // Unlike a failed check, this refusal does reach the caller, as false.
    if (callback) callback(false);
}

void GameServicesFeatures::ShowAllLeaderboardsUI(LeaderboardTimeScope timeScope, Callback callback) {
    // There is no combined view: the distance leaderboard is opened in its place.
    ShowLeaderboardUI(LeaderboardGlobalId::DISTANCE, timeScope, std::move(callback));
}

void GameServicesFeatures::ShowLeaderboardUI(LeaderboardGlobalId id, LeaderboardTimeScope timeScope,
                                             Callback callback) {
    if (!GeneralServicesChecks()) return;
    // The screen is supplied from outside through this hook; an unset hook is reported to the
    // caller as false.
    if (!onShowLeaderboard) {
        Log::Warning("[{0}] - ShowLeaderboardUI() - Failed with error: there is no leaderboard screen", className);
        if (callback) callback(false);
        return;
    }
    onShowLeaderboard(id, timeScope);
    // True says that the hook was called, not that the player has finished with the screen.
    if (callback) callback(true);
}

// Returns this manager's own record for the board, not a copy. Callers that use the same id
// therefore share one page position and one set of filters. Null means that the checks failed or
// the service has no such board.
GameServicesFeatures::Leaderboard* GameServicesFeatures::GetLeaderboard(LeaderboardGlobalId id) {
    if (!GeneralServicesChecks()) return nullptr;
    const std::string name(EnumName(id));
    if (!service().HasLeaderboard(name)) return nullptr;
    Leaderboard& leaderboard = leaderboards.at(static_cast<size_t>(id));
    // The id is filled in here, before any load, because Load() uses it to name the board in its
    // query.
    leaderboard.id = name;
    return &leaderboard;
}

// The pointer is overwritten in either case and is null when the result is false.
bool GameServicesFeatures::TryGetLeaderboard(LeaderboardGlobalId id, Leaderboard*& leaderboard) {
    leaderboard = GetLeaderboard(id);
    return leaderboard != nullptr;
}

void GameServicesFeatures::Load(Leaderboard* leaderboard, bool isCentered, OnScoresLoaded done,
                                std::string_view operation) {
    // Null is what GetLeaderboard() gives on failure, so the variants that take an id can pass its
    // result on unchecked. In that case `done` is not called.
    if (!leaderboard) return;
    const GameService::ScoreQuery query{leaderboard->id,    leaderboard->userScope, leaderboard->timeScope,
                                        leaderboard->range, leaderboard->firstRank, isCentered};
    // The view may refer to text that is gone when the answer comes, so the lambda keeps a string
    // of its own.
    const std::string name(operation);
    // The board lives in the map for as long as this manager, which outlives every answer.
    service().LoadScores(query, [leaderboard, done, name](ServiceScorePage page) {
        LogAnswer(name, page.error);
        const bool success = page.error.empty();
        if (success) {
            leaderboard->totalCount = page.totalCount;
            // Stores the rank at which the page really begins. A centred load asks from rank 1 but
            // may get a page starting at 37; with a range of 25 the next page is then requested
            // from 62.
            if (!page.scores.empty()) leaderboard->firstRank = page.scores.front().rank;
        }
        // Also called on failure, with success false. The local score points into `page`, which
        // dies with this callback, so a receiver must copy what it wants to keep.
        if (done) done(page.scores, page.localScore ? &*page.localScore : nullptr, success);
    });
}

// Starts the board afresh: everything but the id is replaced, the first rank goes back to 1 and
// the total to 0. This drops the position that paging had reached, which would be wrong for the
// new filters.
void GameServicesFeatures::LoadFirstPage(Leaderboard* leaderboard, LeaderboardUserScope userScope,
                                         LeaderboardTimeScope timeScope, bool isCentered, OnScoresLoaded done,
                                         std::string_view operation) {
    if (!leaderboard) return;
    *leaderboard = {leaderboard->id, userScope, timeScope, MAX_RESULTS_PER_LEADERBOARD_PAGE, 1, 0};
    Load(leaderboard, isCentered, std::move(done), operation);
}

void GameServicesFeatures::LoadTopScores(Leaderboard* leaderboard, LeaderboardUserScope userScope,
                                         LeaderboardTimeScope timeScope, OnScoresLoaded done) {
    // Not centred, so the page starts at rank 1.
    LoadFirstPage(leaderboard, userScope, timeScope, false, std::move(done), "LoadTopScores");
}

void GameServicesFeatures::LoadTopScores(LeaderboardGlobalId id, LeaderboardUserScope userScope,
                                         LeaderboardTimeScope timeScope, OnScoresLoaded done) {
    LoadTopScores(GetLeaderboard(id), userScope, timeScope, std::move(done));
}

void GameServicesFeatures::LoadScoresCenteredAroundLocalUser(Leaderboard* leaderboard, LeaderboardUserScope userScope,
                                                             LeaderboardTimeScope timeScope, OnScoresLoaded done) {
    // Centred: the service picks the page around the player, and Load() learns the real first rank
    // from the answer.
    LoadFirstPage(leaderboard, userScope, timeScope, true, std::move(done), "LoadScoresCenteredAroundLocalUser");
}

void GameServicesFeatures::LoadScoresCenteredAroundLocalUser(LeaderboardGlobalId id, LeaderboardUserScope userScope,
                                                             LeaderboardTimeScope timeScope, OnScoresLoaded done) {
    LoadScoresCenteredAroundLocalUser(GetLeaderboard(id), userScope, timeScope, std::move(done));
}

// Keeps the user scope and time span of the last first-page load, so one of those must come before
// it.
void GameServicesFeatures::LoadMoreScores(Leaderboard* leaderboard, LeaderboardPageDirection direction,
                                          OnScoresLoaded done) {
    if (!leaderboard) return;
    if (direction == LeaderboardPageDirection::Next) {
        // A first rank of 1 with a range of 25 becomes 26, the first rank not yet covered.
        leaderboard->firstRank += leaderboard->range;
    } else if (direction == LeaderboardPageDirection::Previous) {
        // Ranks start at 1, so a step back from 11 by 25 gives 1 rather than -14.
        leaderboard->firstRank = std::max(1, leaderboard->firstRank - leaderboard->range);
    } else {
        // Any other direction loads nothing, and `done` is not called.
        return;
    }
    // Not centred, since the rank computed above decides where the page starts.
    Load(leaderboard, false, std::move(done), "LoadMoreScores");
}

void GameServicesFeatures::LoadMoreScores(LeaderboardGlobalId id, LeaderboardPageDirection direction,
                                          OnScoresLoaded done) {
    LoadMoreScores(GetLeaderboard(id), direction, std::move(done));
}

void GameServicesFeatures::ReportScoreForLeaderboard(LeaderboardGlobalId id, int64_t score, Callback callback) {
    // Used only as a test that the user is signed in and the board exists; if not, nothing is sent
    // and the callback is not called.
    if (!GetLeaderboard(id)) return;
    service().ReportScore(std::string(EnumName(id)), score, [callback](const std::string& error) {
        LogAnswer("ReportScoreForLeaderboard", error);
        if (callback) callback(error.empty());
    });
}
