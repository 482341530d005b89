#pragma once

#include <optional>
#include <vector>

#include "engine/animation/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "metagame/events/EventMissionsInfo.h"
#include "ui/framework/UIPanel.h"

class EventMission;
class UIEventMissionEmblem;
class UIGameOver;

/// A line of a day's conditions, with a mark that says whether it was met.
class UIEventMissionDescription : public Component {
public:
    NESTED_ENUM(IconState, Hide, Failed, Success);

    void SetInfo(std::string_view text, bool showIcons, bool completed, bool failed);
    void SetState(IconState iconState, bool instant = true);
    /// Shows the mark with its sound, and ends once it has come in.
    Sequence PlayAnim(IconState iconState, bool instant = false);
    IconState state() const { return _state; }

private:
    Ref<Label> description;
    Ref<Object> failedMark, successMark;
    AUTHORED(Component, Required(description), failedMark, successMark)

    IconState _state = IconState::Hide;
    TweenHandle _punch;
};

/// One day of a running event: its title, hint, the two conditions, the day's reward and the row of the week. After a
/// run on the game-over screen it also records a won day, hands its reward and the trophy to the reward page, and
/// offers a reminder for the next day; on the pause screen it only shows how the day stands.
class UIEventMissionProgress : public UIPanel {
public:
    NESTED_ENUM(MenuState, Progress, Completed);

    void Initialize(EventMission* eventMission);
    void Show(bool instant = false) override;
    void Hide(bool instant = false) override;
    void OnInputAction(InputAction inputAction) override;
    void SetMenuState(MenuState menuState, bool instant = true);
    MenuState menuState() const { return _menuState; }

    /// While the won day is being recorded and paid; the game-over screen waits meanwhile.
    bool isShowingMissionProgress = false;

private:
    void OnCreate() override;
    bool isOnGameOver() const { return gameOverPanel != nullptr; }
    Sequence CompletionSequence();
    Sequence MarksSequence(float delay);
    void OnShowCompletedState();
    void RemindMe();
    void SetVisibleNotifyCheckmark(bool visible, bool instant);

    Ref<UIGameOver> gameOverPanel;  ///< Only on the game-over screen.
    Ref<Object> _missionInfo, _missionCompleted;
    Ref<Label> _textHint, _textTitle;
    Ref<UIEventMissionDescription> _textDescription1, _textDescription2;
    Ref<Image> _iconReward;
    Ref<Object> _buttonRemindMe;
    Ref<Image> _imageNotifyCheckmark;
    std::vector<Ref<UIEventMissionEmblem>> _emblems;  ///< The seven days; the last also carries the trophy.
    AUTHORED(UIPanel, gameOverPanel, _missionInfo, _missionCompleted, _textHint, _textTitle, _textDescription1,
             _textDescription2, _iconReward, _buttonRemindMe, _imageNotifyCheckmark, _emblems)

    bool shouldProgressMissions = false;
    EventMission* mission = nullptr;
    EventMissionsInfo* eventInfo = nullptr;
    std::optional<EventReward> eventReward;
    MenuState _menuState = MenuState::Progress;
    SequenceHandle _sequence;
};
