/*
 * Shows one event day and, after a run, plays out how it went. Initialize must come before Show:
 * it looks up the event and the day's reward and arms shouldProgressMissions, which lets a won day
 * be recorded once. Show fills the panel, then splits on gameOverPanel: without one it only
 * displays the state, with one it starts either MarksSequence or the longer CompletionSequence.
 * Both run in _sequence, so starting one stops the other. The Completed state adds the reminder,
 * whose button and tick follow the notification permission.
 */
#include "metagame/screens/pause/UIEventMissionProgress.h"

#include "data/save/SaveDataSystem.h"
#include "engine/base/Log.h"
#include "engine/ui/UiTweens.h"
#include "game/Game.h"
#include "game/GameInfo.h"
#include "metagame/events/EventMission.h"
#include "metagame/events/EventMissionsManager.h"
#include "metagame/missions/MissionConfig.h"
#include "metagame/missions/MissionReward.h"
#include "metagame/missions/MissionsManager.h"
#include "metagame/screens/UIGameOver.h"
#include "metagame/screens/UIGameOverResult.h"
#include "metagame/screens/events/UIEventMission.h"
#include "platform/Platform.h"
#include "services/NotificationUtil.h"
#include "ui/framework/UI.h"

REGISTER(UIEventMissionDescription);
REGISTER(UIEventMissionProgress);

using namespace UIGameOverExtensions;
using Permission = NotificationService::Permission;

namespace {

constexpr float kMarkIn = 0.35f;

// Provisional permission counts as granted, so the reminder is scheduled without offering the
// button.
bool isGranted(Permission permission) {
    return permission == Permission::Authorized || permission == Permission::Provisional;
}

}  // namespace

void UIEventMissionDescription::SetInfo(std::string_view text, bool showIcons, bool completed, bool failed) {
    description->SetText(text);
    // A failed condition wins over a completed one, and without showIcons neither mark appears.
    // SetState is instant by default, so filling in the text does not animate.
    SetState(showIcons && failed ? IconState::Failed : showIcons && completed ? IconState::Success : IconState::Hide);
}

void UIEventMissionDescription::SetState(IconState iconState, bool instant) {
    _state = iconState;
    Object* shown = iconState == IconState::Failed    ? failedMark.get()
                    : iconState == IconState::Success ? successMark.get()
                                                      : nullptr;
    if (failedMark) failedMark->SetActive(iconState == IconState::Failed);
    if (successMark) successMark->SetActive(iconState == IconState::Success);
    // Ends a punch still running from an earlier state, so that two do not scale marks at once.
    _punch.Kill();
    if (!instant && shown) _punch = Tweens::PunchScale(shown, Vec3(0.6f), kMarkIn, 5, 0.35f).Unscaled();
}

Sequence UIEventMissionDescription::PlayAnim(IconState iconState, bool instant) {
    SetState(iconState, instant);
    if (iconState == IconState::Success) UI::PlaySound("UI_Mission_SubObjective_Success");
    if (iconState == IconState::Failed) UI::PlaySound("UI_Mission_SubObjective_Failed");
    // The wait matches the length of the punch and, like the unscaled tween, runs on real time, so
    // both keep going while game time is stopped.
    if (!instant) co_await WaitRealSeconds(kMarkIn);
}

void UIEventMissionProgress::OnCreate() {
    UIPanel::OnCreate();
    // Inactive parents are searched too, since the screen may still be hidden at this point.
    // Finding none is a valid result: isOnGameOver() then stays false and the panel only displays.
    if (!gameOverPanel) gameOverPanel = GetComponentInParent<UIGameOver>(Search::IncludeInactive);
}

void UIEventMissionProgress::Initialize(EventMission* eventMission) {
    shouldProgressMissions = true;
    mission = eventMission;
    eventInfo = nullptr;
    eventReward.reset();
    // Without a mission or the missions manager, eventInfo stays null and eventReward empty; the
    // code below checks for both.
    if (!mission || !Game::missions) return;
    eventInfo = Game::missions->missionConfig->GetEventById(mission->eventId);
    if (eventInfo) eventReward = eventInfo->GetEventReward(mission->dayIndex);
}

