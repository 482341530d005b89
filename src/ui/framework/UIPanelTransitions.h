#pragma once

#include <functional>

#include "engine/animation/Animator.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/animation/Tween.h"
#include "engine/audio/SoundId.h"
#include "engine/ui/Canvas.h"

/// How the panel or widget on its object comes and goes. All kinds go on while the game is paused.
class UIPanelTransition : public FramedComponent {
public:
    using Completion = std::function<void()>;

    /// Each takes over from a transition that is running, whose completion is then never called.
    void TransitionIn(bool instant, Completion onTransitionComplete) { Begin(true, instant, onTransitionComplete); }
    void TransitionOut(bool instant, Completion onTransitionComplete) { Begin(false, instant, onTransitionComplete); }
    bool IsTransitioning() const { return static_cast<bool>(completion); }
    /// Only a panel calls this.
    virtual void UpdateVisible(float /*dt*/) {}

protected:
    /// Stops whatever is still moving.
    virtual void Interrupt() {}
    /// Goes straight to the end.
    virtual void Jump(bool /*showing*/) {}
    /// Sets off; `Finish` is to follow.
    virtual void Play(bool /*showing*/) {}
    /// False for a kind that only accompanies another.
    virtual bool completes() const { return true; }
    void Finish();

private:
    void Begin(bool showing, bool instant, const Completion& onComplete);

    Completion completion;
};

/// The kinds that fade a group, and may move a frame meanwhile.
class UIPanelTransitionFading : public UIPanelTransition {
protected:
    void Interrupt() override;
    void Jump(bool showing) override;

    Group& group();
    Frame& target();
    /// The fade that ends the transition. With `gatesInput` the group takes no touches until it has faded in.
    TweenHandle FadeAndFinish(bool showing, float duration, bool gatesInput = true);

    Ref<Group> _canvasGroup;  ///< Unless content names another, that of its own object.
    /// Likewise; but an outermost canvas is held to the screen, so there it must be a frame inside.
    Ref<Frame> _transitionTarget;
    AUTHORED(UIPanelTransition, _canvasGroup, _transitionTarget)

    TweenHandle _tween;
};

class UIPanelTransitionAlpha : public UIPanelTransitionFading {
private:
    void Play(bool showing) override;

    float showDuration = 0.25f, hideDuration = 0.25f;
    float showDelay = 0, hideDelay = 0;
    AUTHORED(UIPanelTransitionFading, showDuration, hideDuration, showDelay, hideDelay)
};

/// Drops in on a spring, to position (0, 0).
class UIPanelTransitionDefault : public UIPanelTransitionFading {
private:
    void Jump(bool showing) override;
    void Play(bool showing) override;

    Vec2 _transitionOffset{0, 100};
    AUTHORED(UIPanelTransitionFading, _transitionOffset)
};

/// Pops up with a wobble.
class UIPanelTransitionGeneric : public UIPanelTransitionFading {
private:
    void Interrupt() override;
    void Play(bool showing) override;

    float punchRotation = -20;  ///< Degrees.
    AUTHORED(UIPanelTransitionFading, punchRotation)
};

/// Slides from `offsetIn` to local position 0, and from there to `offsetOut`. With no offset it only fades.
class UIPanelTransitionSlide : public UIPanelTransitionFading {
private:
    void Play(bool showing) override;

    float duration = 0.25f;
    float delayIn = 0, delayOut = 0;
    Vec2 offsetIn, offsetOut;
    AUTHORED(UIPanelTransitionFading, duration, delayIn, delayOut, offsetIn, offsetOut)
};

/// Only sounds: another transition beside it must do the showing and hiding.
class UITransitionSoundEffects : public UIPanelTransition {
protected:
    void Play(bool showing) override;
    bool completes() const override { return false; }

private:
    SoundId _sfxShow = "UI_Generic_Panel_Show";
    SoundId _sfxHide = "UI_Generic_Panel_Hide";
    AUTHORED(UIPanelTransition, _sfxShow, _sfxHide)
};

/// Plays an animator's states "Show" and "Hide". It ends with the state, or earlier where that calls OnAnimationEvent.
class UIPanelTransitionAnimation : public UITransitionSoundEffects {
public:
    void OnAnimationEvent() { OnStateEnded(_animator->currentState().name); }

private:
    void OnLoaded(const LoadContext& context) override;
    void OnCreate() override;
    void Interrupt() override { delayedStart.Stop(); }
    void Jump(bool showing) override;
    void Play(bool showing) override;
    bool completes() const override { return true; }

    Sequence PlayNextFrame();
    void OnStateEnded(AnimationName state);

    Ref<Animator> _animator;  ///< Unless content names another, that of its own object.
    AUTHORED(UITransitionSoundEffects, _animator)
    CALLABLE(UITransitionSoundEffects, OnAnimationEvent)

    AnimationName activeAnimState;
    SequenceHandle delayedStart;
};

/// Steps one of two clips by hand. For panels only.
class UITransitionAnimation2 : public UIPanelTransition {
public:
    void UpdateVisible(float dt) override;

private:
    void OnLoaded(const LoadContext& context) override;
    void OnCreate() override;
    void Jump(bool showing) override;
    void Play(bool showing) override;

    Ref<ClipPlayer> animation;  ///< Unless content names another, that of its own object.
    Clip show, hide;
    AUTHORED(UIPanelTransition, animation, Required(show), Required(hide))

    bool skipFirstFrame = false;
};
