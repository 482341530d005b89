#pragma once

#include <memory>

#include "engine/animation/Tween.h"
#include "engine/base/DateTime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/framework/UIPanel.h"

class RewardedAdvertOffer;
class UIInventory;
class UIWidget;

/// The row that offers free bananas for an advert, once a day.
class UIFreeBananasRow : public Component {
public:
    Ref<Image> icon;
    Ref<Label> locTitle, payoutTotal, price;
    /// While the wait runs, the button that invites to watch gives way to a plain one that counts down.
    Ref<Object> watchButton, waitButton;
    Ref<Label> waitLabel;
    AUTHORED(Component, icon, Required(locTitle), payoutTotal, price, watchButton, waitButton, waitLabel)
};

/// Free bananas, laid over the shop: an advert a day pays a heap of them.
class UIPremium : public UIPanel {
public:
    NESTED_ENUM(PremiumSection, None, Bananas);

    static constexpr TimeSpan rewardedAdDelay = std::chrono::hours(24);
    static TimeSpan rewardedAdTimeLeft();
    static bool canWatchRewardedAd() { return rewardedAdTimeLeft() <= TimeSpan::zero(); }
    /// How many bananas fly for a payout: from 20 to 200.
    static int PickupCount(int amount);
    /// The wait as "H:MM:SS", the hours not capped at 24.
    static std::string FormatTimeLeft(TimeSpan left);

    /// The shop's way in.
    void ShowBananas();
    void SetSection(PremiumSection section, bool instant);
    void Show(bool instant = false) override;
    void Hide(bool instant = false) override;
    void OnInputAction(InputAction inputAction) override;
    void Initialize();
    void RefreshButtonRewardedVideo();
    void SetVisibleNoAdvertAvailable(bool visible, bool instant);

    PremiumSection currentSection = PremiumSection::None;

private:
    void OnCreate() override;
    void UpdateVisible(float dt) override;
    void PayReward();

    Ref<UIInventory> inventory;
    Ref<Frame> contentBody;
    Ref<UIWidget> sectionBananas;
    AUTHORED(UIPanel, inventory, Required(contentBody), sectionBananas)

    Ref<UIFreeBananasRow> freeBananasRow;
    std::shared_ptr<RewardedAdvertOffer> offer;
    TweenHandle titlePop;
    int framesShown = 0;
};
