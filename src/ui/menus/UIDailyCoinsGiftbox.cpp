#include "ui/menus/UIDailyCoinsGiftbox.h"

#include "data/GameDataUtil.h"
#include "data/save/SaveDataSystem.h"
#include "foundation/AnimatorExtensions.h"
#include "game/Game.h"
#include "game/audio/AudioHelper.h"
#include "ui/framework/UI.h"

REGISTER(UIDailyCoinsGiftbox);

void UIDailyCoinsGiftbox::Show(bool instant) {
    UIPanel::Show(instant);
    userEarnedReward = isAdClosed = false;
    day = Game::save->data.totalGivenDailyGiftboxes + 1;
    buttonOpen->SetActive(true);
    if (animator) animator->CrossFade("Hide", 0);
    panelWatchVideo->TransitionOut(true, [] {});
    panelClose->TransitionOut(true, [] {});
}

void UIDailyCoinsGiftbox::OnTransitionInComplete() {
    UIPanel::OnTransitionInComplete();
    if (isVisible && !giftSequence.isRunning()) giftSequence = StartSequence(GiftSequence());
}

Sequence UIDailyCoinsGiftbox::PlayState(AnimationName state) {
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
    co_await WaitUntil([this] { return isAdClosed; });

    if (inventory) inventory->SetEnabled(false);
    GameDataUtil::TryGiveDailyGiftbox();
    DailyGiftboxStateChangeEvent{.state = GiftboxState::Open}.CallEvent();
    if (Game::audio) Game::audio->Play_2D("UI_Giftbox_Open");
    co_await PlayState("Open");
    if (inventory) inventory->SetEnabled(true);
    co_await WaitSeconds(1);
    panelClose->TransitionIn(false, [] {});
}

void UIDailyCoinsGiftbox::Hide(bool instant) {
    UIPanel::Hide(instant);
    giftSequence.Stop();
    if (inventory) inventory->SetEnabled(false);
}

void UIDailyCoinsGiftbox::OnInputAction(InputAction inputAction) {
    switch (inputAction) {
        case InputAction::Gift_Open:
            if (isAdClosed) return;
            UI::PlayClickSoundEffect();
            userEarnedReward = isAdClosed = true;
            buttonOpen->SetActive(false);
            panelWatchVideo->TransitionOut(false, [] {});
            panelClose->TransitionOut(false, [] {});
            return;
        case InputAction::Generic_Back:
        case InputAction::Generic_Exit:
            if (!isActiveScreen()) return;
            UI::PlayBackSoundEffect();
            UI::menu->GoBack();
            if (GameDataUtil::canGiveDailyGiftbox())
                DailyGiftboxStateChangeEvent{.state = GiftboxState::Idle}.CallEvent();
            return;
        default: return;
    }
}
