/*
 * Drives the managers of the boot scene through pausing, restarting, dying, touch input, the
 * bookkeeping of a run and the boot itself. Most tests use a fixture with the UI off, which
 * reaches the managers through the static members of Game and moves time on by frames or seconds
 * of the test engine. Small listeners count events, because much of what is checked is that
 * something happens exactly once. The boot tests at the end build their own engine instead, point
 * the worlds at showcase scenes before the boot is spawned, and wait for the game to be
 * initialised.
 */
#include "data/GameDataId.h"
#include "data/GameDataTransaction.h"
#include "data/save/SaveDataSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Preferences.h"
#include "engine/input/Input.h"
#include "foundation/events/GameEvents.h"
#include "foundation/events/RunEvents.h"
#include "game/Game.h"
#include "game/GameConfig.h"
#include "game/GameInfo.h"
#include "game/GameInputManager.h"
#include "game/ReviveManager.h"
#include "game/SceneManager.h"
#include "game/camera/VirtualCameraManager.h"
#include "game/dev/JavaNativePlugin.h"
#include "support/TestEngine.h"

/// A service that exists in the code and is not placed under the Game object.
class UnplacedManager : public Manager {
    void Initialize() override {}
};

namespace {

// Counts restarts as they are announced. The registration is a member, so it lives exactly as long
// as the object whose address it was given.
struct RestartEvents : Referent {
    RestartEvents() : registration(GameRestartEvent::Register<&RestartEvents::On>(this)) {}
    void On(const GameRestartEvent&) { ++count; }
    Tavrin::EventRegistration registration;
    int count = 0;
};

// Keeps the flag of each event in order rather than a count, so that a repeated pause can be told
// from a pause and a resume.
struct PauseEvents : Referent {
    PauseEvents() : registration(GamePausedEvent::Register<&PauseEvents::On>(this)) {}
    void On(const GamePausedEvent& event) { seen.push_back(event.isPaused); }
    Tavrin::EventRegistration registration;
    std::vector<bool> seen;
};

/// The boot scene's managers, without a window, a screen or a world: the UI is off, so the boot never loads one.
class GameShell : public testing::Test {
protected:
    GameShell() {
        engine.Spawn("{use: boot, with: {UI: {active: false}}}");
        // As if the Jungle were loaded, so that a restart readies it in place.
        Game::scene->currentSceneId = SceneId::Level_Jungle;
    }

    /// Without hearts, and without a free offer, a death ends the run.
    static void SpendAllHearts() {
        // A transaction adds to the balance, so taking away the whole balance leaves zero; with no
        // hearts there is nothing to book.
        const int hearts = Game::save->GetDataById(GameDataId::kHeart);
        if (hearts > 0) Game::save->AddTransaction(GameDataTransaction(GameDataId::kHeart, -hearts));
    }

