/*
 * Runs the result page of an event mission, which tells success from failure instead of counting
 * numbers. Initialize() looks up the event and its reward, Show() sets texts, buttons and the
 * reward page to their starting state, and OnTransitionInComplete() picks the texts and plays a
 * timed entrance. Both of the latter work out from the event's mission state whether the day is
 * completed. Missing mission or event data counts as failed. Input that leaves the page restarts
 * the game before the next screen opens.
 */
#include "metagame/screens/UIGameOverResultEvent.h"

#include "engine/ui/Localization.h"
#include "engine/ui/UiTweens.h"
#include "game/Game.h"
#include "metagame/events/EventMission.h"
#include "metagame/events/EventMissionsManager.h"
#include "metagame/missions/MissionConfig.h"
#include "metagame/missions/MissionReward.h"
#include "metagame/missions/MissionsManager.h"
#include "metagame/screens/UIGameOver.h"
#include "metagame/screens/events/UIEventMission.h"
#include "metagame/shop/StagingArea.h"
#include "services/Analytics.h"
#include "services/AnalyticsEvents.h"
#include "services/GameServicesFeatures.h"
#include "services/SocialFeatures.h"
#include "ui/framework/MenuManager.h"
#include "ui/framework/UI.h"
#include "ui/menus/UIMainMenu.h"
#include "ui/menus/UISettings.h"

REGISTER(UIGameOverResultEventPage);
REGISTER(UIGameOverResultEventMission);

using namespace UIGameOverExtensions;

namespace {

constexpr float kTextFade = 0.35f;

}  // namespace

// May be null for a page without a preview; Show() tests for that and leaves the preview out.
UIEventMissionDay* UIGameOverResultEventPage::rewardPreview() const {
    return _rewardPreview;
}

// Switches the object of the group, not the page's own, and needs canvasGroup to be set. The
// instant flag has no effect, as the change is made at once either way.
void UIGameOverResultEventPage::SetVisible(bool visible, bool /*instant*/) {
    isVisible = visible;
    canvasGroup->object().SetActive(visible);
    canvasGroup->alpha = visible ? 1 : 0;
}

void UIGameOverResultEventMission::OnCreate() {
    UIPanel::OnCreate();
    if (!gameOverPanel) gameOverPanel = GetComponentInParent<UIGameOver>(Search::IncludeInactive);
}

// Has to run before Show(). The event and reward are cleared first, so that each early return
// leaves them null and the page presents the day as failed, with no data from an earlier mission.
void UIGameOverResultEventMission::Initialize(EventMission* eventMission) {
    isFirstShow = true;
    mission = eventMission;
    eventInfo = nullptr;
    eventReward.reset();
    if (!mission || !Game::missions) return;
    eventInfo = Game::missions->missionConfig->GetEventById(mission->eventId);
    if (!eventInfo) return;
    eventReward = eventInfo->GetEventReward(mission->dayIndex);
    // Written here for every outcome; whether the label is ever faded in is decided in
    // OnTransitionInComplete().
    if (const std::string* format = Localization::Find("Menu/GAMEOVER_RESULT_EVENT_COMPLETED_EVENT")) {
        textDescCompletedEvent->SetText(Format(*format, eventInfo->localizedTitle()));
    }
}

// The order counts: the entrance lights the buttons one after another as they stand here.
std::vector<UIPanelTransitionGeneric*> UIGameOverResultEventMission::buttonsInOrder() const {
    return {buttonQuickChangeLocked, buttonQuickChangeUnlocked,
            buttonShopLocked,        buttonShopUnlocked,
            buttonLeaderboards,      buttonShare,
            buttonPlayAgain,         buttonTryAgain};
}

