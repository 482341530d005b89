#include "characters/hero/PlayerZabu.h"
#include "data/GameDataId.h"
#include "data/save/SaveDataSystem.h"
#include "dev/play/Bot.h"
#include "engine/base/Format.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Frame.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/Game.h"
#include "game/GameInfo.h"
#include "game/ReviveManager.h"
#include "game/SceneManager.h"
#include "level/entities/Teleport.h"
#include "level/entities/WarpGate.h"
#include "metagame/events/EventMissionsManager.h"
#include "metagame/missions/MissionConfig.h"
#include "metagame/missions/MissionsManager.h"
#include "metagame/screens/UIGameOverMissions.h"
#include "metagame/screens/pause/UIEventMissionProgress.h"
#include "metagame/screens/pause/UIMissionElementReward.h"
#include "metagame/screens/pause/UIMissionsCompleted.h"
#include "metagame/screens/pause/UIMissionsPause.h"
#include "support/TestEngine.h"
#include "ui/BootScreens.h"
#include "ui/framework/MenuManager.h"
#include "ui/framework/UI.h"
#include "ui/framework/UISpriteDatabase.h"
#include "ui/hud/UIHud.h"
#include "ui/hud/UIHudElements.h"
#include "ui/hud/UINotificationOverlay.h"
#include "ui/menus/UIMainMenu.h"

namespace {

using PageId = UIMissionsPause::PageId;

/// The whole game, booted to its main menu.
class PauseTest : public testing::Test {
protected:
    /// With more mission sets than the game's own, such as an event.
    explicit PauseTest(const char* missionSets = nullptr) {
        if (missionSets) {
            Content::AddDocument("missions/extra", missionSets);
            Content::AddDocument("missions/config",
                                 "MissionConfig: {sets: [./statistics, ./achievements, ./first-steps, ./extra]}");
        }
        EXPECT_TRUE(BootScreens(engine));
        engine.Seconds(3);
        pause = UI::pause;
        mainMenu = UI::GetPanel<UIMainMenu>();
        // A fresh save asks the age first.
        if (!UI::menu->IsActive(mainMenu)) UI::menu->GoTo(mainMenu, true, true);
        engine.Seconds(1);
    }
    ~PauseTest() override {}

    void StartRunAndPause() {
        Game::info->isRunStart = true;
        engine.Seconds(3);
        ASSERT_TRUE(Game::player && Game::player->isPlaying());
        UI::hud->OnInputAction(InputAction::Generic_Back);
        engine.Seconds(1);
        ASSERT_TRUE(pause->isVisible);
    }

    /// The rows show the active missions, in their order.
    void ExpectRowsShowActiveMissions() const {
        const std::span<Mission* const> missions = Game::missions->activeMissions();
        const std::span<const Ref<UIMissionElement>> rows = pause->missionList()->elements();
        ASSERT_GE(rows.size(), missions.size());
        for (size_t i = 0; i < missions.size(); ++i) {
            EXPECT_EQ(rows[i]->mission(), missions[i]) << "row " << i;
            EXPECT_FALSE(rows[i]->isSkipButtonVisible()) << "only the game-over screen skips; row " << i;
        }
    }