    TestEngine engine;
};

TEST_F(GameShell, StartsRunningInAdventureWithEveryManagerFiledByType) {
    EXPECT_EQ(Game::state, GameStateId::Playing);
    EXPECT_EQ(Game::activeGameMode, GameMode::Adventure);
    // The game is not yet initialised here: with the UI off no world is loaded, and the boot tests
    // below see the flag turn true only with one.
    EXPECT_FALSE(Game::isPaused() || Game::isGameModeChampion() || Game::isRestarting || Game::isInitialized);
    EXPECT_TRUE(Game::info && Game::scene && Game::audio && Game::objectives && Game::missions && Game::revive);

    // Asking for a manager that was not placed gives null and logs an error, which the next line
    // expects.
    EXPECT_EQ(Game::GetManager<UnplacedManager>(), nullptr);
    EXPECT_TRUE(engine.TakeError("manager not found (UnplacedManager)"));
}

TEST_F(GameShell, TheMemoryProbeLogsTheMachinesFiguresAtStartAndAnswersInBytes) {
    engine.Frames(2);
    const JavaNativePlugin& probe = JavaNativePlugin::instance();
    EXPECT_TRUE(probe.isInitialized());
    EXPECT_TRUE(engine.log.Contains("Available memory: "));
    const int64_t total = probe.GetTotalMemory(), available = probe.GetAvailableMemory();
    // 64 MiB in bytes, which also catches a wrong unit: 16 GiB is 17179869184 bytes but only
    // 16777216 KiB, and that would fall below the limit.
    EXPECT_GT(total, int64_t{64} << 20);
    EXPECT_GT(available, 0);
    EXPECT_LE(available, total);
}

TEST_F(GameShell, PausingStopsTimeAndTouchesAndSaysSoEachTime) {
    PauseEvents events;
    Game::SetPaused(true);
    // Pausing twice is deliberate: the state stays the same, yet the event is raised again, hence
    // two trues in the list below.
    Game::SetPaused(true);
    EXPECT_TRUE(Game::isPaused());
    EXPECT_EQ(Time::scale(), 0);
    EXPECT_FALSE(Game::GetManager<GameInputManager>()->enabled());

    Game::SetPaused(false);
    EXPECT_EQ(Time::scale(), 1);
    EXPECT_TRUE(Game::GetManager<GameInputManager>()->enabled());
    EXPECT_EQ(events.seen, (std::vector{true, true, false}));
}

TEST_F(GameShell, ARestartUnpausesAndClearsTheRunOnceHoweverOftenItIsAsked) {
    RestartEvents restarts;
    Game::info->bananasCollected = 12;
    Game::info->isRunActive = true;
    Game::SetPaused(true);

    Game::Restart(true);
    // Comes while the first restart is still under way and must be swallowed, or the count below
    // would be 2.
    Game::Restart(true);
    EXPECT_TRUE(engine.RunUntil([] { return !Game::isRestarting; }, 2));
    EXPECT_EQ(restarts.count, 1);
    EXPECT_FALSE(Game::isPaused());
    EXPECT_FALSE(Game::info->isRunActive);
    EXPECT_EQ(Game::info->bananasCollected, 0);
    EXPECT_EQ(Game::info->distanceTraveledTotal(), 0);
}

TEST_F(GameShell, ADeathWithNoReviveBanksTheRunOnceAfterThreeSeconds) {
    Game::info->isRunActive = true;
    Game::info->bananasCollected = 7;
    SpendAllHearts();
    const int before = Game::save->GetDataById(GameDataId::kBanana);

    Game::revive->StartReviveSequence();
    // A second request during the same death must not start a second countdown, which would bank
    // the bananas twice.
    Game::revive->StartReviveSequence();
    EXPECT_TRUE(Game::revive->isReviving());
    // The two waits bracket the three seconds: nothing is banked at 2.9, and all of it by 3.1.
    engine.Seconds(2.9f);
    EXPECT_EQ(Game::save->GetDataById(GameDataId::kBanana), before);
    engine.Seconds(0.2f);
    EXPECT_FALSE(Game::revive->isReviving());
    EXPECT_FALSE(Game::info->isRunActive);
    EXPECT_EQ(Game::save->GetDataById(GameDataId::kBanana), before + 7);

    // Longer than a whole countdown, so a second one left running would show as 14 bananas instead
    // of 7.
    engine.Seconds(4);
    EXPECT_EQ(Game::save->GetDataById(GameDataId::kBanana), before + 7);
}

TEST_F(GameShell, ARestartDuringADeathAbandonsItAndBanksNothing) {
    Game::info->isRunActive = true;
    Game::info->bananasCollected = 7;
    SpendAllHearts();
    const int before = Game::save->GetDataById(GameDataId::kBanana);

    Game::revive->StartReviveSequence();
    // One second into the three, so the banking is still pending when the restart comes.
    engine.Seconds(1);
    Game::Restart(true);
    EXPECT_TRUE(engine.RunUntil([] { return !Game::isRestarting; }, 2));
    EXPECT_FALSE(Game::revive->isReviving());
    // Outlasts what was left of the countdown; had the restart not dropped it, the 7 bananas would
    // arrive now.
    engine.Seconds(4);
    EXPECT_EQ(Game::save->GetDataById(GameDataId::kBanana), before);
}

}  // namespace

