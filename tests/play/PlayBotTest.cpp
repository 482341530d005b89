#include "characters/pets/PetFixture.h"
#include "characters/pets/PlayerKangaroo.h"
#include "dev/play/Bot.h"
#include "worlds/treetops/TreetopsEntities.h"

namespace hero_test {
namespace {

/// The bot of an invulnerable run watching over the hero while a kangaroo carries him, on flat ground.
class PlayBotRideTest : public PetTest {
protected:
    PlayBotRideTest() { Ground({-5, 0}, {600, 0}); }

    /// Steps with the bot looking on, as it does before each frame; false if he ever left the kangaroo's back.
    bool RideFor(float seconds) {
        for (int i = 0; i < RoundToInt(seconds * 60); ++i) {
            bot.Watch();
            Step();
            if (kangaroo.attachedPlayer && Distance(hero.position(), kangaroo.attachTarget->position()) > 1)
                return false;
        }
        return true;
    }

    /// Keeps the kangaroo up in the air for a while, long enough for the bot to think that he stands there.
    void HoldUp(float seconds) {
        for (int i = 0; i < RoundToInt(seconds * 60); ++i) {
            kangaroo.runController->Teleport({kangaroo.position().x, 25, 0});
            kangaroo.runController->SetVelocityUp(0);
            ASSERT_TRUE(RideFor(1 / 60.0f));
        }
    }

    PlayBot bot{true};
    PlayerKangaroo& kangaroo =
        engine.Spawn<PlayerKangaroo>(Format("{{use: characters/kangaroo/kangaroo, at: [{0}, 0]}}", kStart + 14));
};

// A rider's own motor stands still, so what it last said of the ground is no place to set him back to: neither in the
// middle of the ride, nor once the kangaroo is gone and he has landed far from where he last stood.
TEST_F(PlayBotRideTest, ItLeavesARiderOnHisKangarooAndHimWhereHisFallFromItSetsHimDown) {
    StartRun();
    Game::info->isRunActive = true;
    ASSERT_TRUE(StepUntil([&] { return state() == ZabuState::RideKangaroo; }));
    HoldUp(1.5f);
    EXPECT_TRUE(RideFor(3));
    EXPECT_EQ(bot.deaths, 0) << "a fall of 25 with the kangaroo is no fall of his to be rescued from";

    HoldUp(1.5f);
    kangaroo.Kill(CollisionFlag::Hazard, nullptr, nullptr);
    ASSERT_TRUE(RideFor(3));
    ASSERT_EQ(state(), ZabuState::Run) << "thrown off, he lands";
    const float landed = x();
    for (int i = 0; i < 120; ++i, bot.Watch(), Step()) ASSERT_LT(y(), 1) << "and stays on the ground";
    EXPECT_GT(x(), landed + 10) << "running on";
    EXPECT_EQ(bot.deaths, 0) << "with no rescue on the way";
}

/// The bot of an invulnerable run over a tree crown of the treetops, where there is no ground to stand on.
class PlayBotTreetopsTest : public PetTest {
protected:
    PlayBotTreetopsTest() {
        Game::scene->currentSceneId = SceneId::Level_Treetops;
        Ground({-5, 0}, {3, 0});
        engine.Spawn(Format("{{use: worlds/treetops/entities/treetop, at: [{0}, -2]}}", kStart + 12))
            .GetComponentInChildren<Treetops_Treetop>()
            ->OnReset();
    }

    PlayBot bot{true};
};

// A fall from the treetops takes him down to the jungle once he is below the world's last height, which comes before
// he is 15 below where he last stood: the bot catches him first, and sets him back on the crown that last threw him
// up, since nothing else there is stood on.
TEST_F(PlayBotTreetopsTest, ItCatchesAFallBeforeHeFallsOutOfTheWorldAndSetsHimBackOnTheLastCrown) {
    StartRun();
    Game::info->isRunActive = true;
    float lowest = y();
    bool wasThrownUp = false;
    for (int i = 0; i < 8 * 60 && bot.deaths == 0; ++i, bot.Watch(), Step()) {
        lowest = std::min(lowest, y());
        wasThrownUp |= hero.velocity().y > 0.3f && x() > 8;
    }
    ASSERT_TRUE(wasThrownUp) << "the crown bounced him on";
    ASSERT_EQ(bot.deaths, 1) << "he fell, and was caught";
    EXPECT_GT(lowest, PlayableCharacter::fallbackDeathHeight);
    EXPECT_NEAR(x(), 12, 3.5f) << "on the crown's top";
    EXPECT_NEAR(y(), -1.5f, 1);
}

}  // namespace
}  // namespace hero_test
