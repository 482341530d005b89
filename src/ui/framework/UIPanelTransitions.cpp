/*
 * Runs the ways a panel comes and goes behind one contract: Begin drops the old completion, stops
 * what still moves, stores the new completion, then either jumps to the end and finishes or calls
 * Play. A kind that completes must reach Finish later, from the end of a fade, of an animator
 * state or of a clip stepped by UpdateVisible, because a stored completion is what counts as
 * transitioning and holds the panel up. The fading kinds finish with their fade, even if their
 * movement goes on longer. The sound kind stores no completion and so holds up nothing.
 */
#include "ui/framework/UIPanelTransitions.h"

#include "engine/ui/UiTweens.h"
#include "ui/framework/UI.h"

REGISTER(UIPanelTransitionAlpha);
REGISTER(UIPanelTransitionDefault);
REGISTER(UIPanelTransitionGeneric);
REGISTER(UIPanelTransitionSlide);
REGISTER(UITransitionSoundEffects);
REGISTER(UIPanelTransitionAnimation);
REGISTER(UITransitionAnimation2);

void UIPanelTransition::Begin(bool showing, bool instant, const Completion& onComplete) {
    // Cleared before Interrupt, because UIPanelTransitionGeneric completes its tweens there and
    // the fade's callback calls Finish: with the old completion still in place, starting a show
    // would report the interrupted hide as done.
    completion = nullptr;
    Interrupt();
    if (completes()) completion = onComplete;
    if (!instant) return Play(showing);
    Jump(showing);
    Finish();
}

void UIPanelTransition::Finish() {
    // Emptied before the call, so that IsTransitioning is already false inside the callback and a
    // second Finish does nothing.
    if (const Completion done = std::exchange(completion, nullptr)) done();
}

Group& UIPanelTransitionFading::group() {
    if (!_canvasGroup) _canvasGroup = GetComponent<Group>();
    if (!_canvasGroup) _canvasGroup = &object().AddComponent<Group>();
    return *_canvasGroup;
}

Frame& UIPanelTransitionFading::target() {
    return _transitionTarget ? *_transitionTarget : frame();
}

void UIPanelTransitionFading::Interrupt() {
    Tweens::Kill(&group());
    _tween.Kill();
}

void UIPanelTransitionFading::Jump(bool showing) {
    group().alpha = showing ? 1 : 0;
    group().SetTouchable(showing);
}

TweenHandle UIPanelTransitionFading::FadeAndFinish(bool showing, float duration, bool gatesInput) {
    // After a hide the group stays closed to touches; on a show it opens just before Finish.
    // Callers add delay and ease to the returned handle, and a delay puts off Finish too.
    if (gatesInput) group().SetTouchable(false);
    return Tweens::Fade(&group(), showing ? 1 : 0, duration).Unscaled().OnComplete([=, this] {
        if (showing && gatesInput) group().SetTouchable(true);
        Finish();
    });
}

void UIPanelTransitionAlpha::Play(bool showing) {
    if (showing) {
        // A show starts from 0 even if it cut a hide short; a hide starts from whatever alpha is
        // there.
        group().alpha = 0;
        FadeAndFinish(true, showDuration).WithDelay(showDelay);
    } else {
        FadeAndFinish(false, hideDuration).WithDelay(hideDelay).WithEase(Ease::InQuad);
    }
}

void UIPanelTransitionDefault::Jump(bool showing) {
    target().SetPosition(showing ? Vec2() : _transitionOffset);
    group().alpha = showing ? 1 : 0;
}

void UIPanelTransitionDefault::Play(bool showing) {
    constexpr float kFade = 0.25f, kSettle = 0.75f, kSpring = 1.2f;
    if (showing) {
        Jump(false);
        _tween = Tweens::Slide(&target(), {}, kSettle).WithEase(Ease::OutElastic, kSpring);
    } else {
        _tween = Tweens::Slide(&target(), _transitionOffset, kFade).WithEase(Ease::InOutBack, kSpring);
    }
    _tween.Unscaled();
    // The fade ends the transition after 0.25 seconds while the spring takes 0.75 to settle, so
    // the last half second of movement comes after Finish.
    FadeAndFinish(showing, kFade, false).WithEase(showing ? Ease::OutQuad : Ease::InQuad);
}

void UIPanelTransitionGeneric::Interrupt() {
    // Completed rather than killed, so that scale and wobble land on their end values; a wobble
    // cut off halfway would leave the panel tilted.
    _tween.Complete();
    Tweens::Complete(&group());
}

