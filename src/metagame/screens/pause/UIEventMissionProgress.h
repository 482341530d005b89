#pragma once

#include <optional>

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "metagame/events/EventMissionsInfo.h"
#include "ui/framework/UIPanel.h"

class EventMission;

/// A line of a day's conditions, with a mark that says whether it was met.
class UIEventMissionDescription : public Component {
public:
    NESTED_ENUM(IconState, Hide, Failed, Success);

    void SetInfo(std::string_view text, bool showIcons, bool completed, bool failed);
    void SetState(IconState iconState);
    IconState state() const { return _state; }

private:
    Ref<Label> description;
    Ref<Object> failedMark, successMark;
    AUTHORED(Component, Required(description), failedMark, successMark)

    IconState _state = IconState::Hide;
};

/// One day of a running event: its title, hint, the two conditions and the day's reward; once the day is won after a
/// run, a block that says so in place of the conditions.
class UIEventMissionProgress : public UIPanel {
public:
    NESTED_ENUM(MenuState, Progress, Completed);

    void Initialize(EventMission* eventMission);
    void Show(bool instant = false) override;
    void SetMenuState(MenuState menuState);
    MenuState menuState() const { return _menuState; }

private:
    Ref<Object> _missionInfo, _missionCompleted;
    Ref<Label> _textHint, _textTitle;
    Ref<UIEventMissionDescription> _textDescription1, _textDescription2;
    Ref<Image> _iconReward;
    AUTHORED(UIPanel, _missionInfo, _missionCompleted, _textHint, _textTitle, _textDescription1, _textDescription2,
             _iconReward)

    EventMission* mission = nullptr;
    EventMissionsInfo* eventInfo = nullptr;
    std::optional<EventReward> eventReward;
    MenuState _menuState = MenuState::Progress;
};
