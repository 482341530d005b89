/*
 * Exercises the desktop's service settings, remote configuration, notifications, sharing and
 * links, mostly with real files in the data folder. Each test makes its TestEngine first, and
 * those with files ask for Application::dataFolder() after that. Answers from a service are
 * awaited by calling Answers::RunDue inside engine.RunUntil. A fault in a file is expected as a
 * logged error with the file's name and line, which TakeError looks for, while the values in use
 * stay as they were.
 */
#include <gtest/gtest.h>

#include "engine/base/Files.h"
#include "engine/core/Application.h"
#include "platform/Answers.h"
#include "platform/Platform.h"
#include "platform/desktop/DesktopNotifications.h"
#include "platform/desktop/DesktopRemoteConfig.h"
#include "platform/desktop/DesktopSystem.h"
#include "platform/desktop/ServiceSettings.h"
#include "services/SystemLinks.h"
#include "support/Launches.h"
#include "support/TestEngine.h"

TEST(ServiceSettingsTest, ABadFileSaysWhereAndLeavesTheDefaults) {
    TestEngine engine;
    const std::filesystem::path path = Application::dataFolder() / "services.yaml";
    ASSERT_TRUE(
        Files::Write(path, "adverts: {state: Failing, seconds: 3}\naddresses: {storePage: https://example.org}\n"));
    const ServiceSettings good = ServiceSettings::Load(path);
    EXPECT_EQ(good.adverts, ServiceHealth::Failing);
    EXPECT_EQ(good.advertSeconds, 3);
    EXPECT_EQ(good.storePage, "https://example.org");

    // The misspelt key stands on the third line, which is the line the error must name. Its 3 must
    // not end up in advertSeconds.
    ASSERT_TRUE(Files::Write(path, "adverts:\n  state: working\n  sconds: 3\n"));
    const ServiceSettings bad = ServiceSettings::Load(path);
    EXPECT_EQ(bad.advertSeconds, ServiceSettings{}.advertSeconds);
    EXPECT_TRUE(engine.TakeError("services.yaml:3"));
    EXPECT_TRUE(Files::Exists(path));  // The player's file is left as it was.

    const struct {
        std::string yaml;
        const char* where;
    } beyondRange[] = {
        {"analytics: {fileBytes: 1000000000000000}\n", "services.yaml:1"},
        {"network:\n  answerBytes: 1000000000000\n", "services.yaml:2"},
        {"gameServices: {playerName: " + std::string(100000, 'x') + "}\n", "services.yaml:1"},
    };
    // All three fields are compared for each file, so a refused value may not disturb its
    // neighbours either. The message shows only the first 40 characters, as the last file is over
    // 100000 long.
    for (const auto& [yaml, where] : beyondRange) {
        ASSERT_TRUE(Files::Write(path, yaml));
        const ServiceSettings refused = ServiceSettings::Load(path);
        EXPECT_EQ(refused.analyticsFileBytes, ServiceSettings{}.analyticsFileBytes);
        EXPECT_EQ(refused.httpAnswerBytes, ServiceSettings{}.httpAnswerBytes);
        EXPECT_EQ(refused.playerName, ServiceSettings{}.playerName);
        EXPECT_TRUE(engine.TakeError(where)) << yaml.substr(0, 40);
    }
}