namespace {

/// Where no screen edge is near.
constexpr Vec2 kMiddle{400, 300};

TEST_F(GameShell, ATapPressesForOneStepAndTheLiftReleases) {
    Input::Press(0, kMiddle);
    engine.Frames(1);
    EXPECT_TRUE(Game::input->Pressed() && Game::input->Down());
    // Pressed holds for the one frame of the touch, Down for as long as the finger stays.
    engine.Frames(1);
    EXPECT_FALSE(Game::input->Pressed());
    EXPECT_TRUE(Game::input->Down());

    Input::Release(0, kMiddle);
    engine.Frames(2);
    EXPECT_TRUE(Game::input->Up());
    EXPECT_FALSE(Game::input->Down());

    // The border is no place to press.
    Input::Press(1, {5, 300});
    engine.Frames(1);
    EXPECT_FALSE(Game::input->Pressed());
    // The ignored touch changes nothing, so the flags left by the earlier lift still stand.
    EXPECT_TRUE(Game::input->Up() && Game::input->Released());
}

TEST_F(GameShell, AFastEnoughMoveThatIsMostlyOneWayIsASwipe) {
    struct Case {
        Vec2 move;
        GameInput::Flag swipe;
    };
    // A move needs both length and a clear direction: 20 by 5 is a swipe, 20 by 15 is too slanted,
    // and 5 alone is too short. Down is negative y.
    for (const auto& [move, swipe] : {Case{{20, 5}, GameInput::Flag::SwipeRight}, Case{{20, 15}, GameInput::Flag::None},
                                      Case{{3, -20}, GameInput::Flag::SwipeDown}, Case{{0, -5}, GameInput::Flag::None},
                                      Case{{-20, 0}, GameInput::Flag::None}}) {
        Input::Press(0, kMiddle);
        engine.Frames(2);
        Input::Move(0, kMiddle + move);
        engine.Frames(1);
        // Only right and down are kept by the mask, so the case that moves 20 to the left expects
        // None in the sense of neither of these two.
        const GameInput::Flag seen = Game::input->flags & (GameInput::Flag::SwipeRight | GameInput::Flag::SwipeDown);
        EXPECT_EQ(seen, swipe) << move.x << ", " << move.y;

        // One swipe a press: what follows is neither a swipe nor a delayed press.
        Input::Move(0, kMiddle + move + Vec2(0, -30));
        engine.Frames(1);
        // After a move that was no swipe, the 30 downwards may rightly be the first swipe of this
        // press, so nothing is expected of it.
        if (swipe != GameInput::Flag::None) {
            EXPECT_FALSE(Game::input->SwipeDown() || Game::input->PressedDelayed());
        }
        // Lifts the finger and lets two frames pass, so that the next case starts with a new
        // press.
        Input::Release(0, kMiddle);
        engine.Frames(2);
    }
}

}  // namespace

