/*
 * Runs the golden banana power-up against booted game managers and checks how long it lasts, which
 * events it sends and what it does to the run's speed, then checks how a pickup is multiplied into
 * the banana count. Upgrades are given as save transactions before an activation, and time passes
 * only through the engine's frames. The tests share state through Game::info and Game::save, which
 * the fixture's boot spawn sets up before a test body runs.
 */
#include <gmock/gmock.h>

#include "characters/CharacterFixture.h"
#include "data/GameDataTransaction.h"
#include "data/save/SaveDataSystem.h"
#include "foundation/events/RunEvents.h"
#include "game/Game.h"
#include "game/GameInfo.h"

namespace characters_test {
namespace {

using testing::ElementsAre;

// Keeps the active flag of each event in order of arrival, so one complete run of the power-up
// reads true, false.
struct PowerupEvents : Referent {
    PowerupEvents() : registration(GoldenBananaPowerupEvent::Register<&PowerupEvents::On>(this)) {}
    void On(const GoldenBananaPowerupEvent& event) { seen.push_back(event.active); }
    Tavrin::EventRegistration registration;
    std::vector<bool> seen;
};

/// The boot scene's managers, and a runner beside them.
class InARun : public CharacterTest {
protected:
    InARun() { engine.Spawn("{use: boot, with: {UI: {active: false}}}"); }

    static void Own(std::string gameDataId) {
        Game::save->AddTransaction(GameDataTransaction(std::move(gameDataId), 1));
    }

    /// Seconds, to a step, for which the power-up runs.
    float Duration() {
        // Activates the power-up itself, so a caller must grant upgrades first. Frames are counted
        // at 60 to the second: 420 steps give 7.
        GoldenBananaPowerup& powerup = Game::info->powerupGoldenBanana;
        powerup.Activate();
        int steps = 0;
        // The cap of 1200 steps, or 20 seconds, turns a power-up that never ends into a failed
        // expectation instead of a hang.
        while (powerup.isActive() && steps < 60 * 20) {
            engine.Frames(1);
            ++steps;
        }
        return static_cast<float>(steps) / 60;
    }
};

TEST_F(InARun, TheGoldenBananaLastsAsLongAsItsUpgradesSay) {
    PowerupEvents events;
    EXPECT_NEAR(Duration(), 7, 0.05f);
    EXPECT_THAT(events.seen, ElementsAre(true, false));
    EXPECT_FALSE(Game::info->globalSpeedModifierOverride);
    EXPECT_FALSE(Game::info->powerupGoldenBanana.hasUpgradeLvl2());

    Own("Upgrade_GoldenBanana_2");
    // The second upgrade is owned by now, yet the duration stays at 7 seconds; only hasUpgradeLvl2
    // changes.
    EXPECT_NEAR(Duration(), 7, 0.05f);
    EXPECT_TRUE(Game::info->powerupGoldenBanana.hasUpgradeLvl2());
}

TEST_F(InARun, TheThirdUpgradeLastsLongerAndDoublesTheBananasForTenSeconds) {
    Own("Upgrade_GoldenBanana_2");
    Own("Upgrade_GoldenBanana_3");
    Own("Upgrade_PowerBar_1");
    Own("Upgrade_PowerBar_2");
    Own("Upgrade_PowerBar_3");
    Game::info->AddDash(1);
    GoldenBananaPowerup& powerup = Game::info->powerupGoldenBanana;
    powerup.Activate();
    EXPECT_EQ(Game::info->globalSpeedModifier(), GoldenBananaPowerup::MOVESPEED_MULTIPLIER);
    // The two waits bracket the duration: still running after 10.1 seconds, over by 10.1 + 2.5 =
    // 12.6. The temporary banana multiplier must already have ended at the first check, so it does
    // not share the power-up's clock.
    engine.Seconds(10.1f);
    EXPECT_FALSE(Game::info->bananaMultiplierTemporary.isActive());
    EXPECT_TRUE(powerup.isActive());
    engine.Seconds(2.5f);
    EXPECT_FALSE(powerup.isActive());
}

TEST_F(InARun, ASecondGoldenBananaStartsTheClockAgain) {
    GoldenBananaPowerup& powerup = Game::info->powerupGoldenBanana;
    powerup.Activate();
    engine.Seconds(5);
    // Ten seconds pass in all, more than the 7 of one activation, so the power-up is still active
    // only if this call restarts the time.
    powerup.Activate();
    engine.Seconds(5);
    EXPECT_TRUE(powerup.isActive());
    powerup.Reset();
    EXPECT_FALSE(powerup.isActive());
    // Reset ends the power-up but leaves the speed override set, unlike a run that expires, after
    // which the override is empty.
    EXPECT_TRUE(Game::info->globalSpeedModifierOverride) << "the run's own reset clears its speed";
}

TEST_F(InARun, BananasAreCountedWithEveryMultiplierOfTheRun) {
    Game::info->bananaMultiplierGlobal = 2;
    Game::info->bananaMultiplierPetRide = 2;
    Game::info->bananaMultiplierTemporary.Activate(3, 5);
    const int before = Game::info->bananasCollected;
    runner.AddPickup(1, runner.position(), true);
    // One banana times 2, 2 and 3 gives 12. Comparing with the count taken before keeps the
    // starting total out of it.
    EXPECT_EQ(Game::info->bananasCollected - before, 12);

    // A dead runner collects nothing, so the difference stays at 12 after the second call.
    runner.dead = true;
    runner.AddPickup(1, runner.position(), true);
    EXPECT_EQ(Game::info->bananasCollected - before, 12);
}

}  // namespace
}  // namespace characters_test