void UIGameOverResultEventMission::Show(bool instant) {
    // Set up before the base show, whose instant form runs the entrance at once.
    if (isFirstShow) {
        // All five texts start transparent, and the entrance fades in just two of them, one title
        // and one description. The labels are used without a test, so content has to supply them.
        for (Label* text : {textTitleSuccess.get(), textTitleFailed.get(), textDescFailed.get(),
                            textDescReturnTomorrow.get(), textDescCompletedEvent.get()}) {
            text->color.a = 0;
        }
        for (UIPanelTransitionGeneric* button : buttonsInOrder()) SetButton(button, false, true);
        MissionConfig* config = Game::missions ? Game::missions->missionConfig.get() : nullptr;
        // Null when the event, the config or the mission is missing, and the reward preview is
        // then left unfilled.
        EventMission* day = eventInfo && config && mission ? config->GetEventMissionById(mission->missionId) : nullptr;
        const bool completed =
            eventInfo && mission && eventInfo->GetMissionState(mission->dayIndex) == EventMissionState::Completed;
        // Exactly one of the two pages is shown: the reward shop for a completed day, the preview
        // for any other. The other one is hidden first, so they do not overlap.
        UIGameOverResultEventPage* shown = completed ? pageRewardShop.get() : pageRewardPreview.get();
        UIGameOverResultEventPage* hidden = completed ? pageRewardPreview.get() : pageRewardShop.get();
        hidden->SetVisible(false, true);
        shown->SetVisible(true, true);
        // Pausing the event is offered only while the day is still to be won.
        if (buttonPause) buttonPause->SetActive(!completed);
        if (day && shown->rewardPreview()) {
            // The last argument tells the preview which reward was given; a day not completed
            // passes None.
            shown->rewardPreview()->SetEventMission(
                *eventInfo, *day, mission->dayIndex, eventInfo->GetRewardIndex(mission->dayIndex),
                completed ? eventInfo->GetRewardedType(mission->dayIndex) : EventMissionRewardType::None);
        }
    }
    UIPanel::Show(instant);
    // Runs at each Show(), not just the first, because Hide() switches the back button off again.
    if (!gameOverPanel) return;
    gameOverPanel->header()->Show(UIGameOverHeader::HeaderType::Result, false);
    SetButton(gameOverPanel->backButton(), true);
}

void UIGameOverResultEventMission::OnTransitionInComplete() {
    UIPanel::OnTransitionInComplete();
    if (!isFirstShow) return;
    isFirstShow = false;
    const bool completed =
        eventInfo && mission && eventInfo->GetMissionState(mission->dayIndex) == EventMissionState::Completed;
    // Three endings: a completed day that finishes the event, a completed day with more to come,
    // and a failed one. A completed day in an unfinished event gets the text about returning
    // tomorrow.
    if (completed) {
        textTitleVisible = textTitleSuccess;
        textDescVisible = eventInfo->isCompleted() ? textDescCompletedEvent : textDescReturnTomorrow;
    } else {
        textTitleVisible = textTitleFailed;
        textDescVisible = textDescFailed;
    }
    // Of these two just one is active, and the entrance skips inactive buttons, so they never
    // appear side by side. This has to be settled before the sequence starts.
    if (buttonPlayAgain) buttonPlayAgain->object().SetActive(completed);
    if (buttonTryAgain) buttonTryAgain->object().SetActive(!completed);
    // This page leads neither to the shop nor to the wardrobe.
    for (UIPanelTransitionGeneric* button : {buttonQuickChangeLocked.get(), buttonQuickChangeUnlocked.get(),
                                             buttonShopLocked.get(), buttonShopUnlocked.get()}) {
        if (button) button->object().SetActive(false);
    }

    // An older sequence is stopped first, so that two of them do not fade and light the same page.
    _entrance.Stop();
    // The page goes in as a parameter, not as a capture. A coroutine keeps its parameters in its
    // own frame, but captures live in the lambda object, which is gone at the end of this
    // statement while the sequence is still waiting. The page is held by reference, so it has to
    // outlive the sequence.
    _entrance = StartSequence([](UIGameOverResultEventMission& page) -> Sequence {
        UI::PlaySound("UI_Mission_Result_Distance");
        // Not awaited, so the description starts 0.2 s in, while the title is still fading.
        // Waiting for the description ends at about 0.55 s, and only then come the buttons.
        Tweens::Fade(page.textTitleVisible.get(), 1, kTextFade).Unscaled();
        co_await WaitRealSeconds(0.2f);
        UI::PlaySound("UI_Mission_Result_Bananas");
        co_await Tweens::Fade(page.textDescVisible.get(), 1, kTextFade).Unscaled();
        for (UIPanelTransitionGeneric* button : page.buttonsInOrder()) {
            // Skipped before the wait, so a hidden button leaves no gap. With three active ones
            // they light at about 0.55, 0.65 and 0.75 s, and the closing sound follows at 0.85 s.
            if (!button || !button->object().activeSelf()) continue;
            SetButton(button, true);
            co_await WaitRealSeconds(0.1f);
        }
        UI::PlaySound("UI_Mission_Result_Buttons");
    }(*this));
}