namespace {

// Counts events of type E for as long as it lives. It sees only what is raised after its
// construction, so it is created before the step under test.
template <class E>
struct Counted : Referent {
    // The word template is required because Register is a member template of a dependent type;
    // without it the angle bracket would be parsed as less-than.
    Counted() : registration(E::template Register<&Counted::On>(this)) {}
    void On(const E&) { ++count; }
    Tavrin::EventRegistration registration;
    int count = 0;
};

TEST_F(GameShell, TheDashMeterFillsWithinItsToleranceAndSaysSoOnce) {
    GameInfo& info = *Game::info;
    Counted<PlayerDashMeterFilledEvent> filled;
    Game::config->dashMeterFillBananaAmount = 10;
    // Three bananas of the ten that fill the meter make 0.3.
    info.AddBananaPickups(3, true, false);
    EXPECT_NEAR(info.dashMeter, 0.3f, 0.001f);

    info.dashMeter = 0;
    // Just short of 1, yet within the tolerance, so it already counts as full and raises the
    // event. The further AddDash(1) finds the meter full and raises none, which leaves the count
    // at 1.
    info.AddDash(0.9999f);
    EXPECT_TRUE(info.canDash());
    info.AddDash(1);
    EXPECT_EQ(filled.count, 1);
    EXPECT_TRUE(info.isDashMeterFilledAtleaseOnce);

    info.ConsumeDash();
    EXPECT_EQ(info.dashMeter, 0);
    EXPECT_TRUE(info.isDashUsedInCurrentLevel);
    // A negative amount cannot take the meter below empty.
    info.AddDash(-3);
    EXPECT_EQ(info.dashMeter, 0);
}

TEST_F(GameShell, DistanceShowsInHalfUnitsAndBeatsTheRecordOnce) {
    GameInfo& info = *Game::info;
    Counted<PlayerBeatDistanceRecordEvent> records;
    // The total is half the raw distance, rounded down: 199.875 gives 99.9375 and shows 99, and
    // the missing 0.125 makes it 200 and shows 100. Both numbers are exact in binary, so the edge
    // is hit without rounding error.
    info.AddDistanceTraveled(199.875f);
    EXPECT_EQ(info.distanceTraveledTotal(), 99);
    info.AddDistanceTraveled(0.125f);
    EXPECT_EQ(info.distanceTraveledTotal(), 100);
    EXPECT_EQ(info.GetTotalDistanceForLevel(SceneId::Level_Jungle), 100);
    EXPECT_EQ(records.count, 0);  // Before a run starts, no record can be beaten.

    // The record is held in raw units, not in the halved ones that are shown: a run of 300 only
    // equals it, and 302 beats it.
    Game::save->data.longestDistanceTraveledReal = 300;
    // Starting a run marks it active and sets the distance back to zero, so the 200 from above
    // does not count towards the record.
    PlayerStartRunEvent{}.CallEvent();
    EXPECT_TRUE(info.isRunActive);
    EXPECT_EQ(info.distanceTraveledTotal(), 0);
    info.AddDistanceTraveled(300);
    EXPECT_EQ(records.count, 0);
    info.AddDistanceTraveled(2);
    // Still beyond the record, but already announced in this run.
    info.AddDistanceTraveled(50);
    EXPECT_EQ(records.count, 1);
    EXPECT_TRUE(info.isNewDistanceRecord);
}

TEST_F(GameShell, TheMagnetIsExtendedToTheLongerTimeAndNeverShortened) {
    GameInfo& info = *Game::info;
    info.SetActivePickupMagnet(true, 10);
    engine.Seconds(6);
    EXPECT_NEAR(info.timePickupMagnetRemaining(), 4, 0.05f);
    // Three seconds from now would end before the four still left, so the longer time stands. The
    // ten asked for next replace the four and are not added to them, or 14 would remain.
    info.SetActivePickupMagnet(true, 3);
    EXPECT_NEAR(info.timePickupMagnetRemaining(), 4, 0.05f);
    info.SetActivePickupMagnet(true, 10);
    EXPECT_NEAR(info.timePickupMagnetRemaining(), 10, 0.05f);
    engine.Seconds(10.1f);
    // The call that finds the time run out switches the magnet off and returns true; the next one
    // finds nothing to end.
    EXPECT_TRUE(info.UpdatePickupMagnetTimeout());
    EXPECT_FALSE(info.UpdatePickupMagnetTimeout());
    EXPECT_FALSE(info.pickupMagnetActive);
}

TEST_F(GameShell, AWaterBounceIsOncePerWorldAndNoneInWorldsWithoutRows) {
    GameInfo& info = *Game::info;
    info.SetupPowerupWaterBounce(1);
    // Refused here, and the refusal uses nothing up: the loop below still gets its bounce in each
    // of the five worlds.
    EXPECT_FALSE(info.TryConsumeWaterBounce(SceneId::Level_Underwater));
    EXPECT_FALSE(info.TryConsumeWaterBounce(SceneId::Level_Treetops));
    for (const SceneId world : {SceneId::Level_Jungle, SceneId::Level_Beach, SceneId::Level_Underground,
                                SceneId::Level_Snow, SceneId::Level_Australia}) {
        // Checked before each bounce, so the powerup must still be on when the fifth world comes,
        // and goes off only once all five are spent.
        EXPECT_TRUE(info.powerupWaterBounceActive);
        EXPECT_TRUE(info.TryConsumeWaterBounce(world)) << static_cast<int>(world);
        EXPECT_FALSE(info.TryConsumeWaterBounce(world)) << static_cast<int>(world);
    }
    EXPECT_FALSE(info.powerupWaterBounceActive);
}

TEST_F(GameShell, TheChampionScoreCountsMetresByLevelKudosAndLetters) {
    GameInfo& info = *Game::info;
    // Raw distance again: 2000 shows as 1000. The expected score takes distance, level, kudos and
    // letters together, so a change to any one of them fails here.
    info.AddDistanceTraveled(2000);
    info.zabuLevel = 3;
    info.kudosCollected = 12;
    info.SetZABULetterCollected(ZABULetter::Z);
    info.SetZABULetterCollected(ZABULetter::B);
    EXPECT_EQ(info.championScore(), 3800);
}

}  // namespace

