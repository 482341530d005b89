#include <gmock/gmock.h>

#include <set>

#include "characters/entities/WorldCollider.h"
#include "characters/hero/states/PlayerZabuState.h"
#include "characters/pets/PetFixture.h"
#include "characters/pets/PlayerSnake.h"
#include "data/ObjectiveRecorder.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "foundation/events/CharacterEvents.h"
#include "level/entities/SnakeBalloons.h"
#include "level/entities/SnakeRail.h"

namespace hero_test {
namespace {

using S = ZabuState;
using Snake = SnakeState;
using testing::Contains;

/// The hero on the sand, a low bough ahead with the snake waiting on it, and boughs to ride beyond.
class SnakeTest : public PetTest {
protected:
    SnakeTest() : PetTest(/*withSave=*/true) { Ground({-5, 0}, {40, 0}); }

    SnakeRail& Rail(float x, float y, float length, float turn = 0, bool traversable = true) {
        return *engine
                    .Spawn(Format("{{at: [{0}, {1}], turn: {2}, use: worlds/beach/entities/rail, length: {3}, "
                                  "traversable: {4}}}",
                                  kStart + x, y, turn, length, traversable ? "true" : "false"))
                    .GetComponent<SnakeRail>();
    }
    PlayerSnake& SpawnSnake(float x, float y) {
        return *engine.Spawn(Format("{{at: [{0}, {1}], children: [{{use: characters/snake/snake}}]}}", kStart + x, y))
                    .GetComponentInChildren<PlayerSnake>();
    }
    void Mount() {
        StartRun();
        ASSERT_TRUE(StepUntil([&] { return state() == S::RideSnake; }));
        Step();
    }
    RailController& rails() const { return *snake.railController; }

    ObjectiveRecorder reports;

