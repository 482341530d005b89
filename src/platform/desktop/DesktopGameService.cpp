/*
 * Plays the part of an online game service from local data: rivals, leaderboards and achievements
 * come from content, and the player's own progress and scores from a JSON file. Construction reads
 * both; each accepted report updates the memory and rewrites the file at once. Answers go out
 * through Answers::Later, with an empty error string for success. Leaderboard pages are built on
 * request by ranking the rivals together with the local player, which needs a finished sign-in.
 */
#include "platform/desktop/DesktopGameService.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/Node.h"
#include "platform/Answers.h"

namespace {

// LocalScore looks back over 7 days, today included, so fewer than 7 here would cut its longer
// scope short.
constexpr int kDaysKept = 8;

// The padding with zeros makes the keys sort as text in the order of the days: 09-30 comes before
// 10-01. The same format is used for storing and for looking up, so changing it would orphan the
// saved days.
std::string DayKey(const DateTime& localTime) {
    return Format("{0:0000}-{1:00}-{2:00}", localTime.year(), localTime.month(), localTime.day());
}

}  // namespace

REGISTER(GameServiceRivals);

DesktopGameService::DesktopGameService(std::filesystem::path file, const GameServiceRivals* content,
                                       std::string playerName, ServiceHealth health)
    : file(std::move(file)), health(health), local{"local-player", std::move(playerName), false} {
    // Bad content costs only the rivals: leaderboards and achievements read before the error stay
    // usable. Without content there are none of either, and reports are answered with an error.
    try {
        if (content) ReadRivals(*content);
    } catch (const std::exception& error) {
        Log::Error("game services: {0}; nobody else is on the leaderboards", error.what());
        _rivals.clear();
    }
    Load();
}

void DesktopGameService::ReadRivals(const GameServiceRivals& content) {
    // The leaderboards have to be read before the rivals, whose scores are checked against them.
    for (const Node& board : content.leaderboards.items()) leaderboards.push_back(board.text());
    for (const auto& [id, steps] : content.achievements.entries()) {
        // The id also serves as the second field, since the content gives only an id and a number
        // of steps.
        descriptions.push_back({id.text(), id.text(), steps.AsInt()});
    }
    for (const Node& rival : content.rivals.items()) {
        rival.AllowKeys("a rival", {"id", "name", "friend", "avatar", "scores"});
        Rival& added = _rivals.emplace_back();
        added.player = {rival.Require("id").text(), rival.Require("name").text(), rival["friend"].Or(false)};
        added.avatar = rival["avatar"].Or("");
        for (const auto& [board, value] : rival["scores"].entries()) {
            if (!HasLeaderboard(board.text())) board.Fail("there is no leaderboard \"{0}\"", board.text());
            added.scores[board.text()] = value.AsInt64();
        }
    }
}

// No file means a player without progress, which is no error. An unreadable file and a malformed
// one both end in the catch, where the half-read maps are emptied and the file is set aside, so
// that the next Save does not overwrite it.
void DesktopGameService::Load() {
    if (!Files::Exists(file)) return;
    const Files::Contents read = Files::Read(file, size_t(4) << 20);
    try {
        if (!read) throw std::runtime_error(read.error);
        const Json json = ParseJson(read.bytes);
        for (const auto& [id, percent] : json.at("achievements").items()) progress[id] = percent.get<double>();
        for (const auto& [id, saved] : json.at("leaderboards").items()) {
            Board& board = boards[id];
            board.allTime = saved.at("allTime").get<int64_t>();
            // Not stored in the file: a board gets into it only through a reported score, so being
            // there is proof enough.
            board.hasScore = true;
            for (const auto& [day, value] : saved.at("days").items()) board.days[day] = value.get<int64_t>();
        }
    } catch (const std::exception& error) {
        progress.clear();
        boards.clear();
        Log::Error("game services: {0} is damaged ({1}); it is kept as {2}", file.string(), error.what(),
                   Files::SetAside(file).filename().string());
    }
}