void UIEventMissionProgress::Show(bool instant) {
    UIPanel::Show(instant);
    if (!mission) return;
    const std::string title = eventInfo ? eventInfo->localizedTitle() : std::string();
    if (_textTitle) _textTitle->SetText(title + " - " + mission->localizedName());
    if (_textHint) _textHint->SetText("<sprite name=Icon_Info_Round> " + mission->localizedHint());

    // After a run the marks tell how it went; while paused in one, how it stands; between runs there is nothing.
    const bool isRunActive = Game::info && Game::info->isRunActive;
    const bool showIcons = isOnGameOver() || isRunActive;
    const Objective& objective = *mission->objective;
    if (_textDescription1) {
        _textDescription1->SetInfo(mission->localizedFinishDescription(), showIcons, mission->hasReachedFinish, false);
    }
    if (_textDescription2) {
        _textDescription2->SetInfo(mission->localizedMissionDescription() + "<nbsp>" + objective.formattedProgress(),
                                   showIcons, objective.isReached(), objective.isFailed());
    }
    if (_iconReward) {
        if (eventReward && eventReward->reward) {
            // The icon can still be missing here, so the reward is determined before its sprite is
            // read.
            if (!eventReward->reward->icon) eventReward->reward->TryDetermineReward();
            _iconReward->sprite = eventReward->reward->icon;
        }
        // Starts at nothing so that CompletionSequence can scale it in. Off the game-over screen
        // it is set to full size further down; after a run that did not win the day it stays
        // hidden.
        _iconReward->object().SetLocalScale(Vec3(0));
    }
    // Emblems are matched to days by position here, and the loop stops at the shorter of the two,
    // so a spare emblem for the trophy is left alone.
    for (size_t day = 0; day < _emblems.size() && day < EventMissionsInfo::kDays; ++day) {
        if (_emblems[day]) {
            _emblems[day]->SetState(eventInfo ? eventInfo->GetMissionState(int(day)) : EventMissionState::None, true);
        }
    }
    if (!_emblems.empty() && _emblems.back() && eventInfo)
        _emblems.back()->SetTrophySprite(eventInfo->iconTrophy, false);

    if (!isOnGameOver()) {
        if (_iconReward) _iconReward->object().SetLocalScale(Vec3(1));
        // A day already won shows as Completed only between runs; during a run the conditions stay
        // in view.
        SetMenuState(!isRunActive && mission->isCompleted() ? MenuState::Completed : MenuState::Progress, true);
        return;
    }
    gameOverPanel->header()->Show(UIGameOverHeader::HeaderType::EventMission, false);
    if (shouldProgressMissions) {
        SetMenuState(MenuState::Progress, true);
        if (mission->isCompleted()) {
            // Cleared before the sequence starts, so showing the panel again does not record and
            // pay the same day twice until Initialize arms it anew.
            shouldProgressMissions = false;
            _sequence.Stop();
            _sequence = StartSequence(CompletionSequence());
            // Drops the reminder pending for this day. The sequence waits before it reaches the
            // Completed state, which may schedule the next one.
            NotificationUtil::CancelNotification(NotificationUtil::NotificationType::EventMission);
            return;
        }
    }
    _sequence.Stop();
    // The day is not won or was already handled: the marks come in after a second, while Continue
    // is offered at once.
    _sequence = StartSequence(MarksSequence(1));
    gameOverPanel->OfferContinue(true, true);
}

Sequence UIEventMissionProgress::MarksSequence(float delay) {
    if (delay > 0) co_await WaitRealSeconds(delay);
    using IconState = UIEventMissionDescription::IconState;
    if (_textDescription1) {
        // There is no neutral outcome here: a finish not reached, which SetInfo left unmarked, now
        // gets the failed mark. The second line waits until the first mark is in.
        co_await _textDescription1->PlayAnim(mission->hasReachedFinish ? IconState::Success : IconState::Failed);
    }
    if (_textDescription2) {
        co_await _textDescription2->PlayAnim(mission->objective->isReached() ? IconState::Success : IconState::Failed);
    }
}

