#pragma once

#include "engine/animation/Clip.h"
#include "engine/core/Authored.h"

class Animator;

/// What a layer of an Animator is playing.
struct AnimationState {
    AnimationName name;
    float normalizedTime = 0;  ///< 1 at the end of the first lap, and it keeps growing.
    float length = 0;          ///< Seconds, at speed 1.
};

/// Code that content attaches to a state. Every Animator has its own copies.
class StateBehaviour : public Record {
public:
    virtual void OnStateEnter(Animator&, const AnimationState&) {}
    virtual void OnStateUpdate(Animator&, const AnimationState&) {}
    virtual void OnStateExit(Animator&, const AnimationState&) {}
};

/// The states, clips and transitions that Animators share. docs/engine/animation.md shows how one is written.
class AnimationGraph : public Record {
public:
    static constexpr int kNone = -1;

    struct Parameter {
        AnimationName name;
        float initial = 0;  ///< Whole numbers and flags are held as floats too.
        bool isTrigger = false;
    };

    /// A number, or a parameter times a number.
    struct Factor {
        int parameter = kNone;
        float scale = 1;
    };

    struct Condition {
        enum class Test : uint8_t { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual, Done };

        int parameter = kNone;
        Test test = Test::Done;
        float value = 0;
    };

    struct Transition {
        int destination = 0;
        std::vector<Condition> conditions;  ///< All must hold.
    };

    /// A clip, or a blend of the two motions between which a parameter lies.
    struct Motion {
        int clip = 0;
        int parameter = kNone;
        float threshold = 0;  ///< Where this motion lies in the blend that holds it.
        std::vector<Motion> blended;
    };

    struct State {
        AnimationName name;
        Motion motion;
        Factor speed;
        float fade = 0.1f;  ///< Seconds over which a transition leads into it.
        std::vector<Transition> exits;
        std::vector<int> behaviours;
    };

    struct Layer {
        std::vector<State> states;  ///< It starts in the first.
        std::vector<Transition> fromAnywhere;
        Factor weight;
        bool isAdditive = false;

        int FindState(AnimationName name) const;
    };

    struct Compiled {
        std::vector<Parameter> parameters;
        std::vector<Layer> layers;
        std::vector<Clip> clips;
        std::vector<std::unique_ptr<StateBehaviour>> behaviours;

        int FindParameter(AnimationName name) const;
    };

    /// Throws for a mistake in the graph.
    const Compiled& compiled();

private:
    friend class AnimationGraphReader;

    void OnLoaded(const LoadContext& context) override;

    Node states, layers, poses, parameters, triggers;
    AUTHORED(Record, Required(states), layers, poses, parameters, triggers)

    Compiled _compiled;
};