void DesktopGameService::Save() const {
    // Both objects are written even when empty, because Load treats a missing one as damage.
    Json json = {{"achievements", Json::object()}, {"leaderboards", Json::object()}};
    for (const auto& [id, percent] : progress) json["achievements"][id] = percent;
    for (const auto& [id, board] : boards) {
        Json days = Json::object();
        for (const auto& [day, value] : board.days) days[day] = value;
        json["leaderboards"][id] = {{"allTime", board.allTime}, {"days", std::move(days)}};
    }
    if (const Files::Result saved = Files::Write(file, PrintJson(json, 2)); !saved) {
        Log::Error("game services: {0}", saved.error);
    }
}

// Empty means that the service works; the callers use it both as the test and as the error to hand
// on.
std::string DesktopGameService::failure() const {
    if (health == ServiceHealth::Working) return {};
    return health == ServiceHealth::Failing ? "the game services are set to fail (services.yaml)"
                                            : "the game services are not available";
}

// Reports twice, each time from a later answer: first Authenticating, then the outcome. The player
// counts as signed in only from the second on. The answers hold this, so the service must still
// exist when they run.
void DesktopGameService::Authenticate(std::function<void(SignInStatus, const std::string&)> onStatus) {
    hasLocalPlayer = true;
    Answers::Later([this, onStatus] {
        onStatus(SignInStatus::Authenticating, {});
        Answers::Later([this, onStatus] {
            const std::string error = failure();
            isSignedIn = error.empty();
            onStatus(isSignedIn ? SignInStatus::Authenticated : SignInStatus::NotAvailable, error);
        });
    });
}

void DesktopGameService::SignOut(Done done) {
    // Takes effect at once; only the answer comes later.
    isSignedIn = false;
    Answers::Later([done] {
        if (done) done({});
    });
}

// Lists only achievements with reported or loaded progress; one never reported is absent rather
// than at 0.
std::vector<ServiceAchievement> DesktopGameService::achievements() const {
    std::vector<ServiceAchievement> all;
    for (const auto& [id, percent] : progress) all.push_back({id, percent, percent >= 100});
    return all;
}

void DesktopGameService::LoadAchievements(
    std::function<void(std::vector<ServiceAchievement>, const std::string&)> done) {
    // The list is made when the answer runs, so it includes progress reported in the meantime.
    Answers::Later(
        [this, done] { done(failure().empty() ? achievements() : std::vector<ServiceAchievement>{}, failure()); });
}

void DesktopGameService::LoadAchievementDescriptions(
    std::function<void(std::vector<ServiceAchievementDescription>, const std::string&)> done) {
    Answers::Later([this, done] {
        done(failure().empty() ? descriptions : std::vector<ServiceAchievementDescription>{}, failure());
    });
}

void DesktopGameService::ReportProgress(const std::string& achievementId, double percentComplete, Done done) {
    // The id is looked up only while the service works, so a failure of the service takes
    // precedence over an unknown achievement.
    const std::string error =
        failure().empty() &&
                !std::ranges::any_of(descriptions, [&](const auto& each) { return each.id == achievementId; })
            ? "no achievement " + achievementId
            : failure();
    if (error.empty()) {
        double& stored = progress[achievementId];
        // Progress never goes back and stays within 0 to 100: with 40 stored, a report of 25
        // leaves 40 and one of 130 gives 100.
        stored = std::clamp(std::max(stored, percentComplete), 0.0, 100.0);
        Save();
    }
    Answers::Later([done, error] {
        if (done) done(error);
    });
}

bool DesktopGameService::HasLeaderboard(const std::string& leaderboardId) const {
    return std::ranges::find(leaderboards, leaderboardId) != leaderboards.end();
}

void DesktopGameService::ReportScore(const std::string& leaderboardId, int64_t value, Done done) {
    std::string error = failure();
    if (error.empty() && !HasLeaderboard(leaderboardId)) error = "no leaderboard " + leaderboardId;
    if (error.empty()) {
        Board& board = boards[leaderboardId];
        // The first score is taken as it stands, since there is no earlier one to compare it with.
        // After that only a higher one counts: 300 followed by 250 leaves 300.
        board.allTime = board.hasScore ? std::max(board.allTime, value) : value;
        board.hasScore = true;
        // Each local day has its own best, from which LocalScore works out the shorter scopes.
        int64_t& today = board.days[DayKey(WallClock::Now())];
        today = std::max(today, value);
        while (board.days.size() > kDaysKept) board.days.erase(board.days.begin());
        Save();
    }
    Answers::Later([done, error] {
        if (done) done(error);
    });
}

