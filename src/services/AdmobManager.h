#pragma once

#include <functional>
#include <memory>

#include "game/Manager.h"
#include "platform/Adverts.h"

/// Between the game and the advertising and consent services: the consent step, the content rating, and rewarded
/// adverts that play while the music waits.
class AdmobManager : public Manager {
public:
    void Initialize() override;

    void RequestPrivacyConsent();
    bool shouldRequestConsent() const;
    bool canRequestAndFillAds() const;
    bool canRequestButNotFillAds() const;
    bool isAvailableRewardedAd() const;

    void RequestRewardedAd(bool force);
    /// `advert` is the one shown, for the caller's own closed and failed handlers; null when none showed.
    bool ShowRewardAd(RewardedAdvert*& advert, std::function<void()> onReward);
    void ShowConsentForm(std::function<void()> completion);
    void SetupAdRequestConfiguration(bool setTestDevice = false);

    /// Shows the wait overlay until `test` passes, then runs `onLoad`; after 10 real seconds it runs `onTimeout`.
    static Sequence WaitForAdLoad(std::function<bool()> test, std::function<void()> onLoad,
                                  std::function<void()> onTimeout);

    bool isInitialized = false;
    bool isShowingAdvert = false;
    bool isUpdatingConsentInfo = false;
    bool isRequestingConsentForm = false;
    bool isLoadingRewardedAd = false;

private:
    void ConsentFormStep();
    void InitializeAdvertisingService();
    void OnAdvertEnded();
    static void LogConsent(std::string_view step);

    std::string rewardedAdUnitId;
    std::unique_ptr<RewardedAdvert> rewardedAd;
    int loadGeneration = 0;  ///< Which load an answer belongs to, when a forced one has overtaken it.
};

/// The one way in which a screen offers a rewarded advert: it asks for a load when shown, and on the player's request
/// shows the consent options, the advert, or the wait for one.
class RewardedAdvertOffer {
public:
    /// `placement` goes with the analytics events; `onReward` pays, once, after an advert that was watched out has
    /// closed; `onNoAdvert` says that there is none.
    RewardedAdvertOffer(Component& screen, std::string placement, std::function<void()> onUsed,
                        std::function<void()> onReward, std::function<void()> onNoAdvert);

    void Request();
    bool isWaiting() const { return isWatching; }

private:
    Sequence WaitForClose();

    Component& screen;
    std::string placement;
    std::function<void()> onUsed, onReward, onNoAdvert;
    bool isWatching = false;
    bool wasEarned = false;
    bool wasClosed = false;
};
