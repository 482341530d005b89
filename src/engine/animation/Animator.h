#pragma once

#include "engine/animation/AnimationGraph.h"
#include "engine/animation/detail/Puppet.h"
#include "engine/content/Content.h"
#include "engine/core/Signal.h"

/// Runs an AnimationGraph on its object, between the frame hooks and the late hooks, seen or not.
/// It keeps its state while disabled, and may be told what to do before it has ever been active.
class Animator : public Component {
public:
    /// The state becomes the current one at once. One that is current already goes on, unless a time is given.
    void Play(AnimationName state, std::optional<float> normalizedTime = {}, int layer = 0);
    /// The same, with the old pose fading out over this many seconds.
    void CrossFade(AnimationName state, float seconds, std::optional<float> normalizedTime = {}, int layer = 0);
    /// Plays the state from its start.
    void Restart(const std::string& state) { Play(state, 0.0f); }

    AnimationState currentState(int layer = 0);
    bool IsIn(AnimationName state, int layer = 0) { return currentState(layer).name == state; }
    bool HasState(AnimationName state, int layer = 0);
    /// Seconds; 0 for an unknown state.
    float LengthOf(AnimationName state, int layer = 0);

    /// A graph declares only the values that it uses, so others are ignored, and read as 0.
    void SetFloat(AnimationName parameter, float value);
    void SetInt(AnimationName parameter, int value) { SetFloat(parameter, static_cast<float>(value)); }
    void SetBool(AnimationName parameter, bool value) { SetFloat(parameter, value ? 1 : 0); }
    float GetFloat(AnimationName parameter);
    /// It stays set until a transition uses it. An unknown trigger, like an unknown state, logs a warning.
    void SetTrigger(AnimationName trigger);
    void ResetTrigger(AnimationName trigger) { SetFloat(trigger, 0); }
    void SetLayerWeight(int layer, float weight);

    /// The first behaviour of this class on any state, or null.
    template <class T>
    T* GetBehaviour() {
        Prepare();
        for (const std::unique_ptr<StateBehaviour>& behaviour : behaviours) {
            if (T* match = dynamic_cast<T*>(behaviour.get())) return match;
        }
        return nullptr;
    }

    /// Moves on and shows the pose now. The engine does so each frame while it is enabled.
    void Advance(float seconds);
    static void UpdateAll();

    /// Raised when a state plays up to its end, or to that of its first lap; not for one that was started there.
    Signal<AnimationName> stateFinished;

    Asset<AnimationGraph> graph;
    float speed = 1;
    bool unscaledTime = false;
    AUTHORED(Component, Required(graph), speed, unscaledTime)
    CALLABLE(Component, Restart)

protected:
    void OnLoaded(const LoadContext&) override;
    void OnCloned(const Component& original, const CloneMap&) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    using Graph = AnimationGraph;

    struct Playing {
        int state = 0;
        float time = 0;  ///< Normalised.
        float share = 1;
    };

    struct LayerRun {
        Playing current;
        std::vector<Playing> fading;  ///< Their shares add up to 1.
        float timeBefore = 0;
        float fadeDuration = 0;
        float fadeElapsed = 0;
        std::optional<float> weight;
        int visit = 0;
        bool isFresh = true;  ///< Its start has not been shown yet.
        bool isEntered = false;

        float currentShare() const { return fading.empty() ? 1 : Clamp01(fadeElapsed / fadeDuration); }
    };

    bool Prepare();
    bool HasLayer(int layer);
    const Graph::State& StateOf(int layer, const Playing& playing) const;
    float ValueOf(Graph::Factor factor) const;
    void ForEachClip(const Graph::Motion& motion, float weight, auto&& visit) const;
    float LengthOf(const Graph::State& state) const;

    void Enter(int layer, int state, float fade, float time);
    void Notify(int layer, void (StateBehaviour::*notice)(Animator&, const AnimationState&));
    bool Holds(const Graph::Transition& transition, int layer) const;
    float UseTriggers(const Graph::Transition& transition);
    void TakeTransition(int layer);
    void AdvanceLayer(int layer, float seconds);
    void ReportLayer(int layer);
    void Pose();
    void WarnOnce(std::string_view kind, AnimationName name);

    const Graph::Compiled* compiled = nullptr;
    Puppet puppet;
    std::vector<LayerRun> layers;
    std::vector<float> values;  ///< A trigger that is set holds the order in which it was.
    std::vector<int> usedTriggers;
    std::vector<std::unique_ptr<StateBehaviour>> behaviours;
    std::vector<AnimationName> warnedOf;
    float triggerCount = 0;
    bool isPrepared = false;
    bool hasPosed = false;  ///< Since it was enabled. Until then there is nothing on show to fade from.
};
