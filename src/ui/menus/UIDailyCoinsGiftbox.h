#pragma once

#include "engine/animation/Animator.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "foundation/events/MetagameEvents.h"
#include "ui/framework/UIInventory.h"
#include "ui/framework/UIPanel.h"
#include "ui/framework/UIPanelTransitions.h"

/// The daily present: a box drops in, a tap opens it, and its coins go into the purse.
class UIDailyCoinsGiftbox : public UIPanel {
public:
    void Show(bool instant = false) override;
    void Hide(bool instant = false) override;
    void OnInputAction(InputAction inputAction) override;

private:
    void OnTransitionInComplete() override;
    Sequence GiftSequence();
    Sequence PlayState(AnimationName state);
    /// The reminder of the next gift, unless the last one asked for before today was this one.
    static void ScheduleNotification();
    void SetVisibleNotifyCheckmark(bool visible, bool instant);

    Ref<Animator> animator;
    Ref<Object> buttonOpen, buttonNotification;
    /// What the opened box shows: the coins it held, or nothing when it held none.
    Ref<Object> prize;
    Ref<Label> textCoins;
    Ref<Image> imageNotifyCheckmark;
    Ref<UIPanelTransition> panelWatchVideo, panelReminder, panelClose;
    Ref<UIInventory> inventory;
    AUTHORED(UIPanel, animator, Required(buttonOpen), buttonNotification, prize, textCoins, imageNotifyCheckmark,
             Required(panelWatchVideo), panelReminder, Required(panelClose), inventory)

    bool userEarnedReward = false, isAdClosed = false;
    int day = -1;
    SequenceHandle giftSequence;
};
