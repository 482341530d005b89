/*
 * Checks the event days in two ways: by walking each day's playlist through the segment templates
 * of the worlds it crosses, and by letting a bot play chosen days in the booted game. The played
 * days share a fixture that boots under a manual clock, marks earlier events and days as
 * completed, moves the clock on and returns the mission it opened. A run then steps the bot and
 * its hands from the condition given to RunUntil, until the finish, a death where the hero can be
 * hurt, or the time limit.
 */
#include "characters/hero/PlayerZabu.h"
#include "data/save/SaveDataSystem.h"
#include "dev/play/Bot.h"
#include "dev/play/Hands.h"
#include "engine/base/DateTime.h"
#include "engine/content/Content.h"
#include "engine/ui/Controls.h"
#include "foundation/ObjectiveEvent.h"
#include "foundation/events/RunEvents.h"
#include "game/Game.h"
#include "game/GameInfo.h"
#include "level/LevelFixture.h"
#include "level/generation/LevelSegment.h"
#include "level/generation/LevelSegmentLinked.h"
#include "metagame/events/EventMission.h"
#include "metagame/events/EventMissionsManager.h"
#include "metagame/missions/MissionConfig.h"
#include "metagame/missions/MissionsManager.h"
#include "support/TestEngine.h"
#include "ui/BootScreens.h"
#include "ui/framework/MenuManager.h"
#include "ui/framework/UI.h"

namespace {

constexpr int kGate = 90, kFinish = 91;

/// Where each world's templates are, by the scene that a teleport names.
constexpr std::pair<SceneId, std::string_view> kLevels[] = {
    {SceneId::Level_Jungle, "worlds/jungle/level"},
    {SceneId::Level_Underwater, "worlds/underwater/level"},
    {SceneId::Level_Beach, "worlds/beach/level"},
};

}  // namespace

/// Every event day's playlist against the templates of the worlds it crosses.
class EventPlaylists : public LevelFixture {};

TEST_F(EventPlaylists, EveryDayRunsThroughWorldsThatHaveItsSegmentsToAFinishWithTrackBeyondIt) {
    std::map<SceneId, LevelSegmentController*> levels;
    for (const auto& [sceneId, address] : kLevels) {
        // A world without templates is left out here, and the test fails for it as soon as a
        // playlist enters that world.
        if (!Content::Exists(address)) continue;
        // Doubled braces are Format's escape for single ones, so the jungle spawns from {use:
        // worlds/jungle/level, at: [-10000, -500]}.
        levels[sceneId] = &engine.Spawn<LevelSegmentController>(Format("{{use: {0}, at: [-10000, -500]}}", address));
    }
    engine.Frames(1);
    const Asset<MissionConfig> config = Content::Load<MissionConfig>("missions/config");
    int days = 0;
    for (const EventMissionsInfo& event : config->events) {
        for (const std::string& id : event.eventMissionIds) {
            const EventMission* day = config->GetEventMissionById(id);
            ASSERT_NE(day, nullptr) << id;
            ASSERT_TRUE(day->playlist) << id << " has no playlist";
            const LevelSegmentPlaylist& playlist = *day->playlist;
            // A day starts in the jungle. The world changes after the entry that teleports has
            // been looked up, so that entry must be a segment of the world it leaves.
            SceneId world = SceneId::Level_Jungle;
            int gates = 0, finishAt = -1;
            for (size_t i = 0; i < playlist.entries.size(); ++i) {
                const auto found = levels.find(world);
                ASSERT_NE(found, levels.end()) << id << " goes to " << EnumName(world) << ", which has no level";
                const LevelSegment* segment = found->second->GetLevelSegmentById(playlist.entries[i]);
                ASSERT_NE(segment, nullptr) << id << ": entry " << i << " (" << playlist.entries[i] << ") is not a "
                                            << EnumName(world) << " segment";
                if (segment->segmentId == kGate && finishAt < 0) ++gates;
                if (segment->segmentId == kFinish && finishAt < 0) finishAt = int(i);
                if (segment->conditions.teleport()) world = segment->teleportTarget;
            }
            EXPECT_GE(finishAt, 0) << id << " has no finish";
            // With 20 entries and the finish at index 17, 20 - 17 - 1 = 2 entries follow, just
            // enough; at index 18 there would be one. Without a finish the index is -1 and the sum
            // gives the whole length, so the check above is the one that reports it.
            EXPECT_GE(int(playlist.entries.size()) - finishAt - 1, 2) << id << ": too little track after the finish";
            EXPECT_LE(gates, 6) << id;
            EXPECT_EQ(playlist.totalAmountOfCheckpoints, gates) << id;
            ++days;
        }
    }
    EXPECT_EQ(days, 8 * 7);
}

/// The whole game on the morning of an event's day, played by the bot, invulnerable, from the menu to the finish.
class EventDayRun : public testing::TestWithParam<std::pair<const char*, int>> {
protected:
    EventDayRun() {
        EXPECT_TRUE(BootScreens(engine));
        Game::save->userSettings.tutorialCompleted = true;
        Game::missions->IncreaseMissionMetaData("M-00005", {.given = 1});
    }
    ~EventDayRun() override { Game::SetGameMode(GameMode::Adventure); }