void UIPanelTransitionGeneric::Play(bool showing) {
    constexpr float kFadeIn = 0.15f, kGrow = 0.35f, kWobble = 1, kLeave = 0.25f;
    constexpr int kSwings = 3;
    const Vec3 small(0.5f, 0.5f, 0), full(1, 1, 0);
    Object* moved = &target().object();
    if (showing) {
        moved->SetLocalScale(small);
        group().alpha = 0;
        // The wobble is joined to the growth, so the group runs for 1 second, but the transition
        // ends with the 0.15 second fade.
        _tween = Tweens::Group(this)
                     .Append(Tweens::Scale(moved, full, kGrow).WithEase(Ease::OutBack))
                     .Join(Tweens::PunchRotation(moved, {0, 0, punchRotation}, kWobble, kSwings, 0.5f));
        FadeAndFinish(true, kFadeIn);
    } else {
        _tween = Tweens::Scale(moved, small, kLeave).WithEase(Ease::InOutBack);
        FadeAndFinish(false, kLeave).WithEase(Ease::InOutQuad);
    }
    _tween.Unscaled();
}

void UIPanelTransitionSlide::Play(bool showing) {
    const float delay = showing ? delayIn : delayOut;
    FadeAndFinish(showing, duration).WithDelay(delay).WithEase(Ease::Linear);
    // A zero offset means no slide in that direction, and the frame keeps its place.
    if ((showing ? offsetIn : offsetOut) == Vec2()) return;
    // Set before the delay, so that the frame waits at its starting point.
    if (showing) target().SetPosition(offsetIn);
    const Vec3 destination = showing ? Vec3() : Vec3(offsetOut, 0);
    _tween = Tweens::LocalMove(&target().object(), destination, duration);
    _tween.WithDelay(delay).WithEase(Ease::Linear).Unscaled();
}

// An instant change is silent, since Begin then calls Jump and not Play.
void UITransitionSoundEffects::Play(bool showing) {
    const SoundId& sound = showing ? _sfxShow : _sfxHide;
    if (!sound.isBlank()) UI::PlaySound(sound);
}

void UIPanelTransitionAnimation::OnLoaded(const LoadContext& context) {
    if (!_animator) _animator = GetComponent<Animator>();
    if (!_animator) context.node.Fail("this transition needs an Animator");
}

void UIPanelTransitionAnimation::OnCreate() {
    _animator->unscaledTime = true;
    _animator->stateFinished.Connect(this, [this](AnimationName state) { OnStateEnded(state); });
}

void UIPanelTransitionAnimation::Jump(bool showing) {
    activeAnimState = showing ? "Show" : "Hide";
    _animator->Play(activeAnimState, 1.0f);
    // A step of no time applies the end pose now, not at the animator's next update.
    _animator->Advance(0);
}

void UIPanelTransitionAnimation::Play(bool showing) {
    // Nothing animates on an inactive object, and a hide that never ended would hold up the menus.
    if (!object().activeInHierarchy() || !_animator->enabled()) {
        Jump(showing);
        return Finish();
    }
    activeAnimState = showing ? "Show" : "Hide";
    delayedStart = StartSequence(PlayNextFrame());
    UITransitionSoundEffects::Play(showing);
}

Sequence UIPanelTransitionAnimation::PlayNextFrame() {
    co_await NextFrame();
    _animator->Play(activeAnimState, 0.0f);
}

void UIPanelTransitionAnimation::OnStateEnded(AnimationName state) {
    // While the start is still waiting, activeAnimState already names the new state, so the end of
    // an earlier run of that same state would pass for the new one's.
    if (state == activeAnimState && !delayedStart.isRunning()) Finish();
}

void UITransitionAnimation2::OnLoaded(const LoadContext& context) {
    if (!animation) animation = GetComponent<ClipPlayer>();
    if (!animation) context.node.Fail("this transition needs a ClipPlayer");
}

void UITransitionAnimation2::OnCreate() {
    animation->autoPlay = false;
    // The player is kept off, so that the clip moves only when Jump or UpdateVisible moves it.
    animation->SetEnabled(false);
}

void UITransitionAnimation2::Jump(bool showing) {
    animation->PlayClip(showing ? show : hide);
    animation->Seek(animation->length());
}

void UITransitionAnimation2::Play(bool showing) {
    animation->PlayClip(showing ? show : hide);
    skipFirstFrame = true;
}

void UITransitionAnimation2::UpdateVisible(float dt) {
    // The first update after Play adds no time, so the clip begins at its start: with updates of
    // 0.02 seconds, the second one brings it to 0.02.
    if (!IsTransitioning() || std::exchange(skipFirstFrame, false)) return;
    animation->Advance(dt);
    if (animation->time() >= animation->length()) Finish();
}
