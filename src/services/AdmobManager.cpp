/*
 * Takes the game from privacy consent to a rewarded advert and its reward. AdmobManager settles
 * consent, then starts the advertising service, and only then loads adverts; callbacks carry each
 * step on to the next and hold the manager by pointer, so it must outlive them. It keeps one
 * loaded advert and asks for the next when that one closes or fails to show. RewardedAdvertOffer
 * serves one screen on top of this: Request asks for consent, shows the advert or waits for a
 * load, and WaitForClose pays the reward.
 */
#include "services/AdmobManager.h"

#include "data/save/SaveDataSystem.h"
#include "engine/audio/MusicPlayer.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "foundation/Timer.h"
#include "game/Game.h"
#include "game/GameInfo.h"
#include "platform/Platform.h"
#include "platform/desktop/ServiceSettings.h"
#include "services/Analytics.h"
#include "services/ConsentUtil.h"
#include "services/RemoteConfigManager.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIOverlays.h"

REGISTER(AdmobManager);

namespace {

using Status = ConsentService::Status;

constexpr float kAdvertWaitSeconds = 10;
constexpr float kAdvertWaitPoll = 0.1f;

ConsentService& consent() {
    return Platform::consent();
}

bool isRunActiveOrStarting() {
    return Game::info && (Game::info->isRunActive || Game::info->isRunStart);
}

void ShowWaitOverlay(bool show) {
    if (!UI::waitOverlay) return;
    if (show) {
        UI::waitOverlay->Show();
    } else {
        UI::waitOverlay->Hide();
    }
}

AdvertService::ContentRating RatingOf(std::string_view text) {
    if (text.empty()) return AdvertService::ContentRating::Unspecified;
    // A word that is no known rating falls back on G, while an empty text leaves the rating
    // Unspecified.
    return ParseEnum<AdvertService::ContentRating>(text).value_or(AdvertService::ContentRating::G);
}

}  // namespace

void AdmobManager::Initialize() {
    isInitialized = false;
    rewardedAdUnitId = ServiceSettings::current().rewardedAdvertUnit;
    Game::Register(this);
    consent().Update([this](const std::string& error) {
        if (!error.empty()) return Log::Error("ConsentInformation {0}", error);
        // A required form is only loaded ahead here, not shown, and the service stays off until
        // RequestPrivacyConsent has dealt with it. After an error it stays off as well.
        if (consent().status() == Status::Required) {
            Log::Info("ConsentInformation preloading consent form");
            consent().LoadForm([](const std::string& formError) {
                if (!formError.empty()) Log::Error("ConsentInformation {0}", formError);
            });
            return;
        }
        InitializeAdvertisingService();
    });
}

void AdmobManager::LogConsent(std::string_view step) {
    Log::Info("ConsentInformation {0} {1:0.000}s", step, Time::realTime());
}

bool AdmobManager::shouldRequestConsent() const {
    return consent().status() == Status::Unknown || consent().status() == Status::Required;
}

// Where adverts may be requested, exactly one of this and canRequestButNotFillAds holds; where
// they may not, neither does.
bool AdmobManager::canRequestAndFillAds() const {
    return consent().canRequestAds() && ConsentUtil::CanAdMobFillAds();
}

bool AdmobManager::canRequestButNotFillAds() const {
    return consent().canRequestAds() && !ConsentUtil::CanAdMobFillAds();
}

bool AdmobManager::isAvailableRewardedAd() const {
    return rewardedAd && rewardedAd->CanShow();
}

void AdmobManager::RequestPrivacyConsent() {
    if (isUpdatingConsentInfo || isRequestingConsentForm) {
        return Log::Info("ConsentInformation Ignored - already busy requesting consent");
    }
    switch (consent().status()) {
        case Status::Unknown:
            LogConsent("Update");
            isUpdatingConsentInfo = true;
            consent().Update([this](const std::string& error) {
                LogConsent("UpdateResponse");
                // Cleared before the error is looked at; left set, it would make every later
                // request count as busy.
                isUpdatingConsentInfo = false;
                if (!error.empty()) return Log::Error("ConsentInformation {0}", error);
                ConsentFormStep();
            });
            break;
        case Status::NotRequired:
        case Status::Obtained: InitializeAdvertisingService(); break;
        case Status::Required: ConsentFormStep(); break;
    }
}

void AdmobManager::ConsentFormStep() {
    LogConsent("Popup");
    const Status status = consent().status();
    // During a run no form is put over the game; the service starts with the consent as it stands.
    if (status == Status::NotRequired || status == Status::Obtained || isRunActiveOrStarting()) {
        return InitializeAdvertisingService();
    }
    isRequestingConsentForm = true;
    ShowWaitOverlay(true);
    consent().LoadAndShowFormIfRequired([this](const std::string& error) {
        LogConsent("PopupResponse");
        isRequestingConsentForm = false;
        ShowWaitOverlay(false);
        // An error does not stop the service from starting, as RequestRewardedAd tests the consent
        // again before each load.
        if (!error.empty()) Log::Error("ConsentInformation {0}", error);
        InitializeAdvertisingService();
    });
}

