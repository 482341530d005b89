#pragma once

#include "engine/animation/Animator.h"

namespace AnimatorExtensions {

/// Waits a frame, and then for the current state to reach its end. Given a name, it also ends once another state plays.
class WaitWhilePlaying final : public Wait {
public:
    explicit WaitWhilePlaying(Animator* animator, AnimationName stateName = {})
        : animator(animator), stateName(stateName) {}

    bool IsOver() override {
        if (!frame.IsOver()) return false;
        if (!animator) return true;
        const AnimationState state = animator->currentState();
        return state.normalizedTime >= 1 || (!stateName.empty() && state.name != stateName);
    }

private:
    NextFrame frame;
    Ref<Animator> animator;
    AnimationName stateName;
};

}  // namespace AnimatorExtensions