    TestEngine engine;
    UIMissionsPause* pause = nullptr;
    UIMainMenu* mainMenu = nullptr;
};

TEST_F(PauseTest, TheMainMenusMissionsButtonShowsTheMissionsAndBackReturns) {
    ASSERT_NE(pause, nullptr);
    ASSERT_NE(mainMenu, nullptr);
    EXPECT_FALSE(engine.log.Contains("panel not found (UIMissionsPause)"));
    ASSERT_TRUE(mainMenu->isActiveScreen());
    mainMenu->object().FindDescendant("Missions")->GetComponent<Button>()->Click();
    engine.Seconds(1);
    ASSERT_TRUE(pause->isActiveScreen());
    EXPECT_TRUE(pause->isShowingMainMenu());
    EXPECT_EQ(pause->currentPage(), PageId::Missions);
    EXPECT_TRUE(pause->GetPage(PageId::Missions)->isVisible);
    EXPECT_FALSE(pause->GetPage(PageId::Completed)->isVisible);
    ExpectRowsShowActiveMissions();
    EXPECT_FALSE(Game::isPaused()) << "the menu's missions do not pause anything";

    // Without champion runs unlocked the switch changes nothing.
    pause->OnInputAction(InputAction::Generic_Cancel);
    EXPECT_EQ(Game::activeGameMode, GameMode::Adventure);

    pause->OnInputAction(InputAction::Generic_Back);
    engine.Seconds(1);
    EXPECT_TRUE(mainMenu->isActiveScreen());
    EXPECT_FALSE(pause->isVisible);
}

// Each row shows what it pays: the amount of a fixed reward or of kudos, none for a capsule, and the shop key as the
// shop, not as the stand-in icon of an id without one.
// On the pause screen the keys go round the buttons a player can see. The developers' spot on the title plate, which
// lifts the hero high up, is drawn see-through: so the ring never goes there, and Return cannot press it.
TEST_F(PauseTest, TheKeysGoRoundThePauseScreensButtonsButNeverTheDevelopersSpotOnItsTitle) {
    Game::save->userSettings.tutorialCompleted = true;
    StartRunAndPause();
    Object& ring = *UI::menu->object().Find("KeyFocus/Ring");
    const Vec2 title = Frame::Of(*pause->object().Find("Header/ResetHeight")).screenRect().center();
    const Vec2 resume = Frame::Of(*pause->object().Find("PauseButtons/Resume")).screenRect().center();
    bool resumeRinged = false;
    for (int i = 0; i < 8; ++i) {
        Input::Tap(Key::Next);
        engine.Frames(3);
        ASSERT_TRUE(ring.activeSelf());
        EXPECT_FALSE(Frame::Of(ring).screenRect().Contains(title)) << "after Tab " << i + 1;
        resumeRinged |= Frame::Of(ring).screenRect().Contains(resume);
    }
    EXPECT_TRUE(resumeRinged) << "Tab goes round to Resume";
    Input::Tap(Key::Up);  // As far up as the ring goes.
    engine.Frames(3);
    Input::Tap(Key::Up);
    engine.Frames(3);
    EXPECT_FALSE(Frame::Of(ring).screenRect().Contains(title));
}

// The first key rings the pause's main action, the largest button: Return, Return goes on with the run rather than
// leaving it by Home.
TEST_F(PauseTest, ReturnTwiceOnThePauseGoesOnWithTheRun) {
    Game::save->userSettings.tutorialCompleted = true;
    StartRunAndPause();
    Object& ring = *UI::menu->object().Find("KeyFocus/Ring");
    const Vec2 resume = Frame::Of(*pause->object().Find("PauseButtons/Resume")).screenRect().center();
    Input::Tap(Key::Submit);
    engine.Frames(3);
    ASSERT_TRUE(ring.activeSelf());
    EXPECT_TRUE(Frame::Of(ring).screenRect().Contains(resume)) << "the first key rings Resume";
    Input::Tap(Key::Submit);
    engine.Seconds(5);
    EXPECT_FALSE(pause->isVisible);
    EXPECT_FALSE(Game::isPaused());
    EXPECT_FALSE(Game::isRestarting);
}

TEST_F(PauseTest, EachRowShowsWhatItsMissionPays) {
    const auto amountOf = [this](size_t row) {
        return pause->missionList()->elements()[row]->object().FindDescendant("Amount")->GetComponent<Label>()->text();
    };
    mainMenu->object().FindDescendant("Missions")->GetComponent<Button>()->Click();
    engine.Seconds(1);
    ASSERT_TRUE(pause->isActiveScreen());
    EXPECT_EQ(amountOf(0), "X100") << "M-00001 pays 100 bananas";
    EXPECT_EQ(amountOf(1), "X3") << "M-00002 pays bronze kudos";
    EXPECT_EQ(amountOf(2), "") << "M-00003 pays a capsule";

    pause->OnInputAction(InputAction::Generic_Back);
    engine.Seconds(1);
    Mission* key = Game::missions->NextMission(Game::missions->activeMissions()[0], MissionProgressType::Complete);
    ASSERT_EQ(key->missionId, "M-00004");
    mainMenu->object().FindDescendant("Missions")->GetComponent<Button>()->Click();
    engine.Seconds(1);
    const Image* icon = pause->missionList()->elements()[0]->object().FindDescendant("Icon")->GetComponent<Image>();
    EXPECT_EQ(icon->sprite, UI::spriteDatabase()->GetSprite(GameDataId::kShopKey));
    EXPECT_NE(icon->sprite, UI::spriteDatabase()->GetSprite(GameDataId::kBanana));
    EXPECT_EQ(amountOf(0), "");
}

TEST_F(PauseTest, PausingARunShowsItsMissionsAndResumingCountsDownBeforeItGoesOn) {
    StartRunAndPause();
    EXPECT_TRUE(pause->isShowingPause());
    EXPECT_TRUE(Game::isPaused());
    EXPECT_EQ(pause->currentPage(), PageId::Missions);
    ExpectRowsShowActiveMissions();

    const float x = Game::player->position().x;
    engine.Seconds(1);
    EXPECT_FLOAT_EQ(Game::player->position().x, x) << "the run stands still while paused";

    pause->OnInputAction(InputAction::Generic_Back);
    engine.Frames(2);
    UICountdown* countdown = UI::GetPanel<UICountdown>();
    ASSERT_NE(countdown, nullptr);
    EXPECT_TRUE(countdown->isVisible);
    EXPECT_TRUE(Game::isPaused()) << "the countdown runs first";
    EXPECT_TRUE(engine.RunUntil([] { return !Game::isPaused(); }, 5));
    engine.Seconds(1);
    EXPECT_GT(Game::player->position().x, x) << "the run goes on";
    EXPECT_FALSE(pause->isVisible);
}

TEST_F(PauseTest, PausingAgainDuringTheCountdownStaysPaused) {
    StartRunAndPause();
    pause->OnInputAction(InputAction::Generic_Back);
    engine.Seconds(0.7f);
    UICountdown* countdown = UI::GetPanel<UICountdown>();
    ASSERT_TRUE(countdown && countdown->isVisible) << "counting";
    UI::hud->OnInputAction(InputAction::Generic_Back);
    engine.Seconds(1);
    EXPECT_TRUE(pause->isVisible);
    EXPECT_FALSE(countdown->isVisible);
    const float x = Game::player->position().x;
    engine.Seconds(3);
    EXPECT_TRUE(Game::isPaused()) << "the count that was cut short resumes nothing";
    EXPECT_FLOAT_EQ(Game::player->position().x, x);
}

TEST_F(PauseTest, ASecondPauseShowsItsPageAgain) {
    StartRunAndPause();
    UIPanel* page = pause->GetPage(PageId::Missions);
    ASSERT_NE(page, nullptr);
    // A page that was hidden while the screen was away, with the same page due, is shown and filled afresh.
    page->Hide(true);
    pause->OnInputAction(InputAction::Generic_Back);
    engine.Seconds(3);
    UI::hud->OnInputAction(InputAction::Generic_Back);
    engine.Seconds(1);
    ASSERT_TRUE(pause->isVisible);
    EXPECT_TRUE(page->isVisible);
}

// Between runs the bar stands where the mission does. In a pause it stands where the run began, and a second fill
// behind it shows where it stands with the run under way.
TEST_F(PauseTest, AMissionOverRunsReadsWhereItStandsInTheMenuAndWhereTheRunBeganInAPause) {
    const auto rowOf = [this](const Mission* mission) -> const UIMissionElement* {
        for (const Ref<UIMissionElement>& row : pause->missionList()->elements()) {
            if (row->mission() == mission) return row.get();
        }
        return nullptr;
    };
    const std::span<Mission* const> missions = Game::missions->activeMissions();
    const auto overRuns = std::ranges::find_if(
        missions, [](const Mission* each) { return each->multiRun() && each->objective->target() >= 4; });
    ASSERT_NE(overRuns, missions.end());
    Mission& mission = **overRuns;
    const float target = float(mission.objective->target());

    // A run that began at 2 and ended at 3 from the target, as a game over leaves it.
    mission.objective->ProgressObjective(mission.objective->progressEvent, 2);
    mission.preRunProgress = mission.progress();
    mission.objective->ProgressObjective(mission.objective->progressEvent, int(target) - 5);
    ASSERT_EQ(mission.progress(), int(target) - 3);

    mainMenu->OnInputAction(InputAction::MainMenu_Missions);
    engine.Seconds(1);
    ASSERT_TRUE(pause->isShowingMainMenu());
    ASSERT_NE(rowOf(&mission), nullptr);
    EXPECT_FLOAT_EQ(rowOf(&mission)->progressFill(), (target - 3) / target) << "the run ended is counted";
    EXPECT_FLOAT_EQ(rowOf(&mission)->progressFillCurrentRun(), (target - 3) / target);
    pause->OnInputAction(InputAction::Generic_Back);
    engine.Seconds(1);

    // In the next run the main fill stands where that run began, the second where it stands now.
    // (The first run is the tutorial, which counts for nothing: the run's share is set by hand.)
    StartRunAndPause();
    mission.preRunProgress = int(target) - 4;
    pause->Refresh();
    EXPECT_FLOAT_EQ(rowOf(&mission)->progressFill(), (target - 4) / target);
    EXPECT_FLOAT_EQ(rowOf(&mission)->progressFillCurrentRun(), (target - 3) / target);
}

// Sent to the background the run pauses as on the back key, and like the back key not in the middle of a revive.
TEST_F(PauseTest, GoingToTheBackgroundPausesARunButNotARevive) {
    Game::info->isRunStart = true;
    engine.Seconds(3);
    ASSERT_TRUE(Game::player && Game::player->isPlaying());
    Game::revive->StartReviveSequence();
    // Until the offer is up and the HUD at rest.
    engine.Seconds(3);
    ASSERT_TRUE(Game::revive->isReviving());
    ASSERT_TRUE(UI::hud->isSettled());
    Scene::RunPauseHooks(true);
    engine.Seconds(1);
    EXPECT_FALSE(pause->isVisible) << "no Home and Restart in the middle of a death";

    Game::revive->StopReviveSequence();
    UI::menu->Clear();
    Game::SetPaused(false);
    engine.Seconds(1);
    ASSERT_FALSE(Game::isPaused());
    Scene::RunPauseHooks(true);
    engine.Seconds(1);
    EXPECT_TRUE(pause->isVisible);
    EXPECT_TRUE(Game::isPaused());
}

TEST_F(PauseTest, HomeAndRestartBothBankTheRunAndReturnToTheMainMenu) {
    for (const InputAction action : {InputAction::InGame_Home, InputAction::InGame_Restart}) {
        StartRunAndPause();
        EXPECT_TRUE(Game::info->isRunActive);
        pause->OnInputAction(action);
        EXPECT_FALSE(Game::info->isRunActive) << "banked";
        EXPECT_TRUE(engine.RunUntil([this] { return mainMenu->isActiveScreen(); }, 15)) << EnumName(action);
        engine.Seconds(2);
        EXPECT_FALSE(Game::isPaused());
        EXPECT_FALSE(pause->isVisible);
    }
}

// Paused just as he arrives in another world, then home: the Jungle comes back with the main menu, unpaused.
TEST_F(PauseTest, HomeRightAfterATripToAnotherWorldLeavesTheGameUnpausedAtTheMainMenu) {
    Game::info->isRunStart = true;
    engine.Seconds(3);
    for (const SceneId world : {SceneId::Level_Underground, SceneId::Level_Australia}) {
        Game::TransitionToScene(world, LevelIntroType::WarpGate);
        ASSERT_TRUE(engine.RunUntil(
            [world] {
                return Game::scene->currentSceneId == world && !Game::scene->isLoading() && Game::player &&
                       Game::player->isPlaying() && !Game::player->isTransitioning();
            },
            20));
    }
    UI::hud->OnInputAction(InputAction::Generic_Back);
    engine.Seconds(1);
    ASSERT_TRUE(pause->isVisible);
    pause->OnInputAction(InputAction::InGame_Restart);
    EXPECT_TRUE(engine.RunUntil([this] { return mainMenu->isActiveScreen(); }, 20));
    engine.Seconds(2);
    EXPECT_EQ(Game::scene->currentSceneId, SceneId::Level_Jungle);
    EXPECT_FALSE(Game::isPaused());
    EXPECT_TRUE(mainMenu->isActiveScreen());
}

/// Whether a trip to this world arrives and the run goes on there.
bool Arrives(TestEngine& engine, SceneId world) {
    return engine.RunUntil(
        [world] {
            return Game::scene->currentSceneId == world && !Game::scene->isLoading() && Game::player &&
                   Game::player->isPlaying() && !Game::player->isTransitioning();
        },
        20);
}

// One trip at a time: another asked for, or a teleport or warp gate met, at any moment of a trip under way is
// refused, and the first arrives with nothing following it.
TEST_F(PauseTest, ATripAskedForOrMetDuringAnotherIsRefusedAndTheFirstArrives) {
    Game::info->isRunStart = true;
    engine.Seconds(3);
    Game::save->AddTransaction({"Upgrade_WarpGate_1", 1});
    auto& cannon = engine.Spawn<TeleportAnimation>("{use: level/teleports/cannon}");
    auto& trigger =
        engine.Spawn<TeleportTrigger>("TeleportTrigger: {teleportToScene: Level_Snow, transitionType: WarpGate}");
    auto& gate = engine.Spawn<WarpGate>("{use: level/warp-gate}");
    ASSERT_TRUE(Game::TransitionToScene(SceneId::Level_Beach, LevelIntroType::WarpGate));
    int accepted = 0;
    EXPECT_TRUE(engine.RunUntil(
        [&] {
            if (Game::scene->currentSceneId == SceneId::Level_Beach && !Game::scene->isLoading()) return true;
            accepted += Game::TransitionToScene(SceneId::Level_Underground, LevelIntroType::WarpGate);
            cannon.OnPlayerEnter(*Game::player);
            trigger.OnPlayerEnter(*Game::player);
            gate.OnPlayerEnter(*Game::player);
            return false;
        },
        20));
    EXPECT_EQ(accepted, 0);
    EXPECT_FALSE(cannon.isTimelinePlaying);
    EXPECT_FALSE(UI::menu->IsActive(UI::GetPanel<UIWarpGate>()));
    ASSERT_TRUE(Arrives(engine, SceneId::Level_Beach));
    engine.Seconds(3);
    EXPECT_EQ(Game::scene->currentSceneId, SceneId::Level_Beach);
    EXPECT_FALSE(Game::scene->isLoading());
    // Once there, the next trip goes.
    EXPECT_TRUE(Game::TransitionToScene(SceneId::Level_Underground, LevelIntroType::WarpGate));
    EXPECT_TRUE(Arrives(engine, SceneId::Level_Underground));
}

// A restart at any moment of a trip, from the Jungle or from another world, brings the Jungle back with nothing
// loading, and a trip from the next run still goes. (The pause screen does not open during a trip; a restart from
// elsewhere, such as the revive offer running out, may still meet one.)
TEST_F(PauseTest, ARestartAtAnyMomentOfATripBringsBackTheJungleAndTheNextTripGoes) {
    const auto restart = [this] {
        Game::Restart(true);
        return engine.RunUntil(
            [] {
                return !Game::isRestarting && Game::scene->currentSceneId == SceneId::Level_Jungle &&
                       !Game::scene->isLoading();
            },
            20);
    };
    for (const SceneId from : {SceneId::Level_Jungle, SceneId::Level_Beach}) {
        for (const int framesIntoTheTrip : {0, 10, 60, 150}) {
            SCOPED_TRACE(Format("from {0}, {1} frames into the trip", from, framesIntoTheTrip));
            Game::info->isRunStart = true;
            engine.Seconds(3);
            if (from != SceneId::Level_Jungle) {
                ASSERT_TRUE(Game::TransitionToScene(from, LevelIntroType::WarpGate));
                ASSERT_TRUE(Arrives(engine, from));
            }
            ASSERT_TRUE(Game::TransitionToScene(SceneId::Level_Underground, LevelIntroType::WarpGate));
            engine.Frames(framesIntoTheTrip);
            ASSERT_TRUE(restart()) << PlayBot::DescribeScreen();
            engine.Seconds(3);
            EXPECT_EQ(Game::scene->currentSceneId, SceneId::Level_Jungle);
            EXPECT_FALSE(Game::isPaused());

            Game::info->isRunStart = true;
            engine.Seconds(3);
            ASSERT_TRUE(Game::TransitionToScene(SceneId::Level_Beach, LevelIntroType::WarpGate));
            ASSERT_TRUE(Arrives(engine, SceneId::Level_Beach));
            ASSERT_TRUE(restart());
        }
    }
}

// Two trips asked for at once: the second is refused, and must not take the Jungle away from a later restart as that
// restart loads it.
TEST_F(PauseTest, HomeAfterTwoTripsAskedAtOnceStillReachesTheMainMenu) {
    Game::info->isRunStart = true;
    engine.Seconds(3);
    EXPECT_TRUE(Game::TransitionToScene(SceneId::Level_Underground, LevelIntroType::WarpGate));
    EXPECT_FALSE(Game::TransitionToScene(SceneId::Level_Jungle, LevelIntroType::WarpGate));
    ASSERT_TRUE(engine.RunUntil(
        [] {
            return Game::scene->currentSceneId == SceneId::Level_Underground && !Game::scene->isLoading() &&
                   Game::player && Game::player->isPlaying() && !Game::player->isTransitioning();
        },
        20));
    UI::hud->OnInputAction(InputAction::Generic_Back);
    engine.Seconds(1);
    ASSERT_TRUE(pause->isVisible);
    pause->OnInputAction(InputAction::InGame_Restart);
    EXPECT_TRUE(engine.RunUntil([this] { return mainMenu->isActiveScreen() && !Game::isRestarting; }, 20));
    EXPECT_EQ(Game::scene->currentSceneId, SceneId::Level_Jungle);
    EXPECT_FALSE(Game::isPaused());
}

}  // namespace

