/*
 * Plays a compiled AnimationGraph on an object, with each layer running one current state and
 * fading out those before it. UpdateAll calls Advance on the enabled Animators, and that takes
 * transitions, moves time on, poses the puppet and then reports to behaviours and listeners,
 * finishing each stage for all layers before the next. Play, CrossFade and transitions meet in
 * Enter, which may also be reached from inside a report; isFresh, isEntered and visit tell the
 * running code that its state has been left. The tables are prepared on first use, and calls do
 * nothing if that fails.
 */
#include "engine/animation/Animator.h"

#include "engine/animation/detail/LiveList.h"

REGISTER(Animator);

namespace {

LiveList<Animator> liveAnimators;

/// A pose that has faded to less than this is dropped, which bounds the cost of one cross-fade upon another.
constexpr float kFaintestShare = 0.02f;

}  // namespace

bool Animator::Prepare() {
    if (isPrepared || !graph) return compiled != nullptr;
    // Set before the attempt, so a graph that fails is logged once and not on every call; compiled
    // then stays null and Prepare keeps returning false. Without a graph the mark is not set, and
    // one assigned later is still taken up.
    isPrepared = true;
    try {
        for (const Clip& clip : graph->compiled().clips) puppet.Bind(object(), clip);
    } catch (const ContentError& error) {
        Log::Error("{0}", error.what());
        return false;
    }
    compiled = &graph->compiled();
    layers.resize(compiled->layers.size());
    for (const Graph::Parameter& parameter : compiled->parameters) values.push_back(parameter.initial);
    for (const auto& behaviour : compiled->behaviours) CopyValue(behaviours.emplace_back(), behaviour, {});
    return true;
}

bool Animator::HasLayer(int layer) {
    return Prepare() && layer >= 0 && layer < std::ssize(layers);
}

const AnimationGraph::State& Animator::StateOf(int layer, const Playing& playing) const {
    return compiled->layers[layer].states[playing.state];
}

float Animator::ValueOf(Graph::Factor factor) const {
    return factor.parameter == Graph::kNone ? factor.scale : factor.scale * values[factor.parameter];
}

void Animator::ForEachClip(const Graph::Motion& motion, float weight, auto&& visit) const {
    if (weight <= 0) return;
    if (motion.blended.empty()) return visit(motion.clip, weight);

    const float value = values[motion.parameter];
    // With thresholds 0, 2 and 6 and a value of 3, the motion at 2 gets 0.75 of the weight and the
    // one at 6 gets 0.25. Outside the range the nearest end plays alone. The upper threshold is
    // strictly greater than the value and the lower one is not, so the two never coincide in
    // InverseLerp.
    const auto above = std::ranges::upper_bound(motion.blended, value, {}, &Graph::Motion::threshold);
    if (above == motion.blended.begin()) return ForEachClip(*above, weight, visit);
    if (above == motion.blended.end()) return ForEachClip(above[-1], weight, visit);
    const float share = InverseLerp(above[-1].threshold, above->threshold, value);
    ForEachClip(above[-1], weight * (1 - share), visit);
    ForEachClip(*above, weight * share, visit);
}

float Animator::LengthOf(const Graph::State& state) const {
    float length = 0;
    ForEachClip(state.motion, 1, [&](int clip, float weight) { length += compiled->clips[clip].length() * weight; });
    return length;
}

void Animator::Play(AnimationName state, std::optional<float> normalizedTime, int layer) {
    CrossFade(state, 0, normalizedTime, layer);
}

void Animator::CrossFade(AnimationName state, float seconds, std::optional<float> normalizedTime, int layer) {
    if (state.empty() || !Prepare()) return;
    if (!HasState(state, layer)) return WarnOnce("state", state);
    const int index = compiled->layers[layer].FindState(state);
    // Without a time, asking for the state that already plays changes nothing, so it may be asked
    // for every step; a given time, 0 included, starts it over.
    if (normalizedTime || index != layers[layer].current.state)
        Enter(layer, index, seconds, normalizedTime.value_or(0));
}

AnimationState Animator::currentState(int layer) {
    if (!HasLayer(layer)) return {};
    const Graph::State& state = StateOf(layer, layers[layer].current);
    return {state.name, layers[layer].current.time, LengthOf(state)};
}

bool Animator::HasState(AnimationName state, int layer) {
    return HasLayer(layer) && compiled->layers[layer].FindState(state) != Graph::kNone;
}

float Animator::LengthOf(AnimationName state, int layer) {
    return HasState(state, layer) ? LengthOf(StateOf(layer, {compiled->layers[layer].FindState(state)})) : 0;
}

void Animator::SetFloat(AnimationName parameter, float value) {
    const int index = Prepare() ? compiled->FindParameter(parameter) : Graph::kNone;
    if (index != Graph::kNone) values[index] = std::isnan(value) ? 0 : value;
}