TEST(DesktopRemoteConfigTest, AValueOfAnotherKindThanItsDefaultIsRefusedWithItsLineAndTheRestActivates) {
    TestEngine engine;
    const std::filesystem::path folder = Application::dataFolder();
    ASSERT_TRUE(Files::Write(folder / "RemoteConfig.yaml",
                             "askRepeatTutorial: 5\nfestivityChristmas: \"notabool\"\nminimumWait: 1.5x\n"));
    DesktopRemoteConfig config(folder, ServiceHealth::Working);
    // The defaults are set before the fetch because they tell which kind each value must be:
    // "false" refuses "notabool" and "0.5" refuses 1.5x, while "3" lets 5 through.
    config.SetDefaults({{"festivityChristmas", "false"}, {"askRepeatTutorial", "3"}, {"minimumWait", "0.5"}});
    bool fetched = false;
    // An empty error means success, so the two refused values must not make the whole fetch fail.
    config.FetchAndActivate([&](const std::string& error) { fetched = error.empty(); });
    ASSERT_TRUE(engine.RunUntil([&] {
        Answers::RunDue();
        return fetched;
    }));
    EXPECT_TRUE(engine.TakeError("RemoteConfig.yaml:2"));
    EXPECT_TRUE(engine.TakeError("RemoteConfig.yaml:3"));
    EXPECT_EQ(config.GetValue("festivityChristmas"), "false");
    EXPECT_EQ(config.GetValue("minimumWait"), "0.5");
    EXPECT_EQ(config.GetValue("askRepeatTutorial"), "5");
}

TEST(DesktopRemoteConfigTest, TheOverrideFileStandsFromTheNextStart) {
    TestEngine engine;
    const std::filesystem::path folder = Application::dataFolder();
    // 4294967298 is 2 to the 32nd plus 2. Squeezed into 32 bits it would come back as 2, so the
    // test expects the full text.
    ASSERT_TRUE(
        Files::Write(folder / "RemoteConfig.yaml", "festivityChristmas: true\naskRepeatTutorial: 4294967298\n"));
    {
        DesktopRemoteConfig config(folder, ServiceHealth::Working);
        config.SetDefaults({{"festivityChristmas", "false"}});
        // The file already says true, but until the fetch has activated it the default is what
        // counts.
        EXPECT_EQ(config.GetValue("festivityChristmas"), "false");
        bool fetched = false;
        config.FetchAndActivate([&](const std::string& error) { fetched = error.empty(); });
        ASSERT_TRUE(engine.RunUntil([&] {
            Answers::RunDue();
            return fetched;
        }));
        EXPECT_EQ(config.GetValue("festivityChristmas"), "true");
    }
    // The first config is gone by the end of its block, so this one plays the next start. It gets
    // neither defaults nor a fetch before it is asked, so its values must come from what it finds
    // in the folder.
    DesktopRemoteConfig nextStart(folder, ServiceHealth::Working);
    EXPECT_EQ(nextStart.GetValue("festivityChristmas"), "true");
    EXPECT_EQ(nextStart.GetValue("askRepeatTutorial"), "4294967298");

    // A list is no value for a key, so this fetch has to fail with a message. The wait ends only
    // on a non-empty error, and the value active before it must survive.
    ASSERT_TRUE(Files::Write(folder / "RemoteConfig.yaml", "festivityChristmas: [1, 2]\n"));
    std::string error;
    nextStart.FetchAndActivate([&](const std::string& failure) { error = failure; });
    ASSERT_TRUE(engine.RunUntil([&] {
        Answers::RunDue();
        return !error.empty();
    }));
    EXPECT_TRUE(engine.TakeError("RemoteConfig.yaml:1"));
    EXPECT_EQ(nextStart.GetValue("festivityChristmas"), "true");
}