namespace {

TEST(GameBoot, AFirstStartWarmsUpLoadsTheJungleAndSaysTheGameIsReady) {
    TestEngine engine;
    // The Jungle's own scene is the world's business; any scene shows the boot's steps.
    SceneManager::GetSceneInfo(SceneId::Level_Jungle)->scenePath = "showcase/jungle";
    // Registered before the boot is spawned, so the event cannot be missed.
    Counted<GameInitializedEvent> initialized;
    engine.Spawn("use: boot");

    // Only the loading bar shows until the Jungle is up, and its frames need not all be drawn.
    ASSERT_TRUE(engine.RunUntil([] { return Application::isLoading(); }, 0.1f));
    ASSERT_TRUE(engine.RunUntil([] { return Game::isInitialized; }, 20));
    EXPECT_FALSE(Application::isLoading());
    EXPECT_EQ(initialized.count, 1);
    EXPECT_TRUE(Game::scene->IsSceneActivated(SceneId::Level_Jungle));
    EXPECT_EQ(Game::scene->previousSceneId, SceneId::None);
    EXPECT_EQ(Preferences::GetInt("WarmedUpMaterials_ShopInJungleScene"), 2);
    EXPECT_EQ(Preferences::GetInt("WarmedUpMaterials_effects"), 1);
    EXPECT_TRUE(engine.log.Contains("Warmup materials (ShopInJungleScene)"));
    EXPECT_EQ(VirtualCameraManager::currentActive, VirtualCameraId::None);
    EXPECT_FALSE(Game::info->isRunActive);
}

}  // namespace

namespace {

TEST(GameBoot, ARestartAfterARunThatEndedInAnotherWorldBringsBackTheJungleRunningAndEmpty) {
    TestEngine engine;
    // Any scenes show the steps; the worlds' own are the worlds' business.
    SceneManager::GetSceneInfo(SceneId::Level_Jungle)->scenePath = "showcase/jungle";
    SceneManager::GetSceneInfo(SceneId::Level_Beach)->scenePath = "showcase/beach";
    engine.Spawn("use: boot");
    ASSERT_TRUE(engine.RunUntil([] { return Game::isInitialized; }, 20));

    GameInfo& info = *Game::info;
    // The run has to be active before the worlds change, as objective events are counted only
    // during one; the last check of this test shows the opposite case.
    info.isRunActive = true;
    Game::scene->LoadScene(SceneId::Level_Beach, true);
    ASSERT_TRUE(engine.RunUntil([] { return Game::scene->IsSceneActivated(SceneId::Level_Beach); }));
    using enum ObjectiveEvent;
    // One change of world counts three entries, once each: leaving the old one, entering this one
    // in particular, and entering a level at all.
    for (const ObjectiveEvent entry : {Exit_Level, Enter_Level_Beach, Enter_Level}) {
        EXPECT_EQ(info.GetObjectiveEventsThisRun(entry), 1) << EnumName(entry);
    }
    info.AddDistanceTraveled(300);

    Counted<GameRestartEvent> restarted;
    Game::SetPaused(true);
    Game::Restart(true);
    // The limit is far above that of the restart in place, because here the Jungle has to be
    // loaded again before the restart is over.
    ASSERT_TRUE(engine.RunUntil([] { return !Game::isRestarting; }, 20));
    EXPECT_TRUE(Game::scene->IsSceneActivated(SceneId::Level_Jungle));
    EXPECT_EQ(Game::scene->previousSceneId, SceneId::Level_Beach);
    EXPECT_FALSE(Game::isPaused());
    EXPECT_EQ(restarted.count, 1);
    EXPECT_FALSE(info.isRunActive);
    EXPECT_EQ(info.distanceTraveledTotal(), 0);
    EXPECT_EQ(info.GetObjectiveEventsThisRun(Enter_Level_Jungle), 0) << "no run is under way to enter it";
}

}  // namespace
