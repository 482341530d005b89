#pragma once

#include <memory>

#include "engine/animation/Tween.h"
#include "engine/ui/Image.h"
#include "ui/framework/UIPanel.h"
#include "ui/framework/UIPanelTransitions.h"

class GameDataTransaction;
class MissionReward;
class UIEventMissionProgress;
class UIGameOverMissions;
class UIGameOverMissionsChampion;
class UIGameOverMissionSkipPopup;
class UIGameOverResult;
class UIGameOverResultEventMission;
class UIGameOverReward;
class UIInventory;
class UIPickupOverlay;

/// The title band above the game-over pages: its background follows the game mode, its label the page.
class UIGameOverHeader : public Component {
public:
    NESTED_ENUM(HeaderType, Result, Pause, Missions, EventMission, Champion, Reward, Count);

    void SetHeaderBackground(HeaderType headerType);
    void SetHeaderText(HeaderType headerType);
    void Show(HeaderType headerType, bool instant);
    void Show(bool instant) { DefaultTransitionAnimation(true, instant); }
    void Hide(bool instant) { DefaultTransitionAnimation(false, instant); }
    void DefaultTransitionAnimation(bool show, bool instant);

    bool IsTransitioning = false;

private:
    struct HeaderInfo {
        HeaderType headerType = HeaderType::Result;
        Ref<Object> background;
        Ref<Object> label;
        AUTHORED_STRUCT(headerType, background, label)
    };

    Ref<Group> _canvasGroup;  ///< Unless content names another, that of its own object.
    float punchRotation = 2;  ///< Degrees of the wobble as it comes in.
    std::vector<HeaderInfo> headerInfos;
    AUTHORED(Component, _canvasGroup, punchRotation, headerInfos)

    void OnCreate() override;

    TweenGroup _tween;
};

/// A won reward that waits at the side of the game-over screen until the reward page opens it.
class UIFloatingMissionReward : public FramedComponent {
public:
    void Initialize(std::shared_ptr<MissionReward> reward, Vec2 screenPosition);
    void SetVisible(bool visible);
    /// Flies there, growing or shrinking to the scale, and then circles on the spot; it ends once it has arrived.
    Sequence MoveToPosition(Vec2 screenPosition, float delay, float scale = 1);
    bool isVisible() const;

    std::shared_ptr<MissionReward> missionReward;
    int parkingSlot = 0;  ///< Which of the places at the side it waits in.

private:
    void OnEnable() override;
    void PlaceAt(Vec2 screenPosition);

    Ref<Frame> _root;  ///< The inner part, which circles while it waits.
    Ref<Group> _canvasGroup;
    Ref<Image> _icon;
    Ref<Object> _particleTrail;
    AUTHORED(FramedComponent, Required(_root), Required(_canvasGroup), _icon, _particleTrail)

    TweenHandle _fade, _move, _grow, _circle;
};

/// The screen after every run: a frame of pages, of which one shows at a time, with Continue and Back between them.
class UIGameOver : public UIPanel {
public:
    NESTED_ENUM(State, Missions, Result, Reward, EventMission, ResultEvent, MissionsChampion);

    void Show(bool instant = false) override;
    void Hide(bool instant = false) override;
    void OnInputAction(InputAction inputAction) override;

    void SetMenuState(State state, bool instant);
    UIPanel* GetPanelForState(State state) const;
    void OnClickAnywhere();
    Sequence AddFloatingMissionReward(std::shared_ptr<MissionReward> reward, Vec2 screenPosition);
    Sequence AddRewardOverlaySequence(const GameDataTransaction& reward, Vec2 screenPosition);
    bool hasFloatingRewards() const;
    bool isAnySubMenuTransitioning() const;
    static bool shouldPreloadInterstitial() { return false; }

    /// Every way out of the screen restarts the game and leads elsewhere: the next game over opens afresh.
    void LeaveForNextRun() { _isOpenForRun = false; }