namespace {

TEST_F(PauseTest, AChampionRunsPauseShowsTheLevelBarTheLettersAndTheKudos) {
    Game::save->SetDataById(GameDataId::kKudos, 120);
    Game::SetGameMode(GameMode::Champion);
    StartRunAndPause();
    EXPECT_EQ(pause->currentPage(), PageId::Champion);
    EXPECT_FALSE(pause->GetPage(PageId::Missions)->isVisible);

    Object& page = pause->GetPage(PageId::Champion)->object();
    // 120 kudos: level 2 began at 50 and needs 100.
    EXPECT_EQ(page.Find("Progress/Bar/Kudos")->GetComponent<Label>()->text(), "70/100");
    EXPECT_NEAR(page.Find("Progress/Bar/Fill")->GetComponent<Image>()->fill, 0.7f, 1e-4f);
    EXPECT_TRUE(page.Find("Progress/Next")->activeSelf()) << "the next level, not an extra reward";
    EXPECT_FALSE(page.Find("Kudos/Badge/Icon")->activeSelf()) << "no kudos yet";
    EXPECT_TRUE(page.Find("Kudos/Badge/None")->activeSelf());

    Game::info->kudosCollected = 3;
    Game::info->SetZABULetterCollected(ZABULetter::Z);
    pause->Refresh();
    EXPECT_TRUE(page.Find("Kudos/Badge/Icon")->activeSelf());
    EXPECT_EQ(page.Find("Kudos/Badge/Amount")->GetComponent<Label>()->text(), "X3");
    EXPECT_TRUE(page.Find("Letters/Slots/Z/Got")->activeSelf());
    EXPECT_FALSE(page.Find("Letters/Slots/A/Got")->activeSelf());
    EXPECT_FALSE(page.Find("Letters/Badge/Icon")->activeSelf()) << "all four pay, not one";
    // As on the page after the run, a letter still to find is there, faint, rather than an empty slot.
    const Object* missing = page.Find("Letters/Slots/A/Missing");
    ASSERT_NE(missing, nullptr);
    EXPECT_TRUE(missing->activeInHierarchy());
    EXPECT_EQ(missing->GetComponent<Label>()->text(), "A");

    // A letter flies to its own slot: the first of those asked for, in Z, A, B, U order.
    const auto* letters = page.Find("Letters")->GetComponent<UILettersZabuElement>();
    const auto slot = [&page](const char* path) { return Vec2(page.Find(path)->GetComponent<Frame>()->worldPivot()); };
    EXPECT_EQ(letters->GetLetterPosition(ZABULetter::B | ZABULetter::U), slot("Letters/Slots/B/Got"));
    EXPECT_NE(slot("Letters/Slots/B/Got"), slot("Letters/Slots/U/Got"));
    EXPECT_EQ(letters->GetLetterPosition(ZABULetter::None), Vec2(0));
}

}  // namespace