    /// Starts the event, wins the days before, and opens the day asked for.
    EventMission* OpenDay(std::string_view eventId, int day) {
        EventMissionsManager& events = *Game::eventMissions;
        EventMissionsInfo* next = events.TryGetNextAvailableEvent();
        // Each event that is not the wanted one is started and has all its days completed, so that
        // the next call can offer its successor. An id that does not come up ends the loop on
        // null, and the method returns null.
        while (next && next->eventId != eventId) {
            next->StartEvent();  // Passed over, as if played long ago.
            for (int d = 0; d < EventMissionsInfo::kDays; ++d) next->SetMissionState(d, EventMissionState::Completed);
            next = events.TryGetNextAvailableEvent();
        }
        if (!next || !events.TryStartNextEvent()) return nullptr;
        EventMissionsInfo& week = *events.activeEventInfo();
        for (int d = 0; d < day; ++d) week.SetMissionState(d, EventMissionState::Completed);
        // The order matters: earlier days are won, the active mission is dropped, and then the
        // clock moves, so the start below chooses for the new time. Day indexes begin at 0: for
        // day 2, days 0 and 1 are completed and the clock goes on by 48 hours.
        events.CancelActiveEventMission();
        clock.Advance(std::chrono::duration_cast<TimeSpan>(std::chrono::hours(24 * day)));
        if (!events.TryStartNextEventMission()) return nullptr;
        return events.activeEventMission();
    }

    // Declared before the engine, so the clock is constructed first and destroyed last, and the
    // engine starts and ends within its lifetime.
    ManualClock clock{DateTime::Local(2026, 3, 23, 10), "UTC0"};
    TestEngine engine;
};

TEST_P(EventDayRun, TheBotRunsTheDaysPlaylistToItsFinish) {
    const auto [eventId, day] = GetParam();
    EventMission* mission = OpenDay(eventId, day);
    ASSERT_NE(mission, nullptr);
    ASSERT_EQ(mission->dayIndex, day);
    PlayBot bot(true);
    Hands hands;
    struct DayTrackRecorder : Component {
        void OnPlaced(LevelPlacedSegmentEvent& event) { names += event.levelSegment->name() + " "; }
        std::string names;
    };
    DayTrackRecorder& recorder = Game::instance->object().AddComponent<DayTrackRecorder>();  // Outlives the worlds.
    // Held under a name because a discarded handle would be destroyed at once, before the run
    // starts.
    [[maybe_unused]] const Tavrin::EventRegistration registration =
        LevelPlacedSegmentEvent::Register<&DayTrackRecorder::OnPlaced>(&recorder);
    const bool finished = engine.RunUntil(
        [&] {
            bot.Drive(hands);
            hands.Advance();
            return mission->hasReachedFinish;
        },
        15 * 60);
    EXPECT_TRUE(finished) << mission->missionId << " after " << (Game::info ? Game::info->distanceTraveledTotal() : 0)
                          << " m: " << recorder.names;
}

INSTANTIATE_TEST_SUITE_P(Days, EventDayRun,
                         testing::Values(std::pair{"EVENT-W1", 1}, std::pair{"EVENT-W3", 1}, std::pair{"EVENT-W5", 2},
                                         std::pair{"EVENT-W7", 4}));

/// A day that counts what the hero dashes through.
class DashingDayRun : public EventDayRun {};

// A player who keeps each full meter for the rocks on the day's track, and can be hurt, wins the day in one try: he
// smashes enough of them before the finish, without a death.
TEST_P(DashingDayRun, IsWonInOneTryByAHeroWhoSavesHisDashForTheRocks) {
    const auto [eventId, day] = GetParam();
    EventMission* mission = OpenDay(eventId, day);
    ASSERT_NE(mission, nullptr);
    PlayBot bot(false);
    bot.isSavingDash = true;
    Hands hands;
    int smashed = 0;
    struct Smashes : Referent {
        void OnProgress(const ObjectiveProgressEvent& event) {
            if (event.objectiveEvent == ObjectiveEvent::Destroy_Obstacle) *count += event.amount;
        }
        int* count;
    } smashes;
    // Set before the handler is registered, since OnProgress writes through the pointer without a
    // check.
    smashes.count = &smashed;
    [[maybe_unused]] const Tavrin::EventRegistration registration =
        ObjectiveProgressEvent::Register<&Smashes::OnProgress>(&smashes);
    // Names the segment whose span holds the hero, with the end excluded so that a joint belongs
    // to the segment after it. In one from 100 to 130, a hero at 112.5 reads "at 12.5".
    const auto where = [] {
        const PlayerZabu* hero = Game::player.get();
        std::string in = "none";
        for (const LevelSegment* segment : Game::level->segmentsActive()) {
            const float start = segment->object().position().x;
            if (hero->position().x >= start && hero->position().x < segment->GetEndPos().x)
                in = Format("{0} at {1:0.0}", segment->name(), hero->position().x - start);
        }
        return Format("{0} m, in {1}, meter {2}", Game::info->distanceTraveledTotal(), in, Game::info->dashMeter);
    };
    const bool finished = engine.RunUntil(
        [&] {
            bot.Drive(hands);
            hands.Advance();
            // A death ends the run at once, so that the position in the message below is still the
            // place where it happened.
            return mission->hasReachedFinish || bot.deaths > 0;
        },
        15 * 60);
    ASSERT_TRUE(finished) << mission->missionId << " after " << (Game::info ? Game::info->distanceTraveledTotal() : 0)
                          << " m, " << smashed << " smashed";
    EXPECT_EQ(bot.deaths, 0) << smashed << " smashed, died at " << where();
    // Reaching the finish is not yet a win: the objective's target has to be met as well.
    EXPECT_TRUE(mission->isCompleted()) << smashed << " smashed of " << mission->objective->target();
}

INSTANTIATE_TEST_SUITE_P(Days, DashingDayRun, testing::Values(std::pair{"EVENT-W2", 2}, std::pair{"EVENT-W7", 2}));
