#pragma once

#include "foundation/events/GameEvents.h"
#include "foundation/events/MetagameEvents.h"
#include "ui/framework/UIPanel.h"
#include "ui/framework/UIWidget.h"

class UIActivePlayers;
class UIFollowTransform;

/// The title screen over the intro scene between runs: a tap on the scene starts a run, the buttons lead elsewhere.
class UIMainMenu : public UIPanel {
public:
    NESTED_ENUM(MissionButtonStyle, Default, EventMissions, ChampionMissions);

    void Show(bool instant = false) override;
    void Hide(bool instant = false) override;
    void OnInputAction(InputAction inputAction) override;

    /// Every look from the game data.
    void Refresh();
    void ChangeMissionButtonStyle(MissionButtonStyle style, bool instant);
    /// While the bell of a new event day flies to the missions button.
    bool isPlayingEventStartAnim() const;
    Frame* missionsButtonFrame() const { return missionsButton; }

private:
    void OnTransitionInComplete() override;
    void AskToQuit();

    void OnSaveDataChanged(const SaveDataChangedEvent&) { Refresh(); }
    void OnGiftboxStateChange(const DailyGiftboxStateChangeEvent& event);
    HANDLES(UIPanel, OnSaveDataChanged, OnGiftboxStateChange)

    Ref<Object> shopLocked, shopUnlocked;
    Ref<Object> quickChangeLocked, quickChangeUnlocked, quickChangeAlert;
    Ref<Frame> missionsButton;
    Ref<Object> missionsDefault, missionsEvents, missionsChampion;
    Ref<Object> mailLocked, mailUnlocked, mailAlert;
    Ref<Object> championLocked, championUnlocked, championAlert;
    Ref<UIActivePlayers> activePlayers;
    Ref<UIWidget> dailyGiftTapAnimation;
    Ref<UIFollowTransform> dailyGiftButton, mailboxButton;
    AUTHORED(UIPanel, shopLocked, shopUnlocked, quickChangeLocked, quickChangeUnlocked, quickChangeAlert,
             missionsButton, missionsDefault, missionsEvents, missionsChampion, mailLocked, mailUnlocked, mailAlert,
             championLocked, championUnlocked, championAlert, activePlayers, dailyGiftTapAnimation, dailyGiftButton,
             mailboxButton)

    bool canStartNewEvent = false;
};
