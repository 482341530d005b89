#include "engine/core/Time.h"

#include "engine/base/Math.h"

constinit Time::State Time::state;

void Time::BeginFrame(double seconds) {
    // A display never ticks at exactly 60 Hz. Taken at its word, it would now and then give a frame with no step or
    // two.
    constexpr double kHair = 0.08;
    constexpr float kSmoothing = 0.2f;
    double steps = Clamp(seconds, 0, kLongestFrame) * 60;
    if (const double whole = std::round(steps); whole > 0 && std::abs(steps - whole) < kHair) steps = whole;

    const double unscaledDelta = steps / 60;
    ++state.frameCount;
    state.real += seconds > kLongestFrame ? seconds : unscaledDelta;
    state.unscaled += unscaledDelta;
    state.scaled += unscaledDelta * state.scale;
    state.stepsOwed += steps * state.scale;
    state.unscaledDelta = static_cast<float>(unscaledDelta);
    state.delta = static_cast<float>(unscaledDelta * state.scale);
    state.smoothDelta = Lerp(state.smoothDelta, state.delta, kSmoothing);
}

bool Time::NextFixedStep() {
    state.inFixedStep = state.stepsOwed >= 1 && state.scale > 0;
    if (state.inFixedStep) {
        --state.stepsOwed;
        ++state.stepCount;
    }
    return state.inFixedStep;
}
