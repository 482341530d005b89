/*
 * Checks the numbers behind the free bananas screen and the shop's camera; only the advert test
 * needs a booted game, whose clock it moves by hand.
 */
#include "data/save/SaveDataSystem.h"
#include "engine/base/DateTime.h"
#include "game/Game.h"
#include "metagame/shop/screens/Shop3D.h"
#include "metagame/shop/screens/UIPremium.h"
#include "support/TestEngine.h"
#include "ui/BootScreens.h"
#include "ui/framework/UI.h"

using namespace std::chrono_literals;

TEST(UIPremium, MoreBananasFlyForABiggerPayoutBetweenTwentyAndTwoHundred) {
    // The count grows in a straight line from 200 to 33000: 16600 is halfway, so 20 + 180 / 2 =
    // 110. Amounts outside are held to 20 or 200.
    const std::pair<int, int> cases[] = {{1, 20}, {200, 20}, {16600, 110}, {33000, 200}, {100000, 200}};
    for (const auto& [amount, pickups] : cases) EXPECT_EQ(UIPremium::PickupCount(amount), pickups) << amount;
}

TEST(UIPremium, TheWaitReadsInWholeHoursMinutesAndSeconds) {
    EXPECT_EQ(UIPremium::FormatTimeLeft(30s), "0:00:30");
    EXPECT_EQ(UIPremium::FormatTimeLeft(47h + 59min + 5s), "47:59:05");
}

TEST(UIPremium, AnAdvertIsOfferedOnceADayByTheLocalClock) {
    TestEngine engine;
    ASSERT_TRUE(BootScreens(engine));
    ManualClock clock(DateTime::Utc(2026, 3, 10, 12));
    // A reference into the save, so setting it below changes what canWatchRewardedAd reads.
    DateTime& last = Game::save->userSettings.lastTimeFreeBananaRewardedAdvert;
    EXPECT_TRUE(UIPremium::canWatchRewardedAd());

    last = WallClock::Now();
    clock.Advance(23h + 59min + 30s);
    EXPECT_FALSE(UIPremium::canWatchRewardedAd());
    EXPECT_EQ(UIPremium::FormatTimeLeft(UIPremium::rewardedAdTimeLeft()), "0:00:30");
    clock.Advance(30s);
    EXPECT_TRUE(UIPremium::canWatchRewardedAd());

    // A clock put back a day after a payment waits about two days.
    last = WallClock::Now();
    // The payment now lies 24 hours ahead and the wait ends 24 hours after it, hence 48.
    clock.Advance(-24h);
    EXPECT_EQ(UIPremium::FormatTimeLeft(UIPremium::rewardedAdTimeLeft()), "48:00:00");
}

TEST(Shop3D, OnlyAScreenNarrowerThanSixteenByNineMovesTheCameraBack) {
    // For 4:3 the share is (16/9 - 4/3) / (16/9 - 1) = 4/7; it stays 1 below a square.
    const std::pair<float, float> cases[] = {{21.0f / 9, 0}, {16.0f / 9, 0}, {4.0f / 3, 4.0f / 7}, {1, 1}, {0.5f, 1}};
    for (const auto& [aspect, share] : cases) EXPECT_NEAR(Shop3D::NarrowScreenShare(aspect), share, 1e-5f) << aspect;
}