Sequence UIEventMissionProgress::CompletionSequence() {
    isShowingMissionProgress = true;
    std::shared_ptr<MissionReward> reward = eventReward ? eventReward->reward : nullptr;

    // What is paid here; the rest waits for the reward page, which opens and pays it.
    if (reward && reward->isCoupon()) {
        reward->TryGiveReward();
    } else if (reward && reward->isRandomCapsule()) {
        // From here on reward is the picked one, so the badge that floats up later shows what came
        // out of the capsule. A pick may yield nothing, hence the null checks that follow.
        reward = reward->PickRandomReward(MissionReward::RandomRewardType::All, false);
        if (reward && reward->isCoupon()) reward->TryGiveReward();
    }
    // Tested before this day is recorded: on the day that finishes the event it still counts as open.
    if (eventInfo && eventInfo->isFinished()) eventInfo->rewardTrophy->TryGiveReward();

    // The day is recorded, counted and saved before the first wait, so leaving the screen during
    // the animation does not lose the win.
    if (eventInfo) {
        eventInfo->SetEventRewardType(mission->dayIndex,
                                      eventReward ? eventReward->rewardType : EventMissionRewardType::None);
        eventInfo->SetMissionState(mission->dayIndex, EventMissionState::Completed);
    }
    if (Game::missions) Game::missions->IncreaseMissionMetaData(mission->missionId, {.completed = 1});
    if (Game::eventMissions) Game::eventMissions->CancelActiveEventMission();
    if (Game::save) Game::save->SaveGameData();

    co_await WaitRealSeconds(1);
    co_await MarksSequence(0);
    UIEventMissionEmblem* emblem = nullptr;
    for (const Ref<UIEventMissionEmblem>& each : _emblems) {
        // Looks the emblem up by its own index rather than its place in the row; should two share
        // an index, the later one is taken.
        if (each && each->index == mission->dayIndex) emblem = each;
    }
    if (emblem) {
        co_await emblem->SetCompletedAsync();
    } else {
        co_await NextFrame();
    }
    if (_iconReward) {
        co_await Tweens::Scale(&_iconReward->object(), Vec3(1), 0.35f).WithEase(Ease::OutBack).Unscaled();
        if (reward) co_await gameOverPanel->AddFloatingMissionReward(reward, ScreenPositionOf(_iconReward->frame()));
    }

    // Asked again now that this day is recorded, so the answer can differ from the test above. A
    // null eventInfo counts as not finished, which also keeps the next condition from
    // dereferencing it.
    const bool isFinished = eventInfo && eventInfo->isFinished();
    if (!isFinished || eventInfo->hasTrophy()) {
        // The Completed state offers a reminder for the next day, so the last day skips it. In a
        // week of seven, dayIndex 0 to 5 show it and 6 only waits a second.
        if (mission->dayIndex < EventMissionsInfo::kDays - 1) {
            SetMenuState(MenuState::Completed, false);
            co_await WaitRealSeconds(2);
        } else {
            co_await WaitRealSeconds(1);
        }
    } else {
        // The week has just been won: each won day shines once more, and the trophy comes out.
        for (int day = 0; day < EventMissionsInfo::kDays; ++day) {
            // Days not won are passed over without a pause. Seven won days take 7 x 0.35 = 2.45
            // seconds.
            if (eventInfo->GetMissionState(day) != EventMissionState::Completed) continue;
            if (size_t(day) < _emblems.size() && _emblems[size_t(day)]) _emblems[size_t(day)]->PlayHighlightAnim();
            co_await WaitRealSeconds(0.35f);
        }
        // Paid here: the week that ends with a won day must not depend on the reward page to pay its trophy.
        eventInfo->rewardTrophy->TryDetermineReward();
        eventInfo->rewardTrophy->TryGiveReward();
        if (!_emblems.empty() && _emblems.back()) {
            co_await gameOverPanel->AddFloatingMissionReward(eventInfo->rewardTrophy,
                                                             ScreenPositionOf(*_emblems.back()->GetComponent<Frame>()));
        }
    }
    gameOverPanel->OfferContinue(true, false);  // The floating rewards lead Continue to the reward page.
    isShowingMissionProgress = false;
}

