/*
 * Sets the animator's moment by hand in each update, so without autoplay the pose stays at the
 * authored time.
 */
#include "game/motion/SimpleAnimator.h"

#include "engine/animation/Animator.h"

REGISTER(SimpleAnimation);
REGISTER(SimpleAnimator);

void SimpleAnimator::OnCreate() {
    animator = GetComponentInChildren<Animator>(Search::IncludeInactive);
    if (!animator) Log::Error("{0} has no animator to play \"{1}\" on", object().path(), stateName);
    state = stateName;
}

void SimpleAnimator::Update() {
    if (!animator) return;
    const float length = animator->currentState().length;
    // Dividing by the length turns seconds into a share of the state: 0.02 s of a 2 s state adds
    // 0.01. A length of 0 cannot be divided by.
    if (autoplay && length > 0) time = Repeat(time + Time::deltaTime() * playSpeed / length, 1);
    animator->Play(state, time, layer);
}