    SnakeRail& low = Rail(10, 0.5f, 40, 0, false);
    PlayerSnake& snake = SpawnSnake(20, 0.5f);
};

TEST_F(SnakeTest, HeMountsTheWaitingSnakeAndItSlidesOnAlongTheBough) {
    Step(10);
    EXPECT_TRUE(snake.isReady());
    EXPECT_NEAR(snake.position().y, 0.5f, 0.3f) << "it lies on its bough, which sags a little under it";
    // The snake looks for him as he reaches it: he gets on once, with one mount sound, all the same.
    int mounts = 0;
    snake.onPlayerAttached.Connect(&hero, [&] { ++mounts; });
    Mount();
    Step(5);
    snake.onPlayerAttached.Disconnect(&hero);
    EXPECT_EQ(mounts, 1);
    EXPECT_EQ(snake.attachedPlayer.get(), &hero);
    EXPECT_EQ(snake.CurrentState(), Snake::Move);
    const float x = snake.position().x;
    Step(30);
    EXPECT_GT(snake.position().x - x, 5);
    EXPECT_NEAR(snake.position().y, 0.5f, 0.4f);
    EXPECT_TRUE(rails().isCollidingWithRail);
    EXPECT_EQ(rails().collidingSnakeRail.get(), &low);

    // A tap jumps it up onto the higher bough ahead, and the change of rail is counted.
    SnakeRail& high = Rail(snake.position().x - kStart + 4, 3.5f, 30);
    reports.events.clear();
    Tap();
    Step();
    EXPECT_EQ(snake.CurrentState(), Snake::Jump);
    ASSERT_TRUE(StepUntil([&] { return snake.CurrentState() == Snake::Move; }, 3));
    EXPECT_EQ(rails().collidingSnakeRail.get(), &high);
    EXPECT_THAT(reports.events, Contains(ObjectiveEvent::Ride_SnakeChangeRail));
}

TEST_F(SnakeTest, TheRailCutsAFallShortOnlyFromAboveAndReadsItsSlope) {
    RailController& rail = rails();
    struct Case {
        float turn;
        float below;  ///< How far the body starts under the rail.
        float vy;
        bool caught;
        float slope;
    };
    const Case cases[] = {
        {0, -0.2f, -0.5f, true, 0},     // falling from 0.2 above: the step ends on the rail
        {0, 0.35f, 0.1f, false, 0},     // too far under it, rising: passes up through
        {0, 0.25f, 0.4f, false, 0},     // under it and rising faster than the gap: not caught
        {45, -0.1f, -0.3f, true, -45},  // rising to the right
        {-30, -0.1f, -0.3f, true, 30},  // falling to the right
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Format("turn {0}, {1} below", c.turn, c.below));
        SnakeRail& test = Rail(200, 10, 10, c.turn);
        const Vec3 mid = test.splineComputer->WorldPoint(1);
        Vec3 v{0, c.vy, 0};
        const bool caught = rail.CheckRailCollision(test, mid - Vec3(0, c.below, 0), v);
        EXPECT_EQ(caught, c.caught);
        if (c.caught) {
            EXPECT_NEAR(rail.slopeAngle, c.slope, 0.5f);
        }
        if (c.caught && c.turn == 0) {
            EXPECT_NEAR(v.y, c.below, 0.02f);
        }
        test.object().Destroy();
    }
    // Told to, it passes through a traversable rail, but a solid one still holds it.
    rail.ignoreTraversableRails = true;
    Vec3 v{0, -0.5f, 0};
    EXPECT_FALSE(rail.CheckRailCollision(Rail(300, 10, 10), kStart * kRight + Vec3(305, 10.2f, 0), v));
    EXPECT_TRUE(rail.CheckRailCollision(Rail(320, 10, 10, 0, false), kStart * kRight + Vec3(325, 10.2f, 0), v));
}

TEST_F(SnakeTest, ABoughSagsMostUnderTheSnakeAtItsMiddleAndNotAtItsEnds) {
    const Vec3 middle = low.splineComputer->WorldPoint(1);
    EXPECT_NEAR(low.SagWeight(middle), 1, 1e-4f);
    EXPECT_NEAR(low.SagWeight(low.splineComputer->WorldPoint(0)), 0, 1e-4f);
    EXPECT_NEAR(low.SagWeight(middle + Vec3(10, 0, 0)), 0.5f, 1e-4f);

    // The snake waits 10 along a bough of 40, a quarter of the way from its middle to its end.
    Step(240);
    EXPECT_NEAR(low.middleOffset().y, -0.35f * 0.5f, 0.03f);
}

TEST_F(SnakeTest, StarPowerOutlastsTheGraceOfALandingAfterADash) {
    Rail(50, 0.5f, 400, 0, false);
    Mount();
    snake.SetStarPowerActive(true);
    EXPECT_TRUE(snake.isInvulnerable());
    snake.Dash();
    Step();
    EXPECT_EQ(snake.CurrentState(), Snake::Dash);
    ASSERT_TRUE(StepUntil([&] { return snake.CurrentState() == Snake::Move && rails().isCollidingWithRail; }, 5));
    Step(60);
    EXPECT_TRUE(snake.isInvulnerable()) << "its landing must not cut the star power short";
    EXPECT_NEAR(rails().moveSpeedModifier, snake.baseMoveSpeed() * 0.5f, 1e-4f);

    snake.timeStarPowerActive.Set(Time::fixedTime() - 10);
    Step();
    EXPECT_FALSE(snake.isStarPowerActive());
    EXPECT_FALSE(snake.isInvulnerable());
}

// The snake's run reset is its segment's to call: a snake that merely comes into the world keeps what it was made
// with, and the free hits of its upgrade come with the reset.
TEST_F(SnakeTest, ItIsResetForARunOnlyWhenItsSegmentSaysSo) {
    for (std::string_view level : {"Upgrade_Snake_1", "Upgrade_Snake_2", "Upgrade_Snake_3"}) {
        Game::save->SetDataById(level, 1);
    }
    PlayerSnake& fresh = SpawnSnake(60, 0.5f);
    Step(3);
    EXPECT_EQ(fresh.freeHit.freeHitTotal(), 0);
    fresh.Initialize();
    EXPECT_EQ(fresh.freeHit.freeHitTotal(), 1);
}

// His first ride fades into its pose as any state does; from then on the ride's poses fade in a twentieth of a second.
TEST_F(SnakeTest, TheRidesQuickFadeStartsAfterItsFirstEntry) {
    struct Entries : Referent {
        Entries() : registration(PlayerZabuStateChangeEvent::Register<&Entries::On>(this)) {}
        void On(const PlayerZabuStateChangeEvent& event) {
            if (event.state == S::RideSnake && event.isStateEnter()) fades.push_back(ride->crossFadeSeconds());
        }
        Tavrin::EventRegistration registration;
        PlayerZabuState* ride = nullptr;
        std::vector<float> fades;  ///< As each entry plays its pose.
    } entries;
    entries.ride = hero.GetState<PlayerZabuState>(S::RideSnake);
    ASSERT_NE(entries.ride, nullptr);
    Mount();
    ASSERT_EQ(entries.fades.size(), 1u);
    EXPECT_GT(entries.fades[0], 0.05f);
    EXPECT_FLOAT_EQ(entries.ride->crossFadeSeconds(), 0.05f) << "for what the ride plays from now on";
}

// Each placing slides a bough's grain up or down by a part of its height, and the box the snake finds it by, on its
// child "Contact", is checked where it lies: a sloped bough's box is found whole, and a lost one is made anew.
TEST_F(SnakeTest, ABoughsGrainMovesAtEachPlacingAndItsLostContactBoxIsMadeAnew) {
    SnakeRail& sloped = Rail(60, 2, 20, 30);
    const auto* bough = sloped.object().Find("Look/Bough")->GetComponent<MeshRenderer>();
    ASSERT_TRUE(bough->values.mainTex) << "it has a grain to move";
    std::set<float> offsets;
    for (int i = 0; i < 5; ++i) {
        sloped.OnReset();
        const Vec4 st = bough->values.mainTexST;
        EXPECT_EQ(Vec2(st.x, st.y), Vec2(1, 1));
        EXPECT_EQ(st.z, 0);
        EXPECT_GE(st.w, 0);
        EXPECT_LE(st.w, 1);
        offsets.insert(st.w);
    }
    EXPECT_GT(offsets.size(), 1u);

    engine.Frames(20);
    EXPECT_FALSE(engine.log.Contains("contact box was lost")) << "a sloped bough's box is where it should be";
    sloped.object().Find("Contact")->GetComponent<BoxCollider>()->SetEnabled(false);
    engine.Frames(20);
    EXPECT_TRUE(engine.log.Contains("contact box was lost"));
}

TEST_F(SnakeTest, WaterBouncesAndFreeHitsComeFromItsUpgrades) {
    struct Case {
        std::string_view upgrade;
        std::vector<bool> survives;  ///< One water hazard after another.
    };
    const Case cases[] = {
        {"Upgrade_Snake_1", {false}},
        {"Upgrade_Snake_2", {true, false}},
        {"Upgrade_Snake_3", {true, true, false}},
    };
    Object& water = engine.Spawn(
        "{name: Water, at: [0, 500], layer: Water, BoxCollider: {size: [2, 2, 2], isTrigger: true}, "
        "WorldCollider: [Hazard, Liquid]}");
    const auto splash = [&] {
        water.SetPosition(snake.positionCenter());
        Step();
        water.SetPosition({0, 500, 0});
        Step();
    };
    Step(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.upgrade);
        for (std::string_view level : {"Upgrade_Snake_1", "Upgrade_Snake_2", "Upgrade_Snake_3"}) {
            Game::save->SetDataById(level, level <= c.upgrade ? 1 : 0);
        }
        snake.Initialize();
        snake.AttachPlayer(hero);
        for (size_t i = 0; i < c.survives.size(); ++i) {
            snake.SetInvulnerable(false, -1, false);
            splash();
            EXPECT_EQ(!snake.isDead(), c.survives[i]) << "hazard " << i + 1;
        }
    }
}