// The completion runs only after the form has ended without an error; during a run or after an
// error it is not called.
void AdmobManager::ShowConsentForm(std::function<void()> completion) {
    LogConsent("Popup");
    if (isRunActiveOrStarting()) return;
    isRequestingConsentForm = true;
    ShowWaitOverlay(true);
    consent().ShowPrivacyOptionsForm([this, completion](const std::string& error) {
        LogConsent("PopupResponse");
        isRequestingConsentForm = false;
        ShowWaitOverlay(false);
        if (!error.empty()) return Log::Error("ConsentInformation {0}", error);
        if (completion) completion();
    });
}

void AdmobManager::InitializeAdvertisingService() {
    Log::Info("adverts: initialising");
    const bool partnerConsent = consent().status() == Status::NotRequired ||
                                ConsentUtil::DetectAdConfiguration() == ConsentUtil::AdConfiguration::ALL;
    Log::Info("adverts: mediation partners {0} consent (GDPR message 1.0.0; CCPA and do-not-sell set)",
              partnerConsent ? "have" : "lack");
    SetupAdRequestConfiguration();
    const RemoteConfigManager* remote = RemoteConfigManager::instance;
    const bool withMediation = !(remote && remote->disableAdMobMediation());
    if (!withMediation) Log::Info("adverts: mediation is disabled by the remote configuration");
    Platform::adverts().Initialize(withMediation, [this](std::vector<AdvertService::Adapter> adapters) {
        Log::Info("adverts: initialised");
        for (const auto& adapter : adapters) {
            Log::Info("adverts: adapter {0} ({1}): {2}, {3:0.000}s", adapter.name, adapter.description,
                      adapter.isReady ? "ready" : "not ready", adapter.latencySeconds);
        }
        // Until this answer comes, RequestRewardedAd and ShowRewardAd turn their callers away.
        isInitialized = true;
    });
}

void AdmobManager::SetupAdRequestConfiguration(bool /*setTestDevice*/) {
    const std::string& stored = Game::save ? Game::save->userSettings.maxAdContentRating : std::string();
    // Where the settings could not be read, the age is not known: the adverts keep to what suits a child.
    const bool isAgeUnknown = Trim(stored).empty() && Game::save && Game::save->areUserSettingsUnreadable();
    const AdvertService::ContentRating rating = isAgeUnknown ? AdvertService::ContentRating::G : RatingOf(stored);
    Log::Info("adverts: maximum content rating {0}", EnumName(rating));
    Platform::adverts().SetMaxContentRating(rating);
}

void AdmobManager::RequestRewardedAd(bool force) {
    if (!consent().canRequestAds()) {
        Log::Warning(
            "cannot request ad due to missing consent (ConsentStatus: {0}, PrivacyOptionsRequirementStatus: {1})",
            EnumName(consent().status()), EnumName(consent().privacyOptionsRequirement()));
        // The consent steps end with starting the service and load no advert, so the caller has to
        // ask again.
        return RequestPrivacyConsent();
    }
    if (!isInitialized) return Log::Error("adverts: the advertising service is not initialised");
    if (isLoadingRewardedAd && !force) return;

    isLoadingRewardedAd = true;
    // An advert on screen must stay alive, as the pointer handed out by ShowRewardAd still refers
    // to it.
    if (!isShowingAdvert) rewardedAd.reset();
    // A forced request may overtake one under way. If load 4 is pending and a forced one becomes
    // 5, the answer to 4 is dropped without touching isLoadingRewardedAd, and the answer to 5
    // clears it.
    const int generation = ++loadGeneration;
    Platform::adverts().LoadRewarded(
        rewardedAdUnitId, [this, generation](std::unique_ptr<RewardedAdvert> loaded, const std::string& error) {
            if (generation != loadGeneration) return;
            isLoadingRewardedAd = false;
            if (!loaded) return Log::Error("adverts: no rewarded advert for {0}: {1}", rewardedAdUnitId, error);
            if (isShowingAdvert) return;  // The advert on screen is still held; the next show loads anew.
            rewardedAd = std::move(loaded);
            rewardedAd->onClosed.push_back([this] { RequestRewardedAd(true); });
            rewardedAd->onFailedToShow.push_back([this](const std::string&) { RequestRewardedAd(true); });
        });
}

void AdmobManager::OnAdvertEnded() {
    isShowingAdvert = false;
    MusicPlayer::Resume();
}

