#pragma once

#include <memory>

#include "engine/animation/Tween.h"
#include "engine/audio/Sounds.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "metagame/missions/Mission.h"
#include "ui/framework/UIPanel.h"

class UIGameOver;
class UIButton;
class UIMissionsCompleted;

/// One mission as a row: what to do, how far the runs have got, what it pays, and a skip for a one-run mission.
class UIMissionElement : public FramedComponent, public IInputActionHandler {
public:
    void RefreshMission(Mission* mission, bool instant);
    void SetSkipButtonVisible(bool visible);
    /// The bar of a mission over many runs fills from where the run began to where it ended.
    Sequence MissionProgressSequence();
    /// The stamp, then the reward leaves the row: to the side to be opened, or to its counter.
    Sequence MissionCompleteSequence(UIGameOver& gameOver);
    Sequence MoveOutSequence();
    Sequence MoveInSequence();
    void SetVisible(bool visible);
    void OnInputAction(InputAction inputAction) override;

    Mission* mission() const { return _mission; }
    bool isSkipButtonVisible() const;
    /// The share of the bar filled, and of the fill behind it that counts the run under way.
    float progressFill() const;
    float progressFillCurrentRun() const;
    /// The ticking of a filling bar, while it fills.
    const SoundHandle& progressSound() const { return _progressSound; }

    Signal<UIMissionElement*> onSkipMissionPressed;

private:
    void OnCreate() override;
    static bool showsProgressBeforeRun();
    static std::string Description(const Mission& mission);
    bool isEmptySlot() const { return !_mission || _mission->isDummy(); }
    bool showsProgressBar() const;
    float currentTarget() const;
    float currentMissionProgressPercent() const;
    float currentRunProgressPercent() const;

    Ref<Frame> _content;  ///< What slides out and back in.
    Ref<Group> _canvasGroup;
    Ref<Label> _textDescription, _textRewardAmount;
    Ref<Image> _progressFill, _progressFillCurrentRun, _rewardIcon;
    Ref<Object> _progressBar, _completedStamp, _skipButton, _dummyRootObject;
    Ref<UIGameOver> _rootPanel;  ///< Only the rows of the game-over screen offer a skip.
    AUTHORED(FramedComponent, Required(_content), Required(_canvasGroup), _textDescription, _textRewardAmount,
             _progressFill, _progressFillCurrentRun, _rewardIcon, _progressBar, _completedStamp, _skipButton,
             _dummyRootObject, _rootPanel)

    Mission* _mission = nullptr;
    SoundHandle _progressSound;
};

/// The three mission rows.
class UIMissionList : public Component {
public:
    void RefreshMissionList(std::span<Mission* const> missions, bool instant);
    void SetMissionElementsVisible(bool visible);
    std::span<const Ref<UIMissionElement>> elements() const { return _elements; }

private:
    std::vector<Ref<UIMissionElement>> _elements;
    AUTHORED(Component, _elements)
};

/// Asks whether to pay for a one-run mission to count as done, or to put it aside for free.
class UIGameOverMissionSkipPopup : public UIPanel {
public:
    NESTED_ENUM(Response, None, SkipMission, SuspendMission);

    void SetMission(Mission* mission);
    void Show(bool instant = false) override;
    void Hide(bool instant = false) override;
    void OnInputAction(InputAction inputAction) override;

    /// Answered once the popup has left the screen; a cancel drops every subscriber.
    Signal<Response> onResponse;

private:
    void OnCreate() override;
    void OnTransitionOutComplete() override;
    bool canPay() const;

    Ref<UIGameOver> _rootPanel;
    Ref<Label> _textMessage;
    Ref<Image> _icon;
    Ref<Object> _buttonSuspend;
    AUTHORED(UIPanel, _rootPanel, _textMessage, _icon, _buttonSuspend)

    Mission* _mission = nullptr;
    Response _response = Response::None;
};

/// The first page after an adventure run: the missions count the run, pay what they won and make room for the next.
class UIGameOverMissions : public UIPanel {
public:
    void Show(bool instant = false) override;
    void Hide(bool instant = false) override;
    void Initialize() { shouldProgressMissions = true; }

    void HandleSkipMissionButtonPress(UIMissionElement* missionElement);
    Sequence MissionProgressSequence();
    Sequence CompleteMissionSequence(Mission* mission, UIMissionElement* missionElement,
                                     MissionProgressType progressType);
    Sequence MissionElementProgessSequence(Mission* mission, UIMissionElement* missionElement, float addedDelay,
                                           MissionProgressType progressType);
    static void SendAnalyticsEvents(const Mission& mission, MissionProgressType progressType);

    bool isShowingMissionProgress = false;
    bool shouldProgressMissions = false;

private:
    void OnCreate() override;
    void Start() override;
    void RouteSkipPresses(bool route);
    void ShowAllCompleted(bool visible, bool instant);
    bool isAllCompletedVisible() const;

    Ref<UIGameOver> gameOverPanel;
    Ref<UIMissionList> _missionList;
    Ref<UIMissionsCompleted> missionsCompleted;  ///< Shown when every slot is empty.
    Ref<Label> _textBananas, _textDistance;
    AUTHORED(UIPanel, gameOverPanel, Required(_missionList), missionsCompleted, _textBananas, _textDistance)

    SequenceHandle _progress;
};