TEST_F(SnakeTest, BalloonsComeEveryFiveSecondsRedOnesEveryTwoWithStarPowerAndNoGoldWithoutTheUpgrade) {
    auto& balloons = engine.Spawn<PickupSnakeBalloonController>(
        Format("{{at: [{0}, 0], use: worlds/beach/entities/balloons}}", kStart));
    balloons.OnReset();
    Rail(50, 0.5f, 400, 0, false);
    hero.runController->Teleport({kStart + 20, 0, 0});
    snake.AttachPlayer(hero);
    const auto active = [&] {
        return std::ranges::count_if(balloons.allBalloons(),
                                     [](const PickupSnakeBalloon* b) { return b && b->isBalloonActive(); });
    };
    for (int i = 0; i < 60 * 5 - 2; ++i) balloons.TryPlaceBalloon(snake), Step();
    EXPECT_EQ(active(), 0);
    Step(3);
    balloons.TryPlaceBalloon(snake);
    ASSERT_EQ(active(), 1);
    const PickupSnakeBalloon& first = *balloons.allBalloons().front();
    EXPECT_NEAR(first.position().x, snake.position().x + 40, 0.5f);
    EXPECT_EQ(first.type(), PickupSnakeBalloon::BalloonType::Blue);

    // Long enough for several: with none free, the list grows; without the last upgrade none is gold.
    snake.SetStarPowerActive(true);
    for (int i = 0; i < 60 * 7; ++i) {
        balloons.TryPlaceBalloon(snake);
        engine.Frames(1);
    }
    EXPECT_GE(balloons.allBalloons().size(), 2u);
    EXPECT_TRUE(
        std::ranges::none_of(balloons.allBalloons(), [](const PickupSnakeBalloon* b) { return b->isBalloonGold(); }));
    EXPECT_TRUE(std::ranges::any_of(balloons.allBalloons(), [](const PickupSnakeBalloon* b) {
        return b->type() == PickupSnakeBalloon::BalloonType::Red;
    }));

    // Only the snake is paid for catching one.
    PickupSnakeBalloon& red = *balloons.GetBalloon();
    red.SetBalloonType(PickupSnakeBalloon::BalloonType::Red);
    red.SetBalloonActive(true);
    const int before = Game::info->bananasCollected;
    red.OnPickup(hero);
    EXPECT_EQ(Game::info->bananasCollected, before);
    red.SetBalloonActive(true);
    red.OnPickup(snake);
    EXPECT_GT(Game::info->bananasCollected, before);
}

}  // namespace
}  // namespace hero_test