float Animator::GetFloat(AnimationName parameter) {
    const int index = Prepare() ? compiled->FindParameter(parameter) : Graph::kNone;
    return index == Graph::kNone ? 0 : values[index];
}

void Animator::SetTrigger(AnimationName trigger) {
    if (trigger.empty() || !Prepare()) return;
    if (compiled->FindParameter(trigger) == Graph::kNone) return WarnOnce("trigger", trigger);
    // A trigger holds its place in the order of setting: if one holds 4, the next one set holds 5,
    // and 0 means unset. TakeTransition compares these numbers to find the newest.
    SetFloat(trigger, ++triggerCount);
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (HasLayer(layer)) layers[layer].weight = weight;
}

void Animator::WarnOnce(std::string_view kind, AnimationName name) {
    if (std::ranges::find(warnedOf, name) != warnedOf.end()) return;
    warnedOf.push_back(name);
    Log::Warning("the Animator of {0} has no {1} \"{2}\"", object().path(), kind, name.text());
}

void Animator::Enter(int layer, int state, float fade, float time) {
    LayerRun& run = layers[layer];
    // The mark is cleared before the notice, so a behaviour that calls Play from OnStateExit does
    // not cause a second exit. A state left before ReportLayer reached it gets neither enter nor
    // exit.
    if (std::exchange(run.isEntered, false)) Notify(layer, &StateBehaviour::OnStateExit);

    if (fade > 0 && hasPosed) {
        // The old pose is kept as shares that add up to 1. If the current state had arrived to 0.6
        // over one older state, they become 0.4 for the older and 0.6 for the current; what falls
        // under kFaintestShare goes, and the rest is scaled back to a sum of 1.
        const float arrived = run.currentShare();
        for (Playing& old : run.fading) old.share *= 1 - arrived;
        run.fading.push_back({run.current.state, run.current.time, arrived});
        std::erase_if(run.fading, [](const Playing& old) { return old.share < kFaintestShare; });
        float total = 0;
        for (const Playing& old : run.fading) total += old.share;
        for (Playing& old : run.fading) old.share /= total;
    } else {
        run.fading.clear();
    }
    run.current = {state, time};
    run.fadeDuration = fade;
    run.fadeElapsed = 0;
    run.isFresh = true;
    ++run.visit;
}

void Animator::Notify(int layer, void (StateBehaviour::*notice)(Animator&, const AnimationState&)) {
    const std::vector<int>& listeners = StateOf(layer, layers[layer].current).behaviours;
    const int visit = layers[layer].visit;
    for (const int behaviour : listeners) {
        // A listener may enter another state, which raises visit; the remaining listeners belong
        // to the state that was left and are skipped.
        if (visit == layers[layer].visit) (*behaviours[behaviour].*notice)(*this, currentState(layer));
    }
}

bool Animator::Holds(const Graph::Transition& transition, int layer) const {
    return std::ranges::all_of(transition.conditions, [&](const Graph::Condition& condition) {
        using enum Graph::Condition::Test;
        // A Done condition has no parameter, and its index of -1 must not reach values.
        const float value = condition.test == Done ? layers[layer].current.time : values[condition.parameter];
        switch (condition.test) {
            case Equal: return value == condition.value;
            case NotEqual: return value != condition.value;
            case Less: return value < condition.value;
            case LessOrEqual: return value <= condition.value;
            case Greater: return value > condition.value;
            case GreaterOrEqual: return value >= condition.value;
            default: return value >= 1;
        }
    });
}

/// Notes the triggers of a transition that holds as used, and gives the order of the newest; 0 without any.
float Animator::UseTriggers(const Graph::Transition& transition) {
    float newest = 0;
    for (const Graph::Condition& condition : transition.conditions) {
        if (condition.parameter == Graph::kNone || !compiled->parameters[condition.parameter].isTrigger) continue;
        // Noted even if the transition loses, and cleared only in Advance after all layers have
        // looked, so one trigger can move several layers.
        usedTriggers.push_back(condition.parameter);
        newest = std::max(newest, values[condition.parameter]);
    }
    return newest;
}

/// Of several triggers the one set last wins and all are used up, so that a reset is not undone by an older hit.
void Animator::TakeTransition(int layer) {
    const Graph::Layer& rules = compiled->layers[layer];
    const int current = layers[layer].current.state;
    int destination = Graph::kNone;
    // A transition without triggers has order 0, which beats -1 once; later ones at 0 do not, so
    // the first listed wins, and own exits go before those from anywhere. A set trigger beats them
    // all.
    float newest = -1;
    const auto consider = [&](const Graph::Transition& transition) {
        if (!Holds(transition, layer)) return;
        const float order = UseTriggers(transition);
        if (order <= newest) return;
        newest = order;
        destination = transition.destination;
    };
    std::ranges::for_each(rules.states[current].exits, consider);
    const bool isOwnExit = destination != Graph::kNone;
    std::ranges::for_each(rules.fromAnywhere, consider);

    // A "when" that still holds keeps its state going; only a trigger or the state's own exit starts it over.
    if (destination == Graph::kNone || (destination == current && newest == 0 && !isOwnExit)) return;
    Enter(layer, destination, rules.states[destination].fade, 0);
}

