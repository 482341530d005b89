#pragma once

#include "engine/animation/Animator.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "foundation/GameEnums.h"
#include "foundation/events/CharacterEvents.h"
#include "foundation/events/GameEvents.h"
#include "foundation/events/MetagameEvents.h"
#include "foundation/events/RunEvents.h"
#include "game/tweens/TweenComponents.h"
#include "ui/hud/UIHud.h"

/// The distance still to go to the record to beat in an adventure run.
class UIHudElementRecordDistance : public UIHudElement {
public:
    NESTED_ENUM(ScoreType, None, Friend, Personal, NewRecord);

    /// False when there is nothing ahead to beat.
    bool PickDistanceRecord();
    /// Each frame of an adventure run.
    void Refresh();
    int64_t distanceToTarget() const;
    void SetVisible(bool visible, bool instant) override;

    int64_t targetDistance = -1;  ///< Shown metres; -1 is none.

private:
    void Start() override;
    Sequence ReachedSequence();
    void ShowState(AnimationName state);

    Ref<Label> textDistance, textPlayerName;
    Ref<Image> iconPlayer;
    Ref<Animator> animator;
    Ref<Group> content;  ///< Without an animator, hidden in the state "Hide" and shown in the others.
    AUTHORED(UIHudElement, Required(textDistance), textPlayerName, iconPlayer, animator, content)

    int64_t recordDistanceShown = -1;
    /// A pause takes the marker off the screen, and with it any jump under way: whether one plays is asked of the
    /// jump itself, so that the next frame on screen starts it again rather than waiting on it for ever.
    SequenceHandle reachedSequence;
    ScoreType currentScore = ScoreType::None;
};

/// Counts the checkpoints of an event day's track, the finish being the last.
class UIHudElementCheckpoints : public UIHudElement {
private:
    void OnCreate() override;
    void OnDestroy() override { registration.Unregister(); }
    void ShowCount();

    void OnEventMissionStartRun(const EventMissionStartRunEvent&);
    void OnCheckpoint(const EventMissionCheckpointEvent&);
    void OnEventMissionFinishRun(const EventMissionFinishRunEvent&);
    void OnGameRestart(const GameRestartEvent&);
    HANDLES(UIHudElement, OnEventMissionStartRun, OnCheckpoint, OnEventMissionFinishRun, OnGameRestart)

    Ref<Animator> animator;
    Ref<Label> textCheckpoints;
    AUTHORED(UIHudElement, animator, Required(textCheckpoints))

    int count = 0, total = 0;
    Tavrin::BulkEventRegistration registration;
};

/// The kudos stars collected in a run. It comes and goes with its layout flag, and does nothing else of its own: the
/// HUD counts the stars into its label.
class UIHudElementKudosStars : public UIHudElement {
    Ref<Animator> animator;  ///< Its state "Active" is authored with it.
    Ref<Label> textLabel;
    AUTHORED(UIHudElement, animator, textLabel)
};

/// Lights the meter that a dash empties, and makes it glow while it is full.
class UIDashMeter : public UIHudElement {
private:
    void Update() override;

    void OnPlayerAction(const PlayerZabuActionEvent& event);
    HANDLES(UIHudElement, OnPlayerAction)

    void OnCreate() override;
    void OnDestroy() override { registration.Unregister(); }

    Ref<Image> IMG_DashMeter, IMG_DashAvailable, IMG_DashAvailableGlow;
    AUTHORED(UIHudElement, Required(IMG_DashMeter), IMG_DashAvailable, IMG_DashAvailableGlow)

    float alpha = 0, alphaOffset = 0;
    bool dashAvailable = false, dashing = false;
    float dashAmount = 0;
    TweenGroup tween;
    Tavrin::BulkEventRegistration registration;
};

/// The free hits left on the ridden animal.
class UIHudPetElement : public UIHudElement {
public:
    static HudLayoutFlag GetPetLayoutStyleFlag(PetRideType type);
    void SetVisible(bool visible, bool instant) override;

private:
    struct Info {
        PetRideType petRideType = PetRideType::None;
        Ref<Image> petIcon;
        AUTHORED_STRUCT(petRideType, Required(petIcon))
    };

    void OnCreate() override;
    void OnDestroy() override { registration.Unregister(); }
    void OnPetRideHit(const PetRideHitEvent& event);
    HANDLES(UIHudElement, OnPetRideHit)

    Ref<Label> textLives;
    Ref<Tavrin::Tween_Sequence> showSequence, hideSequence, deadSequence;
    std::vector<Info> infos;
    AUTHORED(UIHudElement, Required(textLives), showSequence, hideSequence, deadSequence, infos)

    Tavrin::BulkEventRegistration registration;
};

/// The boar's meter of free hits.
class UIBoarMeter : public Component {
private:
    void OnCreate() override { registration = Tavrin::EventSystem::Register(this); }
    void OnDestroy() override { registration.Unregister(); }
    void OnPetRideHit(const PetRideHitEvent& event);
    HANDLES(Component, OnPetRideHit)

    Ref<Slider> progress;
    AUTHORED(Component, Required(progress))

    Tavrin::BulkEventRegistration registration;
};

/// Counts 3, 2, 1 before a paused run goes on.
class UICountdown : public UIPanel {
public:
    void Play(std::function<void()> onComplete);
    void Hide(bool instant = false) override;

private:
    Ref<Label> textNumber;
    float duration = 0.4f;  ///< Seconds for each number, and before the first.
    int vibrato = 3;
    float elasticity = 1;
    AUTHORED(UIPanel, Required(textNumber), duration, vibrato, elasticity)

    TweenGroup sequence;
};
