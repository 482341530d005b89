/*
 * Exercises the desktop game services and the player count query without a real service behind
 * them. Requests go out through GameServicesFeatures and most answers arrive by callback in later
 * frames, so the tests run the engine until a captured flag or value changes. One test builds the
 * service directly on a damaged file, and the last compares the query with and without an address.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/core/Application.h"
#include "platform/desktop/DesktopGameService.h"
#include "platform/desktop/ServiceSettings.h"
#include "services/ActivePlayersQuery.h"
#include "services/GameServicesFeatures.h"
#include "support/TestEngine.h"

namespace {

using Scope = GameService::TimeScope;
using Users = GameService::UserScope;

// Signs in during construction: authentication is only requested there, and frames have to run
// before the features report it as done.
struct SignedIn {
    SignedIn() {
        engine.Spawn("PlatformServicesUpdater: {}");
        features = &engine.Spawn<GameServicesFeatures>("GameServicesFeatures: {}");
        features->Initialize();
        features->AuthenticateLocalUser();
        EXPECT_TRUE(engine.RunUntil([&] { return features->isLocalUserAuthenticated(); }));
    }

    // Turns a callback request into a plain return value. The callback writes into locals of this
    // method, so the engine runs until it has answered before the page is handed back.
    ServiceScorePage Load(GameServicesFeatures::LeaderboardGlobalId id, Users users, Scope scope, bool centred) {
        ServiceScorePage page;
        bool done = false;
        const auto answer = [&](const std::vector<ServiceScore>& scores, const ServiceScore* local, bool success) {
            page.scores = scores;
            // The local player's score may be null; the page then keeps an empty `localScore`,
            // which the tests check before reading it.
            if (local) page.localScore = *local;
            page.error = success ? "" : "failed";
            done = true;
        };
        if (centred) {
            features->LoadScoresCenteredAroundLocalUser(id, users, scope, answer);
        } else {
            features->LoadTopScores(id, users, scope, answer);
        }
        EXPECT_FALSE(done);  // Never in the frame that asked.
        EXPECT_TRUE(engine.RunUntil([&] { return done; }));
        return page;
    }

    TestEngine engine;
    GameServicesFeatures* features = nullptr;
};

}  // namespace

// With 30 rivals ahead, an unscored player ranks 31st. That is outside the ten scores of the page,
// so the local score has to come beside the list and not from it.
TEST(GameServicesTest, RivalsStandInEveryScopeBesideTheLocalPlayer) {
    SignedIn services;
    using enum GameServicesFeatures::LeaderboardGlobalId;
    for (Scope scope : {Scope::Today, Scope::Week, Scope::AllTime}) {
        const ServiceScorePage top = services.Load(DISTANCE, Users::Global, scope, false);
        ASSERT_EQ(top.scores.size(), 10u);
        EXPECT_EQ(top.scores.front().rank, 1);
        ASSERT_TRUE(top.localScore);
        EXPECT_EQ(top.localScore->player.alias, "You");
        EXPECT_EQ(top.localScore->rank, 31);
    }
    const ServiceScorePage friends = services.Load(DISTANCE, Users::FriendsOnly, Scope::AllTime, true);
    ASSERT_EQ(friends.scores.size(), 4u);
    for (const ServiceScore& each : friends.scores) {
        // The friend flag and the range from 150 to 1500 are asked of the rivals alone.
        if (each.player.id == "local-player") continue;
        EXPECT_TRUE(each.player.isFriend);
        EXPECT_GE(each.value, 150);
        EXPECT_LE(each.value, 1500);
    }
}

// The 700 is reported without a scope and must then be found among today's scores.
TEST(GameServicesTest, AReportedScoreIsKeptAndRanked) {
    {
        SignedIn services;
        using enum GameServicesFeatures::LeaderboardGlobalId;
        bool reported = false;
        services.features->ReportScoreForLeaderboard(DISTANCE, 700, [&](bool success) { reported = success; });
        ASSERT_TRUE(services.engine.RunUntil([&] { return reported; }));
        const ServiceScorePage page = services.Load(DISTANCE, Users::FriendsOnly, Scope::Today, true);
        ASSERT_TRUE(page.localScore);
        EXPECT_EQ(page.localScore->value, 700);
        EXPECT_EQ(page.localScore->rank, 2);  // Behind Mira's 1320, ahead of Tobi's 640.

        // Paging goes on past the first ten and back.
        std::vector<ServiceScore> more;
        // The next page continues from a page already loaded, so the top ten are requested first,
        // with an empty callback because their content does not matter here.
        services.features->LoadTopScores(BANANAS, Users::Global, Scope::AllTime, {});
        // Gives the first page time to arrive; ranks 1 to 10 are then behind, and the next page
        // must open at 11.
        services.engine.Frames(2);
        services.features->LoadMoreScores(
            BANANAS, GameServicesFeatures::LeaderboardPageDirection::Next,
            [&](const std::vector<ServiceScore>& scores, const ServiceScore*, bool) { more = scores; });
        ASSERT_TRUE(services.engine.RunUntil([&] { return !more.empty(); }));
        EXPECT_EQ(more.front().rank, 11);
    }
}

// The service reads its file while it is constructed, so the error, the set-aside copy and the
// empty achievements can be checked without running a frame.
TEST(GameServicesTest, ADamagedFileIsSetAsideAndTheBoardsStartAfresh) {
    TestEngine engine;
    const std::filesystem::path file = Application::dataFolder() / "GameServices.json";
    // The object is never closed, so the text cannot be parsed as JSON.
    ASSERT_TRUE(Files::Write(file, "{\"achievements\": 3"));
    DesktopGameService service(file, nullptr, "You", ServiceHealth::Working);
    EXPECT_TRUE(engine.TakeError("is damaged"));
    EXPECT_TRUE(Files::Exists(file.string() + ".damaged"));
    EXPECT_TRUE(service.achievements().empty());
}

// The first report of 40 percent is accepted. The second brings the same 40 and is aborted, so a
// report has to exceed what the service already holds.
TEST(GameServicesTest, AnAchievementReportBelowTheServicesPercentageIsAborted) {
    SignedIn services;
    using enum AchievementGlobalId;
    bool reported = false;
    services.features->ReportProgressForAchievement(SWING_1000_VINES, 40, [&](bool success) { reported = success; });
    ASSERT_TRUE(services.engine.RunUntil([&] { return reported; }));
    // Capturing starts after the first report, so the message found must stem from the second.
    Log::Capture log;
    services.features->ReportProgressForAchievement(SWING_1000_VINES, 40);
    EXPECT_TRUE(log.Contains("Aborting report progress for SWING_1000_VINES"));

    // They keep the achievements, but have no screen for them to open in their stead.
    std::optional<bool> shown;
    // The optional tells a refusal from silence: it stays empty if the callback is not called. No
    // frame runs in between, so this answer must come within the call itself.
    services.features->ShowAchievementUI([&](bool success) { shown = success; });
    EXPECT_EQ(shown, false);
}

// An empty Uri means that no address is set; Get then still answers, in a later frame, with a body
// in the shape of the service's rows and totals.
TEST(GameServicesTest, WithNoAddressThePlayerCountIsTheRivalsAndNothingLeavesTheMachine) {
    TestEngine engine;
    engine.Spawn("PlatformServicesUpdater: {}");
    EXPECT_EQ(ActivePlayersQuery::Uri("players-now"), "");
    std::string body;
    ActivePlayersQuery::Get("players-now", [&](HttpAnswer answer) { body = answer.body; });
    ASSERT_TRUE(engine.RunUntil([&] { return !body.empty(); }));
    const Json json = ParseJson(body);
    // The count is a string in the JSON, hence "30" and not 30.
    EXPECT_EQ(json["rows"][0]["metricValues"][0]["value"], "30");
    EXPECT_EQ(json["totals"][0]["metricValues"][0]["value"], "30");

    ServiceSettings settings;
    settings.activePlayersAddress = "https://players.example.org";
    ServiceSettings::Override(settings);
    // The id is percent-encoded, space as %20 and & as %26; a bare & would end the parameter after
    // "now ".
    EXPECT_EQ(ActivePlayersQuery::Uri("now & then"), "https://players.example.org/query?id=now%20%26%20then");
}
