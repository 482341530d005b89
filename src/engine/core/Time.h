#pragma once

/// The clocks, in seconds since the engine started. They move only by the frame times that the engine is given.
class Time {
public:
    static constexpr float kFixedStep = 1.0f / 60;
    /// The game takes a longer frame for this long, and so slows down rather than jumps.
    static constexpr double kLongestFrame = 0.1;

    /// Scaled game time. Inside a fixed step these two are the step's time and length.
    static float time() { return state.inFixedStep ? fixedTime() : static_cast<float>(state.scaled); }
    static float deltaTime() { return state.inFixedStep ? kFixedStep : state.delta; }
    static float smoothDeltaTime() { return state.smoothDelta; }

    static float fixedTime() { return static_cast<float>(state.stepCount / 60.0); }
    static bool inFixedStep() { return state.inFixedStep; }
    static int stepCount() { return state.stepCount; }
    /// How far this frame lies past the last fixed step, in 0..1 of a step.
    static float stepFraction() { return static_cast<float>(state.stepsOwed); }

    static float unscaledTime() { return static_cast<float>(state.unscaled); }
    static float unscaledDeltaTime() { return state.unscaledDelta; }
    /// Like unscaled time, but it counts long frames in full.
    static double realTime() { return state.real; }
    static int frameCount() { return state.frameCount; }

    /// 0 stops fixed steps and game time; frames go on.
    static float scale() { return state.scale; }
    static void SetScale(float scale) { state.scale = scale > 0 ? scale : 0; }

private:
    friend class Engine;

    struct State {
        double scaled = 0, unscaled = 0, real = 0;
        double stepsOwed = 0;
        float delta = 0, unscaledDelta = 0, smoothDelta = kFixedStep;
        float scale = 1;
        int frameCount = 0, stepCount = 0;
        bool inFixedStep = false;
    };

    static void BeginFrame(double seconds);
    /// Enters the next fixed step that this frame owes, or returns false and leaves the last one.
    static bool NextFixedStep();

    static State state;
};