namespace {

class PauseEventTest : public PauseTest {
protected:
    PauseEventTest()
        : PauseTest(R"(
MissionSet:
  events:
    EVENT-P1:
      trophy: Special_EventTrophy1
      days: [{goal: {Distance: 100}}, {goal: {Distance: 200}}, {goal: {Distance: 300}}, {goal: {Distance: 400}},
             {goal: {Distance: 500}}, {goal: {Distance: 600}}, {goal: {Distance: 700}}]
)") {}
};

TEST_F(PauseEventTest, TheMissionsScreenOfAnEventShowsTheDayWithoutMarksAndItsSwitchPausesTheEvent) {
    EventMissionsManager* events = Game::eventMissions;
    MissionConfig& config = *Game::missions->missionConfig;
    ASSERT_FALSE(config.events.empty());
    EventMission* day = config.GetEventMissionById(config.events.front().eventMissionIds.front());
    ASSERT_NE(day, nullptr);
    Game::SetGameMode(GameMode::DailyEvent);

    mainMenu->OnInputAction(InputAction::MainMenu_Missions);
    engine.Seconds(1);
    ASSERT_TRUE(pause->isActiveScreen());
    EXPECT_EQ(pause->currentPage(), PageId::Events);
    auto* progress = dynamic_cast<UIEventMissionProgress*>(pause->GetPage(PageId::Events));
    ASSERT_NE(progress, nullptr);
    progress->Initialize(day);
    progress->Show(true);
    Object& page = progress->object();
    EXPECT_TRUE(page.Find("Info")->activeSelf());
    EXPECT_FALSE(page.Find("Title")->GetComponent<Label>()->text().empty());
    EXPECT_EQ(page.Find("Info/Objective")->GetComponent<UIEventMissionDescription>()->state(),
              UIEventMissionDescription::IconState::Hide)
        << "nothing to mark between runs";

    pause->OnInputAction(InputAction::Generic_Cancel);
    EXPECT_EQ(Game::activeGameMode, GameMode::Adventure);
    EXPECT_FALSE(events->isEventMissionActive()) << "paused, to be taken up again";
    EXPECT_EQ(pause->currentPage(), PageId::Missions);
}

}  // namespace

