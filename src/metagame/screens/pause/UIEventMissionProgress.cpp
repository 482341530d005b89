#include "metagame/screens/pause/UIEventMissionProgress.h"

#include "game/Game.h"
#include "game/GameInfo.h"
#include "metagame/events/EventMission.h"
#include "metagame/missions/MissionConfig.h"
#include "metagame/missions/MissionReward.h"
#include "metagame/missions/MissionsManager.h"

REGISTER(UIEventMissionDescription);
REGISTER(UIEventMissionProgress);

void UIEventMissionDescription::SetInfo(std::string_view text, bool showIcons, bool completed, bool failed) {
    description->SetText(text);
    SetState(showIcons && failed ? IconState::Failed : showIcons && completed ? IconState::Success : IconState::Hide);
}

void UIEventMissionDescription::SetState(IconState iconState) {
    _state = iconState;
    if (failedMark) failedMark->SetActive(iconState == IconState::Failed);
    if (successMark) successMark->SetActive(iconState == IconState::Success);
}

void UIEventMissionProgress::Initialize(EventMission* eventMission) {
    mission = eventMission;
    eventInfo = nullptr;
    eventReward.reset();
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

    // While paused in a run the marks say how the day stands; between runs there is nothing to mark yet.
    const bool isRunActive = Game::info && Game::info->isRunActive;
    const Objective& objective = *mission->objective;
    if (_textDescription1) {
        _textDescription1->SetInfo(mission->localizedFinishDescription(), isRunActive, mission->hasReachedFinish,
                                   false);
    }
    if (_textDescription2) {
        _textDescription2->SetInfo(mission->localizedMissionDescription() + "<nbsp>" + objective.formattedProgress(),
                                   isRunActive, objective.isReached(), objective.isFailed());
    }
    if (_iconReward && eventReward && eventReward->reward) _iconReward->sprite = eventReward->reward->icon;
    SetMenuState(!isRunActive && mission->isCompleted() ? MenuState::Completed : MenuState::Progress);
}

void UIEventMissionProgress::SetMenuState(MenuState menuState) {
    _menuState = menuState;
    if (_missionInfo) _missionInfo->SetActive(menuState == MenuState::Progress);
    if (_missionCompleted) _missionCompleted->SetActive(menuState == MenuState::Completed);
}
