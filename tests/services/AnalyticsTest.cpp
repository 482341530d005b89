/*
 * Follows analytics events from the manager that relates them to one another to the back ends that
 * record them. The manager remembers recent events, so that a revive can take over the details of
 * the death before it and a spawn nobody used can be reported as skipped. Its tests feed in events
 * by hand and read the list waiting to be sent. The back-end tests read the written files or a
 * fake service, and there order matters: the event log takes nothing until its dependency check
 * has passed.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/base/Files.h"
#include "engine/core/Application.h"
#include "platform/desktop/DesktopAnalytics.h"
#include "platform/desktop/ServiceSettings.h"
#include "services/AnalyticsEventManager.h"
#include "services/AnalyticsEvents.h"
#include "support/TestEngine.h"

namespace {

using Analytics::BoarRideEvent;
using Analytics::CCR_EarnVirtualCurrencyEvent;
using Analytics::EventType;
using Analytics::GameOverEvent;
using Analytics::IEvent;
using Analytics::PetSpawnedEvent;
using Analytics::ReviveUsedEvent;
using Analytics::RunCompletedEvent;
using Analytics::SimpleEvent;
using Analytics::SocialShareEvent;
using Analytics::Source;
using Analytics::TeleportSpawnedEvent;

// Its level name, collision and position all differ from those the revive test gives its revive,
// so each value shows which event it came from.
std::shared_ptr<GameOverEvent> JungleDeath() {
    return std::make_shared<GameOverEvent>("SceneID: Level_Jungle", Vec3(1.2f, 2, 0), CollisionFlag::Liquid,
                                           std::string("Jungle_Crocodile"), std::string("Jungle_River"));
}

// Keeps the order of sending, so a comparison checks the sequence as well as the content.
std::vector<std::string> Names(const AnalyticsEventManager& manager) {
    std::vector<std::string> names;
    for (const auto& e : manager.GetEventsToSend()) names.emplace_back(EnumName(e->Type()));
    return names;
}

// A parameter that is present without a value comes back as monostate, while one that is absent
// fails the test.
AnalyticsValue Parameter(const IEvent& e, std::string_view name) {
    for (const AnalyticsParameter& parameter : e.GetAsParametersArray()) {
        if (parameter.name == name) return parameter.value;
    }
    // The ASSERT macros return nothing and so can't be used in a function with a result; this
    // records the failure and lets it return.
    ADD_FAILURE() << "no parameter " << name;
    return {};
}

// An unreadable file reads as empty, so the searches for expected text fail in its place.
std::string ReadFile(const std::filesystem::path& path) {
    const Files::Contents contents = Files::Read(path);
    return contents ? contents.bytes : std::string();
}

}  // namespace

TEST(AnalyticsEventManagerTest, ARevivePicksUpTheDeathBeforeItUntilFiveOthersHaveCome) {
    // These counts sit on both sides of the limit: with 0 or 4 events between, the death is still
    // in reach; with 5 the revive keeps its own values.
    for (int othersBetween : {0, 4, 5}) {
        AnalyticsEventManager manager;
        manager.ProcessEvents(JungleDeath());
        for (int i = 0; i < othersBetween; ++i)
            manager.ProcessEvents(std::make_shared<SimpleEvent>(EventType::RunStarted));
        // ProcessEvents changes the revive itself, so the checks below read this same shared
        // object.
        auto revive = std::make_shared<ReviveUsedEvent>(1, "Level_Jungle", Vec3(9), CollisionFlag::None);
        manager.ProcessEvents(revive);
        const bool takesDeath = othersBetween < 5;
        SCOPED_TRACE(othersBetween);
        EXPECT_EQ(std::get<std::string>(Parameter(*revive, "level_name")),
                  takesDeath ? "SceneID: Level_Jungle" : "Level_Jungle");
        EXPECT_EQ(std::get<std::string>(Parameter(*revive, "collision_type")), takesDeath ? "Liquid" : "Destructable");
        EXPECT_EQ(std::get<std::string>(Parameter(*revive, "position")),
                  takesDeath ? "x:1.2 y:2.0 z:0.0" : "x:9.0 y:9.0 z:9.0");
    }

    // With no death to draw on, the level name falls back to an error text and the obstacle stays
    // empty. The rate is 120 bananas / 60 seconds = 2.
    AnalyticsEventManager manager;
    auto runEnd = std::make_shared<RunCompletedEvent>(120, 60.0f);
    manager.ProcessEvents(runEnd);
    EXPECT_EQ(std::get<std::string>(Parameter(*runEnd, "level_name")), "Error: Not defined");
    EXPECT_TRUE(std::holds_alternative<std::monostate>(Parameter(*runEnd, "obstacle_name")));
    EXPECT_DOUBLE_EQ(std::get<double>(Parameter(*runEnd, "bananas_per_sec")), 2);
}

TEST(AnalyticsEventManagerTest, SpawnsThatNobodyTakesBecomeSkippedEventsOnce) {
    AnalyticsEventManager manager;
    manager.ProcessEvents(std::make_shared<PetSpawnedEvent>("RideBoar"));
    // Clearing before each event leaves only what the last pass produced: the sixth event after
    // the spawn brings out the skip, placed ahead of itself.
    for (int i = 0; i < 6; ++i) {
        manager.ClearEventsToSend();
        manager.ProcessEvents(std::make_shared<SimpleEvent>(EventType::RunStarted));
    }
    EXPECT_EQ(Names(manager), (std::vector<std::string>{"PetSkipped", "RunStarted"}));
    EXPECT_EQ(std::get<std::string>(Parameter(*manager.GetEventsToSend()[0], "mount_name")), "RideBoar");

    // One ride uses up the spawn, and a second ride without a spawn does no harm. The list is
    // never cleared here, so a skip raised by any of the eight later events would be seen.
    AnalyticsEventManager ridden;
    ridden.ProcessEvents(std::make_shared<PetSpawnedEvent>("RideBoar"));
    ridden.ProcessEvents(std::make_shared<BoarRideEvent>(3.5f));
    ridden.ProcessEvents(std::make_shared<BoarRideEvent>(2.0f));
    for (int i = 0; i < 8; ++i) ridden.ProcessEvents(std::make_shared<SimpleEvent>(EventType::RunStarted));
    for (const auto& e : ridden.GetEventsToSend()) EXPECT_NE(e->Type(), EventType::PetSkipped);

    AnalyticsEventManager teleported;
    teleported.ProcessEvents(std::make_shared<TeleportSpawnedEvent>("Level_Beach"));
    // This empties only the list to be sent; the manager still remembers the spawn.
    teleported.ClearEventsToSend();
    // A game over doesn't wait for the spawn to age: the skip comes out at once, before the death.
    teleported.ProcessEvents(JungleDeath());
    EXPECT_EQ(Names(teleported), (std::vector<std::string>{"TeleportSkipped", "GameOverMeta"}));
    EXPECT_EQ(std::get<std::string>(Parameter(*teleported.GetEventsToSend()[0], "level")), "Level_Beach");
}

TEST(AnalyticsEventManagerTest, OnlyBananasAndCoinsAreCurrencies) {
    Log::Capture log;
    // The constructor itself rejects the currency, so the log capture has to exist before it. The
    // source is reported as None although Free was passed.
    const CCR_EarnVirtualCurrencyEvent heart("Heart", 3, "CompletedRun", Source::Free);
    EXPECT_TRUE(log.Contains("invalid currency"));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(Parameter(heart, "virtual_currency_name")));
    EXPECT_EQ(std::get<std::string>(Parameter(heart, "source")), "None");
    const CCR_EarnVirtualCurrencyEvent coin("Coin", 10, "DailyGiftbox", Source::Ad);
    EXPECT_EQ(std::get<int64_t>(Parameter(coin, "value")), 10);
    // The same value is 64 bits wide in the array form and 32 in the dictionary form, where it
    // stands second.
    EXPECT_EQ(std::get<int32_t>(coin.GetAsParametersDictionary()[1].value), 10);
}

TEST(AnalyticsTest, BothFilesHoldTheRunOnceTheEventLogIsReady) {
    TestEngine engine;
    engine.Spawn("PlatformServicesUpdater: {}");
    Analytics::Initialize();
    const std::filesystem::path folder = Application::dataFolder() / "Analytics";
    // The cast relies on the event log being the second back end registered.
    auto* eventLog = static_cast<EventLogAnalytics*>(Analytics::analyticsBackEnds()[1].get());

    // The check runs on a thread of its own.
    for (int tries = 0; tries < 500 && !eventLog->initialized; ++tries) {
        // Real time has to pass for that thread, at most 500 x 10 ms, or five seconds.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(eventLog->initialized);
    Analytics::Send(EventType::CollectZABULetter_Z, "distance", int64_t(42));
    Analytics::Report<SocialShareEvent>();
    Analytics::Report<RunCompletedEvent>(120, 60.0f);

    // No frame runs between sending and reading, so the lines must already be on disk.
    const std::string engineFile = ReadFile(folder / "engine.jsonl");
    const std::string logFile = ReadFile(folder / "eventlog.jsonl");
    EXPECT_NE(engineFile.find(R"("standard":"social share")"), std::string::npos) << engineFile;
    // Only the engine's file records the share, under its standard name; the run's end goes to
    // both.
    EXPECT_EQ(logFile.find("SocialShare"), std::string::npos);
    EXPECT_NE(logFile.find(R"("event":"CollectZABULetter_Z","parameters":{"distance":42})"), std::string::npos)
        << logFile;
    EXPECT_NE(logFile.find(R"("bananas":120)"), std::string::npos);
    EXPECT_NE(engineFile.find(R"("bananas":120)"), std::string::npos);
}

TEST(AnalyticsTest, TheEventLogDropsWhatComesBeforeItsCheckHasPassed) {
    // Keeps the callback instead of calling it, so the test decides when the check ends and with
    // what status.
    struct FakeLog : EventLogService {
        void CheckDependencies(std::function<void(std::string_view)> done) override { check = std::move(done); }
        void EnableCollection() override {}
        void LogEvent(std::string_view name, const AnalyticsParameters&) override { logged.emplace_back(name); }
        std::function<void(std::string_view)> check;
        std::vector<std::string> logged;
    };
    for (std::string_view status : {"available", "missing"}) {
        FakeLog service;
        EventLogAnalytics backEnd(service);
        backEnd.Initialize();
        // Sent too early, this one is dropped and not queued: after a passed check only the later
        // event is logged.
        backEnd.Send(RunCompletedEvent(10, 5.0f));
        Log::Capture log;
        service.check(status);
        backEnd.Send(RunCompletedEvent(12, 5.0f));
        EXPECT_EQ(service.logged,
                  status == "available" ? std::vector<std::string>{"RunCompleted"} : std::vector<std::string>{});
        EXPECT_EQ(log.Contains("missing"), status != "available");
    }
}

TEST(AnalyticsTest, AFileMovesAsideWhenItWouldPassItsLimit) {
    ScratchFolder folder;
    JsonLinesFile file(folder.path / "log.jsonl", 1024);
    for (int i = 0; i < 40; ++i) file.Append("RunStarted", {{"index", i}}, "event");
    EXPECT_LE(std::filesystem::file_size(file.path()), 1024u);
    // file_size throws when there is no file, so this also proves that a move took place.
    EXPECT_LE(std::filesystem::file_size(file.oldPath()), 1024u);
    // The newest line must be in the current file, not in the one moved aside.
    EXPECT_NE(ReadFile(file.path()).find(R"("index":39)"), std::string::npos);
}