namespace {

TEST_F(PauseTest, TheAllDonePageOffersTheNorthPoleFirstAndThenTheTreasureMap) {
    auto* done = dynamic_cast<UIMissionsCompleted*>(pause->GetPage(PageId::Completed));
    ASSERT_NE(done, nullptr);
    done->Show(true);
    ASSERT_NE(done->offeredItem(), nullptr);
    EXPECT_EQ(done->offeredItem()->payouts.front().gameDataId, GameDataId::kUnlockLevelSnow);
    Game::save->AddTransaction(GameDataTransaction(GameDataId::kUnlockLevelSnow, 1));
    done->Show(true);
    ASSERT_NE(done->offeredItem(), nullptr);
    EXPECT_EQ(done->offeredItem()->payouts.front().gameDataId, GameDataId::kUnlockTreasureMap);
}

TEST_F(PauseTest, WithNoWorldLeftToUnlockTheAllDonePageThanksThePlayer) {
    auto* done = dynamic_cast<UIMissionsCompleted*>(pause->GetPage(PageId::Completed));
    ASSERT_NE(done, nullptr);
    Game::save->AddTransaction(GameDataTransaction(GameDataId::kUnlockLevelSnow, 1));
    Game::save->AddTransaction(GameDataTransaction(GameDataId::kUnlockTreasureMap, 1));
    done->Show(true);
    Object& page = done->object();
    EXPECT_EQ(done->offeredItem(), nullptr);
    EXPECT_EQ(page.Find("Text")->GetComponent<Label>()->term(), "Menu/GAMEOVER_MISSIONS_COMPLETED_DESC");
    EXPECT_TRUE(page.Find("Zabu")->activeSelf());
    EXPECT_FALSE(page.Find("Shop")->activeSelf());
    EXPECT_TRUE(page.Find("Feedback")->activeSelf());
    done->OnInputAction(InputAction::InGame_Shop);
    EXPECT_TRUE(mainMenu->isActiveScreen()) << "nothing offered, nothing to open";
}

// The developers' control on the pause of a run: six taps on the title do nothing, the seventh and each after it lift
// the hero to the top of the level, min(his highest height, 20), with no speed up or down, where he stood along it.
TEST_F(PauseTest, SevenTapsOnThePausesTitleLiftTheHeroToTheTopOfTheLevel) {
    StartRunAndPause();
    PlayerZabu& hero = *Game::player;
    Object* control = pause->object().FindDescendant("ResetHeight");
    ASSERT_NE(control, nullptr);
    Button* hidden = control->GetComponent<Button>();
    ASSERT_NE(hidden, nullptr);
    const Vec3 before = hero.position();
    for (int tap = 1; tap <= 6; ++tap) hidden->Click();
    EXPECT_EQ(hero.position(), before);
    hidden->Click();
    const float top = std::min(hero.config().clampHeightTopBottom.x, 20.0f);
    EXPECT_NEAR(hero.position().y, top, 1e-3f);
    EXPECT_NEAR(hero.position().x, before.x, 1e-3f);
    EXPECT_NEAR(hero.position().z, before.z, 1e-3f);
    EXPECT_NEAR(hero.runController->velocity().y, 0, 1e-4f);
}

}  // namespace