// The best of the local player within the scope, or nullopt without a score in it. With 300 scored
// six days ago and 120 today, Today gives 120 and the seven-day scope 300; a day earlier, the 300
// would no longer count.
std::optional<int64_t> DesktopGameService::LocalScore(const std::string& leaderboardId, TimeScope scope) const {
    const auto found = boards.find(leaderboardId);
    if (found == boards.end() || !found->second.hasScore) return std::nullopt;
    if (scope == TimeScope::AllTime) return found->second.allTime;

    const DateTime today = WallClock::Now().date();
    const int days = scope == TimeScope::Today ? 1 : 7;
    std::optional<int64_t> best;
    for (int back = 0; back < days; ++back) {
        const auto day = found->second.days.find(DayKey(today - std::chrono::days(back)));
        if (day != found->second.days.end()) best = std::max(best.value_or(day->second), day->second);
    }
    return best;
}

// Checks the service, then the sign-in, then the leaderboard, and returns the first error with an
// otherwise empty page. The time scope affects only the local player, as a rival has a single
// score for each board.
ServiceScorePage DesktopGameService::Query(const ScoreQuery& query) const {
    ServiceScorePage page;
    page.error = failure();
    if (page.error.empty() && !isSignedIn) page.error = "nobody is signed in";
    if (page.error.empty() && !HasLeaderboard(query.leaderboardId))
        page.error = "no leaderboard " + query.leaderboardId;
    if (!page.error.empty()) return page;

    std::vector<ServiceScore> all;
    for (const Rival& rival : _rivals) {
        if (query.userScope == UserScope::FriendsOnly && !rival.player.isFriend) continue;
        const auto score = rival.scores.find(query.leaderboardId);
        if (score != rival.scores.end()) all.push_back({query.leaderboardId, rival.player, score->second});
    }
    // The local player is listed even without a score, as 0, so the list is never empty and the
    // search below finds an entry. Being added last puts them behind rivals with an equal score in
    // the stable sort.
    all.push_back({query.leaderboardId, local, LocalScore(query.leaderboardId, query.timeScope).value_or(0)});
    // Among equals the one who got there first stays ahead: the rivals.
    std::ranges::stable_sort(all, std::greater{}, &ServiceScore::value);

    const int count = std::max(query.count, 1);
    const auto localAt = std::ranges::find(all, local.id, [](const ServiceScore& each) { return each.player.id; });
    // Equal scores still get ranks of their own. The ranks must be set before the local entry is
    // copied, or the copy would lack its rank.
    for (size_t index = 0; index < all.size(); ++index) all[index].rank = static_cast<int>(index) + 1;
    page.localScore = *localAt;
    page.totalCount = static_cast<int>(all.size());

    int first = std::max(query.firstRank, 1) - 1;
    // Centring puts about half the page above the player: at index 6 of 10 with a count of 5,
    // first is 6 - 2 = 4, which shows ranks 5 to 9.
    if (query.isCenteredOnLocal) first = std::max(0, static_cast<int>(localAt - all.begin()) - count / 2);
    // Keeps the page full near the end: at index 9 of those 10, first would be 7 but is held to 5,
    // showing ranks 6 to 10. A count above the total starts at 0 and shows everyone.
    first = std::clamp(first, 0, std::max(0, page.totalCount - count));
    const int last = std::min(first + count, page.totalCount);
    page.scores.assign(all.begin() + first, all.begin() + last);
    return page;
}

void DesktopGameService::LoadScores(const ScoreQuery& query, std::function<void(ServiceScorePage)> done) {
    // The query is copied and run only when the answer is due, so scores reported until then are
    // included.
    Answers::Later([this, query, done] { done(Query(query)); });
}

void DesktopGameService::LoadAvatar(const std::string& playerId,
                                    std::function<void(std::string address, const std::string& error)> done) {
    std::string address, error = failure();
    const auto rival = std::ranges::find(_rivals, playerId, [](const Rival& each) { return each.player.id; });
    if (error.empty() && rival == _rivals.end()) error = "no player " + playerId;
    // An unknown player has already set the error, so the iterator is valid here. The search
    // covers only rivals, and one without an avatar gives an empty address and no error.
    if (error.empty()) address = rival->avatar;
    Answers::Later([done, address, error] { done(address, error); });
}
