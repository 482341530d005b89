#pragma once

#include <optional>

#include "engine/animation/Tween.h"
#include "engine/ui/Label.h"
#include "metagame/events/EventMissionsInfo.h"
#include "ui/framework/UIPanel.h"
#include "ui/framework/UIPanelTransitions.h"

class EventMission;
class UIEventMissionDay;
class UIGameOver;

/// One of the two reward panels of the event result page: the day as a preview of what it pays, or as it was paid.
class UIGameOverResultEventPage : public Component {
public:
    NESTED_ENUM(PageType, Failed, Completed);

    /// Always at once.
    virtual void SetVisible(bool visible, bool instant);
    PageType pageType() const { return _pageType; }
    UIEventMissionDay* rewardPreview() const;

    bool isVisible = false;

private:
    Ref<Group> canvasGroup;
    PageType _pageType = PageType::Failed;
    Ref<UIEventMissionDay> _rewardPreview;
    AUTHORED(Component, Required(canvasGroup), _pageType, Required(_rewardPreview))
};

/// The last page after an event day: whether the day was won, its reward, and play again or try again.
class UIGameOverResultEventMission : public UIPanel {
public:
    void Initialize(EventMission* eventMission);
    void Show(bool instant = false) override;
    void Hide(bool instant = false) override;
    void OnInputAction(InputAction inputAction) override;

    Label* visibleTitle() const { return textTitleVisible; }
    Label* visibleDescription() const { return textDescVisible; }
    UIGameOverResultEventPage* previewPage() const { return pageRewardPreview; }
    UIGameOverResultEventPage* completedPage() const { return pageRewardShop; }

private:
    void OnCreate() override;
    void OnTransitionInComplete() override;
    std::vector<UIPanelTransitionGeneric*> buttonsInOrder() const;

    Ref<UIGameOver> gameOverPanel;
    Ref<Label> textTitleSuccess, textTitleFailed, textDescFailed, textDescReturnTomorrow, textDescCompletedEvent;
    Ref<UIPanelTransitionGeneric> buttonQuickChangeLocked, buttonQuickChangeUnlocked, buttonShopLocked,
        buttonShopUnlocked, buttonLeaderboards, buttonShare, buttonPlayAgain, buttonTryAgain;
    Ref<Object> buttonPause;  ///< Only for a day still to be won: a won one has nothing left to pause.
    Ref<UIGameOverResultEventPage> pageRewardPreview, pageRewardShop;
    AUTHORED(UIPanel, gameOverPanel, Required(textTitleSuccess), Required(textTitleFailed), Required(textDescFailed),
             Required(textDescReturnTomorrow), Required(textDescCompletedEvent), buttonQuickChangeLocked,
             buttonQuickChangeUnlocked, buttonShopLocked, buttonShopUnlocked, buttonLeaderboards, buttonShare,
             buttonPlayAgain, buttonTryAgain, buttonPause, Required(pageRewardPreview), Required(pageRewardShop))

    Ref<Label> textTitleVisible, textDescVisible;
    bool isFirstShow = false;
    EventMission* mission = nullptr;
    EventMissionsInfo* eventInfo = nullptr;
    std::optional<EventReward> eventReward;
    SequenceHandle _entrance;
};
