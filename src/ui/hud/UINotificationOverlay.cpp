/*
 * Shows queued notifications one after another, and runs the warp gate's picker, where the player
 * pays to go to another world. Completed missions feed the queue, which a single sequence empties
 * before it hides the panel. The gate prices its buttons each time it opens, reports the choice
 * through onScenePicked and leaves through UI::menu. It closes itself after a while if nothing is
 * picked.
 */
#include "ui/hud/UINotificationOverlay.h"

#include "data/GameDataId.h"
#include "data/GameDataUtil.h"
#include "data/save/SaveDataSystem.h"
#include "engine/ui/UiTweens.h"
#include "foundation/SafetyExtensions.h"
#include "game/Game.h"
#include "game/audio/AudioHelper.h"
#include "metagame/events/EventMission.h"
#include "metagame/missions/Mission.h"
#include "services/Analytics.h"
#include "services/AnalyticsEvents.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIInventory.h"
#include "ui/framework/UIOverlays.h"
#include "ui/hud/UIHud.h"

REGISTER(UINotificationOverlay);
REGISTER(UIWarpGateElement);
REGISTER(UIWarpGate);

void UINotificationOverlay::OnCreate() {
    UIPanel::OnCreate();
    // Taken before a notification can replace the sprite, for those that bring no icon of their
    // own.
    defaultIcon = icon->sprite;
    registration = Tavrin::EventSystem::Register(this);
}

void UINotificationOverlay::AddNotification(NotificationInfo info) {
    notifications.push_back(std::move(info));
    // The running sequence checks the queue again after each notification, so it will reach this
    // one; a second sequence would move the same root.
    if (_isNotificationShowing) return;
    Show(true);
    StartSequence(ShowSequence());
}

Sequence UINotificationOverlay::ShowSequence() {
    _isNotificationShowing = true;
    constexpr float kPause = 0.25f, kIn = 0.35f, kOut = 0.15f;
    while (!notifications.empty()) {
        // The wait comes before the entry is taken, so a notification is not spent behind a
        // transition screen.
        if (UIPanel* cover = UI::AsPanel(UI::transitionOverlay); cover && cover->isVisible) {
            co_await WaitWhile([cover] { return cover->isVisible; });
            co_await WaitRealSeconds(kPause);
        }
        const NotificationInfo info = std::move(notifications.front());
        notifications.pop_front();
        icon->sprite = info.icon ? info.icon : defaultIcon;
        text->SetText(info.text);

        root->SetPosition(positionHide);
        TweenGroup moves = Tweens::Group(this);
        // Unscaled, so a paused game does not hold it up. A duration of 2 seconds takes 2.5 in
        // all: 0.35 in, 2 at rest and 0.15 out.
        moves.Unscaled();
        moves.Append(Tweens::Slide(root.get(), positionShow, kIn).WithEase(Ease::OutElastic, 1.1f, 0.2f));
        moves.AppendInterval(info.duration);
        moves.Append(Tweens::Slide(root.get(), positionHide, kOut).WithEase(Ease::InBack));
        if (Game::audio) Game::audio->Play_2D("UI_Notification_Show");
        co_await moves;
        if (Game::audio) Game::audio->Play_2D("UI_Notification_Hide");
        co_await WaitRealSeconds(kPause);
    }
    // Nothing is awaited between finding the queue empty and clearing the flag, so no notification
    // can slip in unseen.
    Hide(true);
    _isNotificationShowing = false;
}

void UINotificationOverlay::Hide(bool instant) {
    UIPanel::Hide(instant);
    root->SetPosition(positionHide);
}

void UINotificationOverlay::OnMissionCompleted(const MissionCompletedEvent& event) {
    if (event.mission) AddNotification(event.mission->localizedDescription());
}

void UINotificationOverlay::OnEventMissionCompleted(const EventMissionCompletedEvent& event) {
    if (event.eventMission) AddNotification(event.eventMission->localizedMissionDescription());
}

bool UIWarpGateElement::CanPay() const {
    return Game::save->GetDataById(price.gameDataId) >= price.amount;
}

void UIWarpGate::OnCreate() {
    UIPanel::OnCreate();
    for (UIWarpGateElement* each : GetComponentsInChildren<UIWarpGateElement>(Search::IncludeInactive)) {
        elements.push_back(each);
    }
}

bool UIWarpGate::isOpen(SceneId world) {
    if (world == SceneId::Level_Snow) return Game::save->HasDataById(GameDataId::kUnlockLevelSnow);
    if (world == SceneId::Level_Australia) return GameDataUtil::isLevelAustraliaUnlocked();
    return true;
}

void UIWarpGate::Show(bool instant) {
    UIPanel::Show(instant);
    if (UI::hud) UI::hud->Show(UIHud::LayoutStyle::Pause, false);
    if (inventory) inventory->SetEnabled(true);

    constexpr int kPrice = 1000, kUpgradedPrice = 500;
    const bool upgraded = Game::save->HasDataById("Upgrade_WarpGate_2");
    const GameDataTransaction price(GameDataId::kBanana, upgraded ? kUpgradedPrice : kPrice);
    for (UIWarpGateElement* element : elements) {
        // The price must be set before CanPay, which reads it. Balance, upgrade and unlocks may
        // change between visits, so they are looked up at every opening.
        element->price = price;
        if (element->textCost) element->textCost->SetText(price.GetFormattedPrice());
        element->button->interactable = element->CanPay() && isOpen(element->sceneId);
        // Buttons keep their colours when they cannot be pressed, so the picker greys its own.
        SafetyExtensions::SetActiveSafe(element->disabledLook.get(), !element->button->interactable);
    }
    constexpr float kSecondsOpen = 7;
    autoClose.Kill();
    autoClose = Tweens::After(this, kSecondsOpen, [this] { AutoClose(); });
}

// Killing the timer keeps an old one from closing a gate opened later. The HUD returns to its
// in-game layout only when the closing is not instant and the HUD is still visible.
void UIWarpGate::Hide(bool instant) {
    UIPanel::Hide(instant);
    autoClose.Kill();
    if (inventory) inventory->SetEnabled(false);
    if (!instant && UI::hud && UI::hud->isVisible) UI::hud->Show(UIHud::LayoutStyle::InGame, false);
}

// Submit acts only on the element whose button is current, and checks price and unlock again
// before paying. The cost is booked as a negative amount, so 1000 becomes -1000, then the scene is
// reported and the menu goes back. A refused or unmatched submit leaves the gate open. Other
// actions cancel, reporting SceneId::None.
void UIWarpGate::OnInputAction(InputAction inputAction) {
    if (!isSettled()) return;
    if (inputAction == InputAction::Generic_Submit) {
        for (UIWarpGateElement* element : elements) {
            if (!UIButton::current || &element->button->object() != &UIButton::current->object()) continue;
            if (!element->CanPay() || !isOpen(element->sceneId)) return;
            UI::PlayBuySoundEffect();
            Game::save->AddTransaction(GameDataTransaction(element->price.gameDataId, -element->price.amount));
            if (onScenePicked) onScenePicked(element->sceneId);
            UI::menu->GoBack();
            Analytics::Report<Analytics::CCR_SpendVirtualCurrencyEvent>(element->price.gameDataId,
                                                                        element->price.amount, "WarpGate");
            return;
        }
        return;
    }
    UI::PlayBackSoundEffect();
    if (onScenePicked) onScenePicked(SceneId::None);
    UI::menu->GoBack();
}
