#include "data/GameDataId.h"
#include "data/GameDataTransaction.h"
#include "data/save/SaveDataSystem.h"
#include "foundation/events/GameEvents.h"
#include "game/Game.h"
#include "game/GameInfo.h"
#include "game/GameInputManager.h"
#include "game/ReviveManager.h"
#include "game/SceneManager.h"
#include "support/TestEngine.h"

/// A service that exists in the code and is not placed under the Game object.
class UnplacedManager : public Manager {
    void Initialize() override {}
};

namespace {

struct RestartEvents : Referent {
    RestartEvents() : registration(GameRestartEvent::Register<&RestartEvents::On>(this)) {}
    void On(const GameRestartEvent&) { ++count; }
    Tavrin::EventRegistration registration;
    int count = 0;
};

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
        const int hearts = Game::save->GetDataById(GameDataId::kHeart);
        if (hearts > 0) Game::save->AddTransaction(GameDataTransaction(GameDataId::kHeart, -hearts));
    }

    TestEngine engine;
};

TEST_F(GameShell, StartsRunningInAdventureWithEveryManagerFiledByType) {
    EXPECT_EQ(Game::state, GameStateId::Playing);
    EXPECT_EQ(Game::activeGameMode, GameMode::Adventure);
    EXPECT_FALSE(Game::isPaused() || Game::isGameModeChampion() || Game::isRestarting || Game::isInitialized);
    EXPECT_TRUE(Game::info && Game::scene && Game::audio && Game::objectives && Game::missions && Game::revive);

    EXPECT_EQ(Game::GetManager<UnplacedManager>(), nullptr);
    EXPECT_TRUE(engine.TakeError("manager not found (UnplacedManager)"));
}

TEST_F(GameShell, PausingStopsTimeAndTouchesAndSaysSoEachTime) {
    PauseEvents events;
    Game::SetPaused(true);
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
    Game::revive->StartReviveSequence();
    EXPECT_TRUE(Game::revive->isReviving());
    engine.Seconds(2.9f);
    EXPECT_EQ(Game::save->GetDataById(GameDataId::kBanana), before);
    engine.Seconds(0.2f);
    EXPECT_FALSE(Game::revive->isReviving());
    EXPECT_FALSE(Game::info->isRunActive);
    EXPECT_EQ(Game::save->GetDataById(GameDataId::kBanana), before + 7);

    engine.Seconds(4);
    EXPECT_EQ(Game::save->GetDataById(GameDataId::kBanana), before + 7);
}

TEST_F(GameShell, ARestartDuringADeathAbandonsItAndBanksNothing) {
    Game::info->isRunActive = true;
    Game::info->bananasCollected = 7;
    SpendAllHearts();
    const int before = Game::save->GetDataById(GameDataId::kBanana);

    Game::revive->StartReviveSequence();
    engine.Seconds(1);
    Game::Restart(true);
    EXPECT_TRUE(engine.RunUntil([] { return !Game::isRestarting; }, 2));
    EXPECT_FALSE(Game::revive->isReviving());
    engine.Seconds(4);
    EXPECT_EQ(Game::save->GetDataById(GameDataId::kBanana), before);
}

}  // namespace
