#include "characters/controller/RunControllerK2D.h"
#include "characters/hero/HeroFixture.h"
#include "data/GameDataTransaction.h"
#include "data/save/SaveDataSystem.h"
#include "game/GameInfo.h"
#include "worlds/jungle/JungleCreatures.h"

namespace hero_test {
namespace {

using S = ZabuState;

/// Zabu in a run with the game's managers, which keep his bananas, his dash meter and his power-ups.
class HeroPowers : public HeroTest {
protected:
    HeroPowers() {
        Object& boot = engine.Spawn("{use: boot, with: {UI: {active: false}}}");
        if (Object* ui = boot.Find("UI")) ui->SetActive(false);
        Game::input = &input;  // the test's finger, not the screen's
        Game::info->isRunActive = true;
        Ground({-5, 0}, {400, 0});
    }

    Object& Place(std::string_view what, float x, float y = 0) {
        return engine.Spawn(Format("{{use: {0}, at: [{1}, {2}]}}", what, kStart + x, y));
    }
    /// A row of bananas, one every two units, high above his run.
    void Bananas(float from, int count) {
        for (int i = 0; i < count; ++i) Place("level/banana", from + 2.0f * i, 7);
    }
    /// Runs on until he is past this point, or dead.
    bool RunPast(float x, float seconds = 10) {
        return StepUntil([&] { return this->x() > x || hero.isDead(); }, seconds) && !hero.isDead();
    }
};

TEST_F(HeroPowers, TheMagnetDrawsInTheBananasHeCouldNotReach) {
    Bananas(2, 5);
    Place("level/magnet", 25, 1);
    Bananas(40, 5);
    StartRun();
    ASSERT_TRUE(RunPast(22));
    EXPECT_EQ(Game::info->bananasCollected, 0) << "out of his reach";
    ASSERT_TRUE(RunPast(60));
    EXPECT_EQ(Game::info->bananasCollected, 5) << "drawn down to him";
}

TEST_F(HeroPowers, TheGoldenBananaSpeedsHimThroughWhatWouldStopHim) {
    Place("level/golden-banana", 8, 1);
    Object& rock = Place("worlds/jungle/entities/rock", 30);
    Object& crate = Place("level/crate", 45);
    StartRun();
    ASSERT_TRUE(RunPast(12));
    ASSERT_TRUE(Game::info->powerupGoldenBanana.isActive());
    Step(30);
    EXPECT_NEAR(hero.runController->velocity().x, 0.2f * 1.75f, 0.01f);
    ASSERT_TRUE(RunPast(60, 3));
    EXPECT_FALSE(rock.Find("Visuals")->activeSelf()) << "smashed";
    EXPECT_FALSE(crate.Find("Visuals")->activeSelf()) << "burst";
    EXPECT_EQ(state(), S::Run) << "without a stumble";
}

// With the golden banana's second level each hazard he smashes pays three bananas; a bee is no hazard and pays none.
TEST_F(HeroPowers, SmashingAHazardWithTheGoldenBananaPaysThreeBananasAndABeeNone) {
    Game::save->AddTransaction(GameDataTransaction("Upgrade_GoldenBanana_2", 1));
    Place("level/golden-banana", 8, 1);
    Object& bee = Place("worlds/jungle/entities/bee", 30, 1);
    Place("worlds/jungle/entities/rock", 50);
    StartRun();
    ASSERT_TRUE(RunPast(12));
    ASSERT_TRUE(Game::info->powerupGoldenBanana.hasUpgradeLvl2());
    const int before = Game::info->bananasCollected;
    ASSERT_TRUE(RunPast(40, 3));
    ASSERT_EQ(bee.GetComponent<Jungle_Bee>()->state(), Jungle_Bee::State::Dead) << "smashed";
    EXPECT_EQ(Game::info->bananasCollected, before);
    ASSERT_TRUE(RunPast(60, 3));
    EXPECT_EQ(Game::info->bananasCollected, before + 3);
}

TEST_F(HeroPowers, AFullMeterAndASwipeDashHimThroughCratesAndAnEmptyOneDoesNot) {
    Object& first = Place("level/crate", 14);
    Object& second = Place("level/crate", 17);
    Object& third = Place("level/crate", 80);
    StartRun();
    Game::info->AddDash(1);
    ASSERT_TRUE(Game::info->canDash());
    SwipeRight();
    Step(2);  // the swipe's step asks for the dash, and the next one starts it
    EXPECT_EQ(state(), S::Dash);
    EXPECT_FALSE(Game::info->canDash()) << "the meter is spent";
    ASSERT_TRUE(RunPast(25, 2));
    EXPECT_FALSE(first.Find("Visuals")->activeSelf());
    EXPECT_FALSE(second.Find("Visuals")->activeSelf());

    // With the meter empty a swipe is no dash, and a crate stops him short.
    ASSERT_TRUE(StepUntil([&] { return state() == S::Run; }));
    ASSERT_TRUE(StepUntil([&] { return !hero.isInvulnerable(); }));
    ASSERT_TRUE(StepUntil([&] { return x() > 70; }));
    SwipeRight();
    Step(2);
    EXPECT_EQ(state(), S::Run);
    ASSERT_TRUE(StepUntil([&] { return !third.Find("Visuals")->activeSelf(); }, 3));
    EXPECT_LT(hero.runController->velocity().x, 0.2f) << "he stumbles";
}

}  // namespace
}  // namespace hero_test
