#pragma once

#include <map>
#include <memory>

#include "engine/animation/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "metagame/shop/screens/UIShopItemCard.h"
#include "ui/framework/UIPanel.h"
#include "ui/framework/UIPanelTransitions.h"

class MissionReward;
class ShopItem;
class UIGameOver;

ENUM(ResultPageType, None, SocialShare, ShopUpsell, ShopUnlock, NothingToShow, PetShopHint, ChampionUnlock = 7);

/// What the result page shows under the run's numbers; this plain one shows nothing more.
class UIGameOverResultPage : public Component {
public:
    virtual ResultPageType resultPageType() const { return ResultPageType::NothingToShow; }
    virtual void Initialize() {}
    virtual void SetVisible(bool visible, bool instant);

    bool isVisible = false;
    std::shared_ptr<MissionReward> missionReward;

protected:
    Ref<Group> canvasGroup;  ///< Unless content names another, that of its own object.
    AUTHORED(Component, canvasGroup)

    void OnCreate() override;
};

/// The picture of the new record, made by the staging area, as it would be shared.
class UIGameOverResultPageSocialShare : public UIGameOverResultPage {
public:
    ResultPageType resultPageType() const override { return ResultPageType::SocialShare; }
    void SetVisible(bool visible, bool instant) override;

private:
    Ref<Image> upsellImage;
    AUTHORED(UIGameOverResultPage, Required(upsellImage))
};

/// The shop is open now: authored content, whose button reaches the result page.
class UIGameOverResultPageShopUnlock : public UIGameOverResultPage {
public:
    ResultPageType resultPageType() const override { return ResultPageType::ShopUnlock; }
};

class UIGameOverResultPageChampionUnlock : public UIGameOverResultPage {
public:
    ResultPageType resultPageType() const override { return ResultPageType::ChampionUnlock; }
};

/// The pet that a won unlock put on sale, and the way to it in the shop.
class UIGameOverResultPagePetShopHint : public UIGameOverResultPage, public IInputActionHandler {
public:
    ResultPageType resultPageType() const override { return ResultPageType::PetShopHint; }
    void Initialize() override;
    void OnInputAction(InputAction inputAction) override;

private:
    Ref<Image> imageShopIcon;
    Ref<Label> textShopItemTitle;
    AUTHORED(UIGameOverResultPage, imageShopIcon, textShopItemTitle)

    ShopItem* shopItem = nullptr;
};

/// One shop item worth a look, with its price, and the way to it in the shop.
class UIGameOverResultPageShopUpsell : public UIGameOverResultPage, public IInputActionHandler, UIShopItemCard {
public:
    ResultPageType resultPageType() const override { return ResultPageType::ShopUpsell; }
    void Initialize() override;
    void SetVisible(bool visible, bool instant) override;
    void OnInputAction(InputAction inputAction) override;

private:
    ShopItem* PickItem();

    AUTHORED(UIGameOverResultPage, icon, textShopItemPriceIcon, textShopItemName, textShopItemCategory, textLevel,
             textShopItemPrice, textShopItemPriceDiscount, textShopItemCoupon, couponLabel)

    ShopItem* shopItem = nullptr;  ///< Kept from one game over to the next, so that it is not offered twice running.
    std::vector<ShopItem*> predeterminedItems;
};

/// The last page after a run: its numbers count up, the record shows, and the buttons lead on.
class UIGameOverResult : public UIPanel {
public:
    NESTED_ENUM(Record, None, New, Friend);
    static constexpr int askRateGame = 4;

    void Initialize();
    void ResetResultPage() { currentResultPage = ResultPageType::None; }
    void Show(bool instant = false) override;
    void Hide(bool instant = false) override;
    void OnInputAction(InputAction inputAction) override;
    void TryPickResultPage();
    void ShowResultPage(ResultPageType resultPage, std::shared_ptr<MissionReward> reward);
    TweenHandle CreateCounterTween(Label* text, int64_t to, std::string format);
    bool shouldShowRatingPopup() const;
    void ShowRatingPopup();

    ResultPageType currentResultPage = ResultPageType::None;
    int viewCount = 0;
    bool isFirstShow = true;
    bool isAskRatingShown = false;
    Record record = Record::None;

private:
    void OnCreate() override;
    void OnTransitionInComplete() override;
    void Leave(InputAction inputAction);
    void Share();
    std::vector<UIPanelTransitionGeneric*> buttons() const;

    Ref<UIGameOver> gameOverPanel;
    Ref<Frame> resultPagesParent;
    Ref<Object> newRecordEffects, newRecordLabel;
    Ref<Label> textDistance, textBananas, textBestRun, textFriendBest, textRecord;
    Ref<Label> textDistanceCaption;  ///< Names the first number: the distance, or a champion run's score.
    Ref<UIPanelTransitionGeneric> buttonQuickChangeLocked, buttonQuickChangeUnlocked, buttonShopLocked,
        buttonShopUnlocked, buttonLeaderboards, buttonShare, buttonPlayAgain;
    AUTHORED(UIPanel, gameOverPanel, resultPagesParent, newRecordEffects, newRecordLabel, textDistance, textBananas,
             textBestRun, textFriendBest, textRecord, buttonQuickChangeLocked, buttonQuickChangeUnlocked,
             buttonShopLocked, buttonShopUnlocked, buttonLeaderboards, buttonShare, buttonPlayAgain,
             textDistanceCaption)

    std::map<ResultPageType, Ref<UIGameOverResultPage>> resultPages;
    TweenGroup _entrance;
};