    State stateCurr() const { return _stateCurr; }
    State statePrev() const { return _statePrev; }
    UIGameOverResult* resultPage() const;
    UIGameOverMissionSkipPopup* skipPopup() const;
    UIGameOverHeader* header() const { return headers; }
    UIPanelTransitionGeneric* backButton() const { return buttonBack; }
    UIPanelTransitionGeneric* closeButton() const { return buttonClose; }
    std::span<const Ref<UIFloatingMissionReward>> floatingRewards() const { return floatingMissionRewards; }
    /// Where the waiting reward in that place parks, and how large: in columns down the room beside the board, the
    /// right side's first, each place far enough from the next and from the board for it to circle clear of both.
    struct Parking {
        Vec2 position;
        float scale = 1;
    };
    Parking floatingRewardParking(int slot) const;

    /// The way on from the page shown: the continue button in or out, and whether a tap anywhere does as it does.
    void OfferContinue(bool button, bool tapAnywhere, bool instant = false);
    /// A page of progress is leaving: the result page picks what it shows next, and nothing leads on meanwhile.
    void LeaveProgressPage();

    bool canTapAnywhereToContinue = false;
    bool hasTappedAnywhere = false;
    bool isShowingEventMissionInfo = false;

private:
    void OnCreate() override;
    void OnTransitionOutComplete() override;
    void UpdateVisible(float dt) override;
    /// On a narrow screen the board is drawn smaller, to leave the waiting rewards room beside it.
    void FitBoard();
    Sequence SwitchSequence(State state);
    bool isShowingProgress() const;
    UIFloatingMissionReward* TakeFloatingWidget();
    /// The first place at the side that no other waiting reward holds.
    int FreeParkingSlot(const UIFloatingMissionReward& taker) const;

    Ref<UIGameOverMissions> missions;
    Ref<UIGameOverMissionsChampion> missionsChampion;
    Ref<UIGameOverResult> results;
    Ref<UIGameOverReward> rewards;
    Ref<UIEventMissionProgress> events;
    Ref<UIGameOverResultEventMission> resultsEvent;
    Ref<UIGameOverMissionSkipPopup> skipMissionPopup;
    Ref<UIInventory> inventory;
    Ref<UIPanelTransitionGeneric> buttonContinue, buttonBack, buttonClose;
    Ref<UIGameOverHeader> headers;
    Ref<UIPickupOverlay> rewardPickupOverlayBanana, rewardPickupOverlayCoin, rewardPickupOverlayHeart,
        rewardPickupOverlayKudos;
    Ref<Frame> floatingMissionRewardTargetSide;
    std::vector<Ref<UIFloatingMissionReward>> floatingMissionRewards;  ///< The first is the template of more.
    Ref<Frame> floatingRewardsBeside;  ///< The board, which the waiting rewards keep clear of.
    /// The least room, in the screen's units, between a circling reward and its neighbour or the board.
    float floatingRewardGap = 8;
    float floatingRewardRoom = 110;  ///< Kept beside the board on either side, in the screen's units.
    AUTHORED(UIPanel, missions, missionsChampion, results, rewards, events, resultsEvent, skipMissionPopup, inventory,
             buttonContinue, buttonBack, buttonClose, Required(headers), rewardPickupOverlayBanana,
             rewardPickupOverlayCoin, rewardPickupOverlayHeart, rewardPickupOverlayKudos,
             Required(floatingMissionRewardTargetSide), floatingMissionRewards, Required(floatingRewardsBeside),
             floatingRewardGap, floatingRewardRoom)
    CALLABLE(UIPanel, OnClickAnywhere)

    State _stateCurr = State::Missions, _statePrev = State::Missions;
    bool _isOpenForRun = false;  ///< Set by the first opening after a run; a return from the settings keeps it.
    SequenceHandle _switch;
};

namespace UIGameOverExtensions {

/// Moves a button of the frame in or out, if it is there.
void SetButton(UIPanelTransitionGeneric* button, bool in, bool instant = false);
/// The screen position of a frame's pivot: the unit of the floating rewards and the fly-to-counter effects.
Vec2 ScreenPositionOf(Frame& frame);

}  // namespace UIGameOverExtensions