// The advert is null whenever the result is false. Otherwise it points to an object that
// rewardedAd still owns, so a caller must neither delete it nor keep it past the next load.
bool AdmobManager::ShowRewardAd(RewardedAdvert*& advert, std::function<void()> onReward) {
    advert = nullptr;
    if (!isInitialized) {
        Log::Error("adverts: the advertising service is not initialised");
        return false;
    }
    if (!isAvailableRewardedAd()) {
        Log::Info("Rewarded ad is requested, but not loaded.");
        RequestRewardedAd(false);
        return false;
    }
    advert = rewardedAd.get();
    // Goes in front of the handler that RequestRewardedAd added, so that isShowingAdvert is false
    // by the time that one asks for the next advert; otherwise the spent one would be kept.
    advert->onClosed.insert(advert->onClosed.begin(), [this] {
        Log::Info("Ad Rewarded Video Closed");
        OnAdvertEnded();
    });
    // A failed show ends the wait too, and pays nothing.
    advert->onFailedToShow.insert(advert->onFailedToShow.begin(), [this](const std::string& error) {
        Log::Warning("Ad Rewarded Video failed to show: {0}", error);
        OnAdvertEnded();
    });
    MusicPlayer::Pause();
    Log::Info("Ad Rewarded Video Show");
    // Set before Show, so that a failure reported from within Show is not overwritten afterwards.
    isShowingAdvert = true;
    advert->Show(std::move(onReward));
    return true;
}

// The functions are taken by value because the coroutine still needs them after the caller's own
// are gone.
Sequence AdmobManager::WaitForAdLoad(std::function<bool()> test, std::function<void()> onLoad,
                                     std::function<void()> onTimeout) {
    ShowWaitOverlay(true);
    Timer timer(Timer::UnscaledTime);
    timer.Reset();
    // Tested before the first wait, so an advert that is ready goes on at once. The test knows
    // nothing of a failed load, which ends through the time limit.
    while (!test()) {
        if (timer > kAdvertWaitSeconds) {
            ShowWaitOverlay(false);
            if (onTimeout) onTimeout();
            co_return;
        }
        co_await WaitRealSeconds(kAdvertWaitPoll);
    }
    // Hidden before onLoad, which may put the overlay up again: Request can go on to the consent
    // form.
    ShowWaitOverlay(false);
    if (onLoad) onLoad();
}

RewardedAdvertOffer::RewardedAdvertOffer(Component& screen, std::string placement, std::function<void()> onUsed,
                                         std::function<void()> onReward, std::function<void()> onNoAdvert)
    : screen(screen),
      placement(std::move(placement)),
      onUsed(std::move(onUsed)),
      onReward(std::move(onReward)),
      onNoAdvert(std::move(onNoAdvert)) {}

// The functions made here keep a pointer to the offer, so it must stay where it is until the form,
// the load or the advert is over.
void RewardedAdvertOffer::Request() {
    AdmobManager* ads = Game::ads;
    if (!ads || isWatching) return;
    if (ads->canRequestButNotFillAds()) {
        return ads->ShowConsentForm([this, ads] {
            // Asks again only if adverts are now allowed; without this test a refusal would bring
            // the form up over and over.
            if (ads->canRequestAndFillAds()) Request();
        });
    }
    if (ads->isAvailableRewardedAd()) {
        RewardedAdvert* advert = nullptr;
        wasEarned = wasClosed = false;
        const bool shown = ads->ShowRewardAd(advert, [this] {
            wasEarned = true;
            Analytics::Send(Analytics::EventType::rewarded_completed, "placement", placement);
        });
        if (!shown || !advert) {
            if (onNoAdvert) onNoAdvert();
            return;
        }
        advert->onClosed.push_back([this] { wasClosed = true; });
        advert->onFailedToShow.push_back([this](const std::string&) {
            Analytics::Send(Analytics::EventType::rewarded_failed, "placement", placement);
            wasClosed = true;
        });
        if (onUsed) onUsed();
        Analytics::Send(Analytics::EventType::rewarded_opt_in, "placement", placement);
        isWatching = true;
        screen.StartSequence(WaitForClose());
        return;
    }
    ads->RequestRewardedAd(false);
    // A load in time calls Request once more, which then finds the advert ready and shows it.
    screen.StartSequence(
        AdmobManager::WaitForAdLoad([ads] { return ads->isAvailableRewardedAd(); }, [this] { Request(); }, onNoAdvert));
}

Sequence RewardedAdvertOffer::WaitForClose() {
    co_await WaitUntil([this] { return wasClosed; });
    // Cleared before the reward, so that onReward may ask for another advert.
    isWatching = false;
    // An advert closed too early ends the wait as well, but wasEarned is still false then.
    if (wasEarned && onReward) onReward();
}