TEST(DesktopNotificationsTest, ADueNotificationIsDeliveredOnceEvenAfterARestart) {
    TestEngine engine;
    ManualClock clock(DateTime::Utc(2026, 12, 28, 20, 0));
    const std::filesystem::path file = Application::dataFolder() / "Notifications.json";
    {
        DesktopNotifications notifications(file, ServiceHealth::Working);
        bool permitted = false;
        notifications.RequestPermission([&](auto permission, const std::string&) {
            permitted = permission == NotificationService::Permission::Authorized;
        });
        ASSERT_TRUE(engine.RunUntil([&] {
            Answers::RunDue();
            return permitted;
        }));
        notifications.Schedule({"notif-id-dailygift", "Zabu has another present!", "Claim it", 3600}, {});
        // The same id again leaves one notification pending, not two.
        notifications.Schedule({"notif-id-dailygift", "Zabu has another present!", "Claim it", 7200}, {});
        EXPECT_EQ(notifications.pending().size(), 1u);
    }
    // Three hours lead past both delays, 3600 and 7200 seconds, so a second notification kept by
    // mistake would be delivered too and counted.
    clock.Advance(std::chrono::hours(3));
    DesktopNotifications restarted(file, ServiceHealth::Working);
    int delivered = 0;
    restarted.onDelivered = [&](const NotificationService::Pending&) { ++delivered; };
    // It updates more than once, with time between, so that a notification that stayed pending
    // would raise the count above 1.
    for (int i = 0; i < 3; ++i) {
        restarted.Update();
        engine.Seconds(1.1f);
    }
    EXPECT_EQ(delivered, 1);
    // Another instance reads the same file while the restarted one still lives, so the delivery
    // must have been written down by then and not only when the object goes.
    EXPECT_TRUE(DesktopNotifications(file, ServiceHealth::Working).pending().empty());
}

TEST(DesktopSystemTest, OpensOnlyAddressesOfTheWebAndMailAsOneArgument) {
    TestEngine engine;
    DesktopSystem system(Application::dataFolder() / "Shared", ServiceHealth::Working);
    std::vector<std::vector<std::string>> launched;
    // Takes the place of the real launch, so no program starts and the exact arguments can be
    // compared.
    system.launch = [&](const std::vector<std::string>& arguments) {
        launched.push_back(arguments);
        return true;
    };
    system.OpenAddress("mailto:feedback@example.org?subject=Zorvi%202%20Feedback");
    system.OpenAddress("https://example.org/a b;rm -rf ~");
    // A program could take this for an option of its own rather than an address. It and the
    // javascript address below are dropped, which leaves two launches out of four.
    system.OpenAddress("--help");
    system.OpenAddress("javascript:alert(1)");
    ASSERT_EQ(launched.size(), 2u);
    // The space and the semicolon stay inside the one address argument; nothing splits it into
    // words or commands.
    EXPECT_EQ(launched[1], (std::vector<std::string>{"xdg-open", "https://example.org/a b;rm -rf ~"}));
    engine.log.warnings.clear();

    std::string result;
    system.Share(std::string("\xff\xd8\xff\xe0 picture"), [&](const std::string& shared) { result = shared; });
    ASSERT_TRUE(engine.RunUntil([&] {
        Answers::RunDue();
        return !result.empty();
    }));
    EXPECT_EQ(result.find("shared "), 0u);
    // The result reads "shared " and then the path. The word and its space are 7 characters, so
    // substr(7) is the file itself.
    EXPECT_TRUE(Files::Exists(result.substr(7)));
}

TEST(SystemLinksTest, LinksOnlyLogUntilTheSettingsGiveAnAddress) {
    TestEngine engine;
    // SystemLinks goes through the platform's own system object, so the addresses are recorded on
    // that one and not on a DesktopSystem made here. The cast holds only while the platform in the
    // tests is the desktop's.
    auto& system = static_cast<DesktopSystem&>(Platform::system());
    std::vector<std::string> opened;
    KeepOpenedAddresses(system, opened);
    SystemLinks::OpenStorePage();
    SystemLinks::OpenFeedbackMail("Zorvi 2 Feedback");
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(engine.log.Contains("store page: no address is set"));

    ServiceSettings settings;
    settings.feedbackMail = "feedback@example.org";
    settings.privacyPolicy = "https://example.org/privacy";
    // From here on the links use these settings, with no restart and no file read by the test.
    ServiceSettings::Override(settings);
    SystemLinks::OpenFeedbackMail("Zorvi 2 Feedback");
    SystemLinks::OpenPrivacyPolicy();
    // The subject's space becomes %20, and the empty body is still sent as a field.
    EXPECT_EQ(opened, (std::vector<std::string>{"mailto:feedback@example.org?subject=Zorvi%202%20Feedback&body=",
                                                "https://example.org/privacy"}));
}