void Animator::AdvanceLayer(int layer, float seconds) {
    LayerRun& run = layers[layer];
    const auto step = [&](Playing& playing) {
        const Graph::State& state = StateOf(layer, playing);
        const float length = LengthOf(state);
        playing.time += seconds * ValueOf(state.speed) / length;
        // Rounding could leave a clip a hair short of its end and delay "done" by a step, so a
        // remainder within the tolerance counts as finished.
        if (seconds > 0 && playing.time < 1 && (1 - playing.time) * length < Puppet::kTimeTolerance) playing.time = 1;
    };

    run.fadeElapsed += seconds;
    if (run.fadeElapsed >= run.fadeDuration) run.fading.clear();
    std::ranges::for_each(run.fading, step);

    // A state first shows the very time that it was started at, and owes the events at time 0.
    const bool isFresh = std::exchange(run.isFresh, false);
    run.timeBefore = isFresh && run.current.time == 0 ? -kInfinity : run.current.time;
    if (!isFresh) step(run.current);
}

void Animator::ReportLayer(int layer) {
    LayerRun& run = layers[layer];
    const Graph::State& state = StateOf(layer, run.current);
    // Enter sets isFresh, so if a callback starts a state in this layer, the remaining reports
    // about the old one are dropped; the new one has its turn in the next Advance.
    const auto isUndisturbed = [&] { return !run.isFresh; };
    if (isUndisturbed() && !std::exchange(run.isEntered, true)) Notify(layer, &StateBehaviour::OnStateEnter);
    if (isUndisturbed()) Notify(layer, &StateBehaviour::OnStateUpdate);
    if (isUndisturbed()) puppet.CallEvents(state.motion.clip, run.timeBefore, run.current.time, isUndisturbed);
    // Only the end of the first lap counts: a step from 0.95 to 1.02 is reported, one from 1.98 to
    // 2.03 is not.
    if (isUndisturbed() && run.timeBefore < 1 && run.current.time >= 1) stateFinished(state.name);
}

void Animator::Pose() {
    puppet.BeginPose();
    for (int layer = 0; layer < std::ssize(layers); ++layer) {
        const LayerRun& run = layers[layer];
        const float weight = Clamp01(run.weight.value_or(ValueOf(compiled->layers[layer].weight)));
        if (weight == 0) continue;

        const auto add = [&](const Playing& playing, float share) {
            ForEachClip(StateOf(layer, playing).motion, share,
                        [&](int clip, float clipWeight) { puppet.AddClip(clip, playing.time, clipWeight); });
        };
        add(run.current, run.currentShare());
        for (const Playing& old : run.fading) add(old, old.share * (1 - run.currentShare()));
        puppet.EndLayer(weight, compiled->layers[layer].isAdditive);
    }
    puppet.ApplyPose();
    hasPosed = true;
}

void Animator::Advance(float seconds) {
    if (!Prepare()) return;
    const int layerCount = static_cast<int>(layers.size());
    for (int layer = 0; layer < layerCount; ++layer) TakeTransition(layer);
    // Cleared before the reports, so a trigger that a behaviour sets there lasts until the next
    // step.
    for (const int trigger : usedTriggers) values[trigger] = 0;
    usedTriggers.clear();

    for (int layer = 0; layer < layerCount; ++layer) AdvanceLayer(layer, seconds * speed);
    Pose();
    for (int layer = 0; layer < layerCount; ++layer) ReportLayer(layer);
}

void Animator::UpdateAll() {
    liveAnimators.ForEach([](Animator& animator) {
        animator.Advance(animator.unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
    });
}

void Animator::OnLoaded(const LoadContext& context) {
    if (!graph) context.node.Fail("an Animator needs a graph");
    // A trial binding lets a clip that does not fit this object fail the load, where Prepare would
    // only log the error.
    Puppet trial;
    for (const Clip& clip : graph->compiled().clips) trial.Bind(object(), clip);
}

void Animator::OnCloned(const Component& original, const CloneMap&) {
    const auto& moving = static_cast<const Animator&>(original);
    if (moving.compiled && Prepare()) puppet.CopyRestFrom(moving.puppet);
}

void Animator::OnCreate() {
    Prepare();
}

void Animator::OnEnable() {
    liveAnimators.Add(this);
}

void Animator::OnDisable() {
    liveAnimators.Remove(this);
    // Until the next Pose, a state that is entered starts at once instead of fading from a pose
    // shown before the Animator was disabled.
    hasPosed = false;
}
