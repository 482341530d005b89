/*
 * Runs the daily gift as one coroutine that input pushes along. Show resets the screen, and the
 * end of its transition starts GiftSequence, which presents the box and waits for the open action.
 * It then gives the coins, plays the opening and deals with the reminder for the next gift. Hide
 * stops the sequence wherever it stands.
 */
#include "ui/menus/UIDailyCoinsGiftbox.h"

#include "data/GameDataUtil.h"
#include "data/save/SaveDataSystem.h"
#include "engine/base/Format.h"
#include "engine/ui/UiTweens.h"
#include "foundation/AnimatorExtensions.h"
#include "game/Game.h"
#include "game/audio/AudioHelper.h"
#include "platform/Platform.h"
#include "services/AdmobManager.h"
#include "services/Analytics.h"
#include "services/NotificationUtil.h"
#include "ui/framework/UI.h"

REGISTER(UIDailyCoinsGiftbox);

void UIDailyCoinsGiftbox::Show(bool instant) {
    UIPanel::Show(instant);
    // The sequence waits on isAdClosed; left over from an earlier visit, it would open the box
    // unasked.
    userEarnedReward = isAdClosed = false;
    // The gifts given so far plus one: after 4 it is 5. It is kept for the visit, so that the
    // events before and after the giving carry the same number.
    day = Game::save->data.totalGivenDailyGiftboxes + 1;
    buttonOpen->SetActive(true);
    if (prize) prize->SetActive(true);
    if (animator) animator->CrossFade("Hide", 0);
    panelWatchVideo->TransitionOut(true, [] {});
    if (panelReminder) panelReminder->TransitionOut(true, [] {});
    panelClose->TransitionOut(true, [] {});
    // The purse stays still until the box opens, but it reads what the player has, not what it read last.
    if (inventory) inventory->Refresh(true);
    if (AdmobManager* ads = Game::ads; ads && !ads->isAvailableRewardedAd()) ads->RequestRewardedAd(false);
    Analytics::Send(Analytics::EventType::DailyGiftPresent, "day", int64_t(day));
    Analytics::Send(Analytics::EventType::rewarded_available, "placement", "DailyGiftbox");
}

void UIDailyCoinsGiftbox::OnTransitionInComplete() {
    UIPanel::OnTransitionInComplete();
    // The panel may have been hidden by now, and a sequence already running must not get a second
    // beside it, as both would try to give the gift.
    if (isVisible && !giftSequence.isRunning()) giftSequence = StartSequence(GiftSequence());
}

Sequence UIDailyCoinsGiftbox::PlayState(AnimationName state) {
    // Without an animator the sequence simply goes on, without a wait.
    if (!animator) co_return;
    animator->Play(state, 0.0f);
    co_await AnimatorExtensions::WaitWhilePlaying(animator, state);
}

Sequence UIDailyCoinsGiftbox::GiftSequence() {
    if (Game::audio) Game::audio->Play_2D("UI_Giftbox_Show");
    co_await PlayState("Show");
    co_await WaitSeconds(0.25f);
    panelWatchVideo->TransitionIn(false, [] {});
    panelClose->TransitionIn(false, [] {});
    // Set by the Gift_Open action, which also hides the button and both panels.
    co_await WaitUntil([this] { return isAdClosed; });

    // The purse is held before the coins are given and released after "Open" has played, so that
    // it does not run ahead of the box.
    if (inventory) inventory->SetEnabled(false);
    // A day that turned over while the screen waited leaves the box empty, and it opens on nothing.
    const bool isGiven = GameDataUtil::TryGiveDailyGiftbox();
    if (textCoins) textCoins->SetText(Format("+{0}", GameDataUtil::kGiftboxCoins));
    if (prize) prize->SetActive(isGiven);
    // Must come before the scheduling below, which uses the same type; afterwards it could cancel
    // the new reminder.
    NotificationUtil::CancelNotification(NotificationUtil::NotificationType::DailyGift);
    Analytics::Send(Analytics::EventType::DailyGiftEarned, "day", int64_t(day));
    DailyGiftboxStateChangeEvent{.state = GiftboxState::Open}.CallEvent();
    if (Game::audio) Game::audio->Play_2D("UI_Giftbox_Open");
    co_await PlayState("Open");
    if (inventory) inventory->SetEnabled(true);
    co_await WaitSeconds(1);

    using Permission = NotificationService::Permission;
    const Permission permission = Platform::notifications().permission();
    // Provisional permission suffices: the reminder is then scheduled unasked and the button
    // hidden. Otherwise the button shows, and its press schedules.
    const bool granted = permission == Permission::Authorized || permission == Permission::Provisional;
    if (buttonNotification) buttonNotification->SetActive(!granted);
    if (!granted) SetVisibleNotifyCheckmark(false, true);
    if (granted) ScheduleNotification();
    if (panelReminder) panelReminder->TransitionIn(false, [] {});
    co_await WaitSeconds(1);
    panelClose->TransitionIn(false, [] {});
}

