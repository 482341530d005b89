#pragma once

#include "engine/animation/AnimationGraph.h"
#include "engine/core/Signal.h"
#include "foundation/Timer.h"

/// Tells code when its state is entered, reaches a point and is left. Find it with Animator::GetBehaviour.
class AnimationStateCallback : public StateBehaviour {
public:
    Signal<> stateEnter;
    Signal<> reachedNormalizedTime;  ///< Once in each visit.
    Signal<> stateExit;

private:
    void OnStateEnter(Animator&, const AnimationState&) override;
    void OnStateUpdate(Animator&, const AnimationState& state) override;
    void OnStateExit(Animator&, const AnimationState&) override;

    float normalizedTime = 1;
    AUTHORED(StateBehaviour, normalizedTime)

    bool _reachedNormalizedTime = false;
};

/// Sets one of the animator's parameters when its state is entered, reaches a point or is left.
class AnimationStateParameter : public StateBehaviour {
    NESTED_ENUM(EventType, StateEnter, StateExit, NormalizedTime);
    NESTED_ENUM(ParameterType, Float, Int, Bool, Trigger);

    void OnStateEnter(Animator& animator, const AnimationState&) override;
    void OnStateUpdate(Animator& animator, const AnimationState& state) override;
    void OnStateExit(Animator& animator, const AnimationState&) override;
    void Apply(Animator& animator) const;

    EventType eventType = EventType::StateEnter;
    float normalizedTime = 0;
    std::string parameterToSet;
    ParameterType parameterType = ParameterType::Float;
    int valueInt = 0;
    float valueFloat = 0;
    bool valueBool = false;
    bool valueTrigger = false;  ///< False resets the trigger.
    AUTHORED(StateBehaviour, eventType, normalizedTime, Required(parameterToSet), parameterType, valueInt, valueFloat,
             valueBool, valueTrigger)

    bool _normalizedTimeReached = false;
};

/// Sets a trigger once its state has lasted for a random time, as for a fidget in an idle.
class AnimationStateTriggerRandom : public StateBehaviour {
    void OnStateEnter(Animator&, const AnimationState&) override;
    void OnStateUpdate(Animator& animator, const AnimationState&) override;

    std::string parameterToSet;
    Vec2 randomTimeMinMax{1, 5};  ///< Seconds.
    AUTHORED(StateBehaviour, Required(parameterToSet), randomTimeMinMax)

    Timer timeElapsed;
    float randomTime = 0;  ///< Not above 0 once the trigger has been set.
};