void UIEventMissionProgress::Hide(bool instant) {
    UIPanel::Hide(instant);
    // An instant hide only removes the panel; an animated one on the game-over screen also moves
    // that screen on.
    if (!isOnGameOver() || instant) return;
    gameOverPanel->LeaveProgressPage();
}

void UIEventMissionProgress::SetMenuState(MenuState menuState, bool instant) {
    _menuState = menuState;
    // Runs before the completed view is switched on, so its button and tick are already right when
    // it appears.
    if (menuState == MenuState::Completed) OnShowCompletedState();
    Object* shown = menuState == MenuState::Completed ? _missionCompleted.get() : _missionInfo.get();
    if (_missionInfo) _missionInfo->SetActive(menuState == MenuState::Progress);
    if (_missionCompleted) _missionCompleted->SetActive(menuState == MenuState::Completed);
    if (!instant && shown) Tweens::PunchScale(shown, Vec3(0.08f), 0.35f, 5, 0.35f).Unscaled();
}

void UIEventMissionProgress::OnShowCompletedState() {
    const Permission permission = Platform::notifications().permission();
    Log::Info("Notification permission status : {0}", permission);
    const bool granted = isGranted(permission);
    // Button and tick exclude each other: with permission the reminder is scheduled at once and
    // ticked, without it the player has to ask.
    if (_buttonRemindMe) _buttonRemindMe->SetActive(!granted);
    SetVisibleNotifyCheckmark(granted, true);
    if (granted) NotificationUtil::ScheduleReminder(NotificationUtil::NotificationType::EventMission);
}

void UIEventMissionProgress::OnInputAction(InputAction inputAction) {
    UIPanel::OnInputAction(inputAction);
    // Submit counts only once the panel has settled and the completed view is up; otherwise it is
    // left to the base class.
    if (inputAction == InputAction::Generic_Submit && isSettled() && _menuState == MenuState::Completed) RemindMe();
}

void UIEventMissionProgress::RemindMe() {
    UI::PlayClickSoundEffect();
    const Permission permission = Platform::notifications().permission();
    Log::Info("Notification permission status : {0}", permission);
    // Denied opens the system's settings, where the player may change his mind; no tick then.
    NotificationUtil::ScheduleReminder(NotificationUtil::NotificationType::EventMission);
    if (permission == Permission::Denied) return;
    // The tick takes the button's place.
    if (_buttonRemindMe) _buttonRemindMe->SetActive(false);
    SetVisibleNotifyCheckmark(true, false);
}

void UIEventMissionProgress::SetVisibleNotifyCheckmark(bool visible, bool instant) {
    if (!_imageNotifyCheckmark) return;
    Object& mark = _imageNotifyCheckmark->object();
    // The fade targets the image and the punch its object, so both have to be killed; a leftover
    // fade would overwrite the alpha set below.
    Tweens::Kill(_imageNotifyCheckmark.get());
    Tweens::Kill(&mark);
    // Hiding is immediate even when instant is false.
    if (instant || !visible) {
        _imageNotifyCheckmark->color.a = visible ? 1.0f : 0.0f;
        mark.SetLocalScale(Vec3(visible ? 1.0f : 0.5f));
        return;
    }
    // Hiding leaves the scale at 0.5, so it is restored first and the punch swings around full
    // size.
    mark.SetLocalScale(Vec3(1));
    Tweens::Fade(_imageNotifyCheckmark.get(), 1, 0.15f).Unscaled();
    Tweens::PunchScale(&mark, Vec3(1.2f), 0.35f, 5, 0.35f).Unscaled();
}
