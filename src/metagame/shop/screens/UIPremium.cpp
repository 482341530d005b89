/*
 * Offers bananas for watching an advert and holds the offer back until a day after the last
 * reward. The time of that reward lives in the user settings, and both the buttons and the
 * countdown are worked out from it. A tap goes to the advert offer, which calls back either to
 * pay, which restarts the wait, or to say that no advert was available. While the panel is visible
 * it refreshes the row every few frames, so the countdown moves and the button returns by itself.
 */
#include "metagame/shop/screens/UIPremium.h"

#include <algorithm>

#include "data/save/SaveDataSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UiTweens.h"
#include "foundation/SafetyExtensions.h"
#include "game/Game.h"
#include "metagame/shop/ShopManager.h"
#include "services/AdmobManager.h"
#include "services/Analytics.h"
#include "ui/framework/MenuManager.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIInventory.h"
#include "ui/framework/UIWidget.h"
#include "ui/hud/UIPickupOverlay.h"

REGISTER(UIFreeBananasRow);
REGISTER(UIPremium);

namespace {

constexpr std::string_view kRewardedAdItem = "shopID_premiumBananas_RewardedAd";
constexpr std::string_view kPlacement = "ShopFreeBananas";

ShopItem* RewardedAdItem() {
    return Game::shop ? Game::shop->shopConfig->GetShopItemById(kRewardedAdItem) : nullptr;
}

}  // namespace

TimeSpan UIPremium::rewardedAdTimeLeft() {
    const DateTime last = Game::save->userSettings.lastTimeFreeBananaRewardedAdvert;
    // Someone who was never paid gets a negative wait, which canWatchRewardedAd takes as ready,
    // and no sum is done on a date that stands for never.
    if (last.isNever()) return -rewardedAdDelay;
    return (last + rewardedAdDelay) - WallClock::Now();
}

int UIPremium::PickupCount(int amount) {
    // Amounts up to 200 give 20, 16600 lies halfway and gives 110, and 33000 or more gives 200.
    const float share = std::clamp((static_cast<float>(amount) - 200) / 32800, 0.0f, 1.0f);
    return static_cast<int>(share * 180 + 20);
}

