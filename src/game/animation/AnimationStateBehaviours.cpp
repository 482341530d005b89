/*
 * Lets animation states act on the code or on the animator as they are entered, played and left.
 * Updates come repeatedly, so each behaviour keeps a mark of having acted, which entering the
 * state clears for the next visit.
 */
#include "game/animation/AnimationStateBehaviours.h"

#include "engine/animation/Animator.h"

REGISTER(AnimationStateCallback);
REGISTER(AnimationStateParameter);
REGISTER(AnimationStateTriggerRandom);

void AnimationStateCallback::OnStateEnter(Animator&, const AnimationState&) {
    _reachedNormalizedTime = false;
    stateEnter();
}

void AnimationStateCallback::OnStateUpdate(Animator&, const AnimationState& state) {
    // The mark is set before the signal goes out. With normalizedTime at 1, updates at 0.98, 1.02
    // and 1.05 signal only at 1.02.
    if (state.normalizedTime >= normalizedTime && !std::exchange(_reachedNormalizedTime, true)) reachedNormalizedTime();
}

void AnimationStateCallback::OnStateExit(Animator&, const AnimationState&) {
    _reachedNormalizedTime = false;
    stateExit();
}

void AnimationStateParameter::OnStateEnter(Animator& animator, const AnimationState&) {
    _normalizedTimeReached = false;
    if (eventType == EventType::StateEnter) Apply(animator);
}

void AnimationStateParameter::OnStateUpdate(Animator& animator, const AnimationState& state) {
    // A state left before it gets this far never applies the parameter in that visit.
    if (eventType != EventType::NormalizedTime || state.normalizedTime < normalizedTime) return;
    if (!std::exchange(_normalizedTimeReached, true)) Apply(animator);
}

void AnimationStateParameter::OnStateExit(Animator& animator, const AnimationState&) {
    if (eventType == EventType::StateExit) Apply(animator);
}

void AnimationStateParameter::Apply(Animator& animator) const {
    switch (parameterType) {
        case ParameterType::Float: return animator.SetFloat(parameterToSet, valueFloat);
        case ParameterType::Int: return animator.SetInt(parameterToSet, valueInt);
        case ParameterType::Bool: return animator.SetBool(parameterToSet, valueBool);
        case ParameterType::Trigger:
            return valueTrigger ? animator.SetTrigger(parameterToSet) : animator.ResetTrigger(parameterToSet);
    }
}

void AnimationStateTriggerRandom::OnStateEnter(Animator&, const AnimationState&) {
    timeElapsed.Reset();
    randomTime = Random::Range(randomTimeMinMax.x, randomTimeMinMax.y);
}

void AnimationStateTriggerRandom::OnStateUpdate(Animator& animator, const AnimationState&) {
    // With 3.2 drawn from 1 to 5, the first update at or past 3.2 seconds sets the trigger, and
    // the -1 then blocks it until the state is entered again. A draw of 0 or less never fires.
    if (randomTime <= 0 || timeElapsed < randomTime) return;
    randomTime = -1;
    animator.SetTrigger(parameterToSet);
}
