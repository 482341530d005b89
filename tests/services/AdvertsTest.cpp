/*
 * Shows rewarded adverts in a test engine against services whose behaviour the settings choose,
 * and checks what the player gets out of it. The manager loads and shows an advert, and the offer
 * turns the outcome into a reward, a no-advert notice or nothing. Settings go in before anything
 * starts, and the tests then run the frames themselves, because results arrive some frames after a
 * request. The consent test does its set-up by hand, since the fixture waits for initialisation
 * with nobody there to answer the form.
 */
#include <gtest/gtest.h>

#include "engine/audio/MusicPlayer.h"
#include "game/Game.h"
#include "platform/Adverts.h"
#include "platform/Platform.h"
#include "platform/desktop/ServiceSettings.h"
#include "services/AdmobManager.h"
#include "services/Analytics.h"
#include "support/TestEngine.h"

namespace {

/// The advert manager on its own, with the services as the settings say.
struct AdvertFixture {
    explicit AdvertFixture(ServiceSettings settings) {
        ServiceSettings::Override(settings);
        engine.Spawn("PlatformServicesUpdater: {}");
        Analytics::Initialize();
        ads = &engine.Spawn<AdmobManager>("AdmobManager: {}");
        ads->Initialize();
        // ASSERT_TRUE can't be used in a constructor, so a failure here is recorded and the test
        // goes on.
        EXPECT_TRUE(engine.RunUntil([&] { return ads->isInitialized; }));
        ads->RequestRewardedAd(false);
    }

    /// Asks as the free-bananas page does, and counts what it pays.
    RewardedAdvertOffer Offer() {
        // The callbacks hold `this`, so the fixture has to outlive the offer; the tests declare
        // the offer after it.
        return RewardedAdvertOffer(
            *ads, "ShopFreeBananas", [] {}, [this] { ++rewards; }, [this] { ++noAdverts; });
    }

    TestEngine engine;
    // Borrowed from `engine`, which spawned it.
    AdmobManager* ads = nullptr;
    int rewards = 0, noAdverts = 0;
};

}  // namespace

TEST(AdvertsTest, AWatchedAdvertPaysOnceAndAClosedOneNothing) {
    for (bool watchesOut : {true, false}) {
        AdvertFixture fixture({});
        RewardedAdvertOffer offer = fixture.Offer();
        ASSERT_TRUE(fixture.engine.RunUntil([&] { return fixture.ads->isAvailableRewardedAd(); }));
        offer.Request();
        ASSERT_TRUE(fixture.ads->isShowingAdvert);
        EXPECT_TRUE(MusicPlayer::isPaused());
        const AdvertOnScreen* card = Platform::adverts().onScreen();
        ASSERT_TRUE(card);
        // Six seconds are enough to earn the reward, one is not. The card notes it while still
        // open; the count is checked only after closing.
        fixture.engine.Seconds(watchesOut ? 6 : 1);
        EXPECT_EQ(card->hasRewarded, watchesOut);
        card->close();
        fixture.engine.Frames(2);
        EXPECT_FALSE(fixture.ads->isShowingAdvert);
        EXPECT_FALSE(MusicPlayer::isPaused());
        EXPECT_EQ(fixture.rewards, watchesOut ? 1 : 0);
        EXPECT_FALSE(offer.isWaiting());
        // The next advert is on its way.
        EXPECT_TRUE(fixture.engine.RunUntil([&] { return fixture.ads->isAvailableRewardedAd(); }));
    }
}

TEST(AdvertsTest, AFailedShowEndsTheWaitAndTheMusicsPauseWithoutReward) {
    ServiceSettings settings;
    // An advert still loads under this setting, as the wait below requires; it is the showing that
    // fails.
    settings.adverts = ServiceHealth::Failing;
    AdvertFixture fixture(settings);
    RewardedAdvertOffer offer = fixture.Offer();
    ASSERT_TRUE(fixture.engine.RunUntil([&] { return fixture.ads->isAvailableRewardedAd(); }));
    offer.Request();
    fixture.engine.Frames(3);
    EXPECT_FALSE(fixture.ads->isShowingAdvert);
    EXPECT_FALSE(MusicPlayer::isPaused());
    EXPECT_FALSE(offer.isWaiting());
    EXPECT_EQ(fixture.rewards, 0);
}

TEST(AdvertsTest, WithNoFillTheScreenSaysSoAfterTenSeconds) {
    ServiceSettings settings;
    settings.advertFill = false;
    AdvertFixture fixture(settings);
    RewardedAdvertOffer offer = fixture.Offer();
    offer.Request();
    // The two waits bracket the limit: nothing at 9.5 seconds, exactly one notice by 10.5.
    fixture.engine.Seconds(9.5f);
    EXPECT_EQ(fixture.noAdverts, 0);
    fixture.engine.Seconds(1);
    EXPECT_EQ(fixture.noAdverts, 1);
    EXPECT_TRUE(fixture.engine.TakeError("no rewarded advert"));
}

TEST(AdvertsTest, ARefusedConsentBringsTheFormBackAndAnAcceptedOnePlays) {
    ServiceSettings settings;
    settings.consentRequired = true;
    ServiceSettings::Override(settings);
    TestEngine engine;
    engine.Spawn("PlatformServicesUpdater: {}");
    Analytics::Initialize();
    auto& ads = engine.Spawn<AdmobManager>("AdmobManager: {}");
    ads.Initialize();
    engine.Frames(3);
    ads.RequestPrivacyConsent();
    ASSERT_TRUE(engine.RunUntil([] { return Platform::consent().formOnScreen() != nullptr; }));
    Platform::consent().formOnScreen()->answer(false);
    ASSERT_TRUE(engine.RunUntil([&] { return ads.isInitialized; }));
    // Refusal doesn't stop the manager from initialising, it only leaves it unable to fill
    // adverts.
    EXPECT_TRUE(ads.canRequestButNotFillAds());

    int rewards = 0;
    RewardedAdvertOffer offer(
        ads, "ShopFreeBananas", [] {}, [&] { ++rewards; }, [] {});
    offer.Request();
    ASSERT_TRUE(engine.RunUntil([] { return Platform::consent().formOnScreen() != nullptr; }));
    Platform::consent().formOnScreen()->answer(true);
    ads.RequestRewardedAd(false);
    // The offer made before the answer is still waiting, so the advert shows without a second
    // Request.
    ASSERT_TRUE(engine.RunUntil([&] { return ads.isShowingAdvert; }, 12));
    engine.Seconds(6);
    Platform::adverts().onScreen()->close();
    engine.Frames(2);
    EXPECT_EQ(rewards, 1);
}