std::string UIPremium::FormatTimeLeft(TimeSpan left) {
    using namespace std::chrono;
    // Parts of a second are dropped, so 3725.9 seconds reads "1:02:05" and the last moment of the
    // wait reads "0:00:00".
    const auto seconds = duration_cast<std::chrono::seconds>(left).count();
    return Format("{0}:{1:00}:{2:00}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

void UIPremium::OnCreate() {
    // The three callbacks below answer an advert on its way, a reward earned, and a show that
    // failed. Nothing is paid or written to the save before the second of them.
    UIPanel::OnCreate();
    // The advert service guards the wait: a show that fails ends it unpaid, and only one runs at a time.
    offer = std::make_shared<RewardedAdvertOffer>(
        *this, std::string(kPlacement),
        [] {
            // The advert is on its way: a second click answers the tap.
            UI::PlayClickSoundEffect();
            Analytics::Send(Analytics::EventType::ShopFreeBananasUsed);
        },
        [this] { PayReward(); }, [this] { SetVisibleNoAdvertAvailable(true, false); });
}

void UIPremium::ShowBananas() {
    SetSection(PremiumSection::Bananas, true);
    Show(false);
}

void UIPremium::SetSection(PremiumSection section, bool instant) {
    // Hiding the panel leaves the section set, so opening it again stops here and sends no second
    // pair of events.
    if (currentSection == section) return;
    currentSection = section;
    if (sectionBananas) sectionBananas->Show(instant);
    Analytics::Send(Analytics::EventType::ShopFreeBananasPresent);
    Analytics::Send(Analytics::EventType::rewarded_available, "placement", std::string(kPlacement));
}

void UIPremium::Show(bool instant) {
    if (inventory) inventory->SetEnabled(true);
    if (sectionBananas) {
        // On a squarer screen the section is drawn smaller, to keep clear of the purse and the close button.
        constexpr float kNarrowestWideAspect = 1.55f, kNarrowScale = 0.75f;
        // A 4:3 screen, at 1.33, gets the smaller scale; 16:9, at 1.78, keeps the full size.
        const float scale = Screen::aspect() < kNarrowestWideAspect ? kNarrowScale : 1.0f;
        sectionBananas->frame().SetPosition(Vec2(0));
        sectionBananas->object().SetLocalScale(Vec3(scale, scale, 1));
    }
    // The row is found and filled before the panel appears, so it does not show old text or the
    // wrong button at first.
    Initialize();
    framesShown = 0;
    UIPanel::Show(instant);
    // Asking on opening gives an advert time to load before the player taps.
    if (AdmobManager* ads = Game::ads; ads && !ads->isAvailableRewardedAd()) ads->RequestRewardedAd(false);
}

void UIPremium::Hide(bool instant) {
    UIPanel::Hide(instant);
    if (inventory) inventory->SetEnabled(false);
}

void UIPremium::Initialize() {
    // The row is looked up once and then kept. Inactive objects are searched too, because the
    // section may still be hidden at this point.
    if (!freeBananasRow)
        freeBananasRow = contentBody->GetComponentInChildren<UIFreeBananasRow>(Search::IncludeInactive);
    RefreshButtonRewardedVideo();
}

void UIPremium::UpdateVisible(float dt) {
    UIPanel::UpdateVisible(dt);
    // At 60 frames a second this refreshes three times a second, often enough for a countdown in
    // whole seconds.
    if (currentSection == PremiumSection::Bananas && ++framesShown % 20 == 0) RefreshButtonRewardedVideo();
}

void UIPremium::RefreshButtonRewardedVideo() {
    if (!freeBananasRow) return;
    const ShopItem* item = RewardedAdItem();
    freeBananasRow->locTitle->SetTerm("Shop/PREMIUM_TITLE_BANANAS_REWARDED_AD");
    if (freeBananasRow->payoutTotal) {
        freeBananasRow->payoutTotal->SetText(item && !item->payouts.empty() ? item->payouts.front().GetFormattedPrice()
                                                                            : "");
    }
    using SafetyExtensions::SetActiveSafe;
    // The two buttons take opposite values, so exactly one of them is offered at a time.
    const bool canWatch = canWatchRewardedAd();
    SetActiveSafe(freeBananasRow->watchButton.get(), canWatch);
    SetActiveSafe(freeBananasRow->waitButton.get(), !canWatch);
    const std::string caption =
        canWatch ? Localization::Get("Shop/PREMIUM_TITLE_BANANAS_REWARDED_AD_WATCH_VIDEO", "Watch Video")
                 : FormatTimeLeft(rewardedAdTimeLeft());
    // Both labels get the same caption, since only the one on the active button is seen.
    if (freeBananasRow->price) freeBananasRow->price->SetText(caption);
    if (freeBananasRow->waitLabel) freeBananasRow->waitLabel->SetText(caption);
}

void UIPremium::SetVisibleNoAdvertAvailable(bool visible, bool instant) {
    if (!freeBananasRow) return;
    freeBananasRow->locTitle->SetTerm("Menu/GAMEOVER_REVIVE_VIDEO_UNAVAILABLE");
    // The message is set in any case; the sound and the pop belong only to a visible change that
    // is not instant.
    if (!visible || instant) return;
    UI::PlayTickSoundEffect();
    Object& title = freeBananasRow->locTitle->object();
    title.SetLocalScale(Vec3(0.25f, 0.25f, 1));
    // A pop still running from an earlier failure would pull at the same scale.
    titlePop.Kill();
    // Unscaled time lets the pop play even while the game's own time is slowed or stopped.
    titlePop = Tweens::Scale(&title, Vec3(1), 0.5f).WithEase(Ease::OutElastic, 2, 0.5f).Unscaled();
}

void UIPremium::OnInputAction(InputAction inputAction) {
    switch (inputAction) {
        case InputAction::Shop_WatchVideo:
            UI::PlayClickSoundEffect();
            // The wait is checked again here because the button is refreshed only now and then,
            // and a second tap must not start another request while one is pending.
            if (!canWatchRewardedAd() || offer->isWaiting()) return;
            offer->Request();
            return;
        case InputAction::Generic_Back:
        case InputAction::Generic_Exit:
            UI::PlayBackSoundEffect();
            // As the active panel of the menu it leaves through the menu's history; laid over
            // another panel it only hides itself.
            if (UI::menu->activePanel() == this) return UI::menu->GoBack();
            Hide(false);
            return;
        default: return;
    }
}

void UIPremium::PayReward() {
    // The new wait is saved before the bananas are added, so it holds even if the game closes
    // during the payment.
    Game::save->userSettings.lastTimeFreeBananaRewardedAdvert = WallClock::Now();
    Game::save->SaveUserSettings();
    const ShopItem* item = RewardedAdItem();
    if (item) Game::save->AddTransaction(item->transactions());
    Analytics::Send(Analytics::EventType::ShopFreeBananasEarned);
    // Without a payout to read, the amount of 1 still makes PickupCount send its minimum of 20
    // bananas flying; this number is for show and does not change what is paid.
    const int amount = item && !item->payouts.empty() ? item->payouts.front().amount : 1;
    if (freeBananasRow && freeBananasRow->icon && UI::pickupOverlay) {
        UI::pickupOverlay->AddPickup(freeBananasRow->icon->frame().screenRect().center(), PickupCount(amount));
    }
    // The wait has just begun again, so the watch button gives way to the countdown at once.
    RefreshButtonRewardedVideo();
}