void UIGameOverResultEventMission::Hide(bool instant) {
    UIPanel::Hide(instant);
    // Stops an entrance still under way, which would otherwise go on playing sounds and lighting
    // buttons on a hidden page.
    _entrance.Stop();
    if (gameOverPanel) SetButton(gameOverPanel->backButton(), false);
}

void UIGameOverResultEventMission::OnInputAction(InputAction inputAction) {
    UIPanel::OnInputAction(inputAction);
    if (!isSettled()) return;
    // Shared by restart and pause, which differ only in what they do beforehand. The main menu is
    // opened after the restart, as in the shop and wardrobe cases below.
    const auto restartToMenu = [this] {
        if (gameOverPanel) gameOverPanel->LeaveForNextRun();
        Game::Restart(true);
        UI::menu->GoTo<UIMainMenu>(true, true);
    };
    switch (inputAction) {
        case InputAction::InGame_Settings:
            UI::PlayClickSoundEffect();
            UI::menu->GoTo<UISettings>(false, true);
            return;
        case InputAction::InGame_Restart: UI::PlaySound("UI_Mission_Result_PlayAgain"); return restartToMenu();
        case InputAction::InGame_Pause:
            UI::PlayClickSoundEffect();
            // The event is paused before the restart, so the next run begins with the pause
            // already in place.
            if (Game::eventMissions) Game::eventMissions->PauseActiveEvent();
            return restartToMenu();
        case InputAction::InGame_Share:
            Analytics::Report<Analytics::SocialShareEvent>();
            // The last picture made, if any: this page makes none of its own.
            if (SocialFeatures* social = Game::socialFeatures) {
                StagingAreaManager* staging = Game::stagingAreaManager;
                StagingAreaRenderer* renderer = staging ? staging->stagingRenderer.get() : nullptr;
                social->ShareViaShareSheet("", "", renderer ? renderer->GetOutputTexture() : nullptr);
            }
            return;
        case InputAction::InGame_Shop: {
            UI::PlayClickSoundEffect();
            if (gameOverPanel) gameOverPanel->LeaveForNextRun();
            Game::Restart(true);
            // A coupon reward leads to the first item it applies to. Any other reward, or a coupon
            // without items, leaves this null and opens the shop's front. The reward is read after
            // the restart, so eventReward has to survive it.
            ShopItem* item = nullptr;
            if (eventReward && eventReward->rewardType == EventMissionRewardType::Coupon && eventReward->reward) {
                const std::vector<ShopItem*> items = eventReward->reward->couponShopItems();
                if (!items.empty()) item = items.front();
            }
            if (item) {
                UI::menu->GoToShop(item->shopItemId);
            } else {
                UI::menu->GoToShop();
            }
            Analytics::Send(Analytics::EventType::Visit_Shop_Results);
            return;
        }
        case InputAction::InGame_QuickChange:
            UI::PlayClickSoundEffect();
            if (gameOverPanel) gameOverPanel->LeaveForNextRun();
            Game::Restart(true);
            UI::menu->GoToQuickChange();
            Analytics::Send(Analytics::EventType::Visit_Wardrobe_Results);
            return;
        case InputAction::InGame_Leaderboard:
            UI::PlayClickSoundEffect();
            if (GameServicesFeatures* services = Game::gameServicesFeatures) {
                services->ShowAllLeaderboardsUI(GameServicesFeatures::LeaderboardTimeScope::Today);
            }
            return;
        default: return;
    }
}