void UIDailyCoinsGiftbox::ScheduleNotification() {
    NotificationUtil::ScheduleReminder(NotificationUtil::NotificationType::DailyGift);
}

void UIDailyCoinsGiftbox::SetVisibleNotifyCheckmark(bool visible, bool instant) {
    if (!imageNotifyCheckmark) return;
    Object& mark = imageNotifyCheckmark->object();
    // The fade runs on the image and the punch on its object, so both are stopped; a leftover
    // tween would overwrite the values set below.
    Tweens::Kill(imageNotifyCheckmark.get());
    Tweens::Kill(&mark);
    // Hiding takes effect at once even when not asked to be instant; only the appearance is
    // animated.
    if (instant || !visible) {
        imageNotifyCheckmark->color.a = visible ? 1.0f : 0.0f;
        mark.SetLocalScale(Vec3(visible ? 1.0f : 0.5f));
        return;
    }
    mark.SetLocalScale(Vec3(1));
    // Unscaled, so that the tick also appears while game time stands still.
    Tweens::Fade(imageNotifyCheckmark.get(), 1, 0.15f).Unscaled();
    Tweens::PunchScale(&mark, Vec3(1.2f), 0.35f, 5, 0.35f).Unscaled();
}

void UIDailyCoinsGiftbox::Hide(bool instant) {
    UIPanel::Hide(instant);
    // Keeps the remaining steps from running on a hidden panel, and lets the next transition in
    // start afresh.
    giftSequence.Stop();
    if (inventory) inventory->SetEnabled(false);
}

void UIDailyCoinsGiftbox::OnInputAction(InputAction inputAction) {
    switch (inputAction) {
        case InputAction::Gift_Open:
            // A second press must not send the event again or repeat the transitions.
            if (isAdClosed) return;
            UI::PlayClickSoundEffect();
            userEarnedReward = isAdClosed = true;
            buttonOpen->SetActive(false);
            panelWatchVideo->TransitionOut(false, [] {});
            panelClose->TransitionOut(false, [] {});
            Analytics::Send(Analytics::EventType::DailyGiftUsed, "day", int64_t(day));
            return;
        case InputAction::Generic_Submit: {
            UI::PlayClickSoundEffect();
            using Permission = NotificationService::Permission;
            const Permission permission = Platform::notifications().permission();
            Log::Info("Notification permission status : {0}", permission);
            // After a refusal the settings open instead. Nothing is scheduled and the button
            // stays, so the player can press it again on returning.
            if (permission == Permission::Denied) return Platform::notifications().OpenSettings();
            ScheduleNotification();
            // The tick takes the button's place.
            if (buttonNotification) buttonNotification->SetActive(false);
            SetVisibleNotifyCheckmark(true, false);
            return;
        }
        case InputAction::Generic_Back:
        case InputAction::Generic_Exit:
            // Also while it moves: the player may leave before the box has come down.
            UI::PlayBackSoundEffect();
            UI::menu->GoBack();
            // When a gift can still be given, listeners are told that the box is idle; otherwise
            // the last state sent stands.
            if (GameDataUtil::canGiveDailyGiftbox())
                DailyGiftboxStateChangeEvent{.state = GiftboxState::Idle}.CallEvent();
            return;
        default: return;
    }
}
