/*
 * Compiles a graph written as content nodes into tables in which states, parameters, clips and
 * behaviours are found by index, so that transitions and poses need no look-up by name. Read first
 * collects the parameters and the triggers of all layers, then reads the layers one after another:
 * ReadLayer leads to ReadState, and that to ReadMotion for clips and blends and to ReadTransition
 * for conditions. Names of states and parameters are resolved on the way, and an unknown one fails
 * at its node. The result is kept, and Animators point into it.
 */
#include "engine/animation/AnimationGraph.h"

#include <algorithm>

#include "engine/animation/detail/ClipReader.h"
#include "engine/base/Text.h"

REGISTER(AnimationGraph);

namespace {

template <class Named>
int IndexOfName(const std::vector<Named>& list, AnimationName name) {
    const auto found = std::ranges::find(list, name, &Named::name);
    return found == list.end() ? AnimationGraph::kNone : static_cast<int>(found - list.begin());
}

/// One value or a list of them, as a list.
std::span<const Node> OneOrMany(const Node& node) {
    return node.isScalar() || node.isMap() ? std::span(&node, 1) : node.items();
}

/// Lays a clip over another. Unlike a merge, it replaces each track whole.
Node LayClipOver(const Node& under, const Node& over) {
    // For example, {A, B} under {B, C} gives A from below, then B and C from above; nothing inside
    // the two Bs is combined.
    std::vector<Node::Entry> entries;
    for (const Node::Entry& entry : under.entries()) {
        if (!over[entry.key.text()]) entries.push_back(entry);
    }
    entries.insert(entries.end(), over.entries().begin(), over.entries().end());
    return Node::Map(std::move(entries), over);
}

}  // namespace

/// Turns what content wrote into tables, and refuses every name that leads nowhere.
class AnimationGraphReader {
public:
    explicit AnimationGraphReader(const AnimationGraph& source) : source(source) {}

    AnimationGraph::Compiled Read();

private:
    using Graph = AnimationGraph;

    void DeclareTriggers(const Node& names);
    int ParameterNamed(std::string_view name, const Node& where) const;
    static int StateNamed(const Node& name, const Node& states);
    Graph::Factor ReadFactor(const Node& node) const;
    Graph::Condition ReadCondition(std::span<const std::string_view> words, const Node& where) const;
    Graph::Transition ReadTransition(int destination, const Node& conditions) const;
    Node WithLikeness(const Node& state, const Node& states, size_t depth = 0) const;
    Graph::Motion ReadMotion(const Node& node, const Node& states);
    Graph::State ReadState(const Node& name, const Node& node, const Node& states);
    Graph::Layer ReadLayer(const Node& states);

    const AnimationGraph& source;
    Graph::Compiled graph;
};

AnimationGraph::Compiled AnimationGraphReader::Read() {
    for (const auto& [name, initial] : source.parameters.entries()) {
        const bool isFlag = initial.text() == "true" || initial.text() == "false";
        graph.parameters.push_back({name.text(), isFlag ? initial.AsBool() : initial.AsFloat()});
    }
    // Triggers of every layer come before any layer is read, because a condition in the first
    // layer may name a trigger that only a later layer's "on" introduces. They follow the
    // parameters so that a clash between the two is noticed.
    DeclareTriggers(source.triggers);
    for (const Node::Entry& state : source.states.entries()) DeclareTriggers(state.value["on"]);
    for (const Node& layer : source.layers.items()) {
        layer.AllowKeys("a layer", {"states", "weight", "additive"});
        for (const Node::Entry& state : layer.Require("states").entries()) DeclareTriggers(state.value["on"]);
    }

    graph.layers.push_back(ReadLayer(source.states));
    for (const Node& node : source.layers.items()) {
        Graph::Layer& layer = graph.layers.emplace_back(ReadLayer(node["states"]));
        layer.weight = ReadFactor(node["weight"]);
        layer.isAdditive = node["additive"].Or(false);
    }
    return std::move(graph);
}

void AnimationGraphReader::DeclareTriggers(const Node& names) {
    for (const Node& name : OneOrMany(names)) {
        const int known = graph.FindParameter(name.text());
        if (known == Graph::kNone) {
            graph.parameters.push_back({.name = name.text(), .isTrigger = true});
        } else if (!graph.parameters[known].isTrigger) {
            name.Fail("\"{0}\" is a parameter and no trigger: write \"when\" for it", name.text());
        }
    }
}

int AnimationGraphReader::ParameterNamed(std::string_view name, const Node& where) const {
    const int parameter = graph.FindParameter(name);
    if (parameter != Graph::kNone) return parameter;
    where.Fail("\"{0}\" is not among the graph's parameters or triggers{1}", name,
               Suggestion(name, KeyTexts(source.parameters)));
}

int AnimationGraphReader::StateNamed(const Node& name, const Node& states) {
    const std::vector<std::string_view> names = KeyTexts(states);
    const auto found = std::ranges::find(names, name.text());
    if (found == names.end()) name.Fail("there is no state \"{0}\"{1}", name.text(), Suggestion(name.text(), names));
    // ReadLayer adds states in the order of these nodes, so the position found here is already the
    // final index, even for a state not yet read.
    return static_cast<int>(found - names.begin());
}

AnimationGraph::Factor AnimationGraphReader::ReadFactor(const Node& node) const {
    if (!node) return {};
    const std::string_view text = node.text();
    if (text.empty() || !std::isalpha(text.front())) return {.scale = node.AsFloat()};
    // A parameter may carry arithmetic after its name. "Speed / 4" splits into "Speed" and " / 4";
    // with a 1 in front the rest reads as "1 / 4" and gives a scale of 0.25. A name alone leaves
    // "1".
    const size_t nameEnd = std::min(text.find_first_of(" */"), text.size());
    return {ParameterNamed(text.substr(0, nameEnd), node),
            Node::Scalar("1" + std::string(text.substr(nameEnd)), node).AsFloat()};
}

AnimationGraph::Condition AnimationGraphReader::ReadCondition(std::span<const std::string_view> words,
                                                              const Node& where) const {
    using enum Graph::Condition::Test;
    constexpr std::pair<std::string_view, Graph::Condition::Test> kComparisons[] = {
        {"==", Equal}, {"!=", NotEqual}, {"<", Less}, {"<=", LessOrEqual}, {">", Greater}, {">=", GreaterOrEqual}};

    // The number of words decides the form, so signs need spaces around them: "Speed>2" is one
    // word and would be looked up as a parameter. A lone "done" is tested first and so hides a
    // parameter of that name.
    if (words.size() == 1 && words[0] == "done") return {.test = Done};
    if (words.size() == 1) return {ParameterNamed(words[0], where), NotEqual, 0};
    if (words.size() == 2 && words[0] == "not") return {ParameterNamed(words[1], where), Equal, 0};
    for (const auto& [sign, test] : kComparisons) {
        if (words.size() != 3 || words[1] != sign) continue;
        return {ParameterNamed(words[0], where), test, Node::Scalar(std::string(words[2]), where).AsFloat()};
    }
    where.Fail("a condition is \"Name\", \"not Name\", \"Name > 2\" or \"done\", or several joined by \"and\"");
}

AnimationGraph::Transition AnimationGraphReader::ReadTransition(int destination, const Node& conditions) const {
    Graph::Transition transition{destination};
    const std::vector<std::string_view> words = Split(conditions.text(), ' ');
    for (auto first = words.begin();;) {
        // "Grounded and Speed > 2" gives two conditions, Grounded != 0 and Speed > 2. An "and"
        // with nothing after it leaves an empty range, which ReadCondition refuses.
        const auto last = std::find(first, words.end(), "and");
        transition.conditions.push_back(ReadCondition({first, last}, conditions));
        if (last == words.end()) return transition;
        first = last + 1;
    }
}

/// A state takes the motion and speed of the one it is `like`, but not its place among the transitions.
Node AnimationGraphReader::WithLikeness(const Node& state, const Node& states, size_t depth) const {
    const Node& like = state["like"];
    if (!like) return state;
    // A chain without a loop can pass through each state once, and a blend's variant adds one step
    // before that. With 3 states a depth of 3 is thus still possible, while 4 proves a circle.
    if (depth > states.size()) like.Fail("this state is like itself");
    Node model = WithLikeness(states.entries()[StateNamed(like, states)].value, states, depth + 1);
    for (const char* key : {"on", "when", "to", "next", "behaviours"}) model = model.Without(key);
    return LayClipOver(model, state.Without("like"));
}

AnimationGraph::Motion AnimationGraphReader::ReadMotion(const Node& node, const Node& states) {
    Graph::Motion motion{.clip = static_cast<int>(graph.clips.size())};
    // The clip is added even for a blend: Animator::ReportLayer takes the events from it, while
    // the pose comes from the variants.
    graph.clips.push_back(ReadClip(node, source.poses,
                                   {"like", "blend", "at", "speed", "fade", "on", "when", "to", "next", "behaviours"}));
    if (!node["blend"] && !node["at"]) return motion;

    motion.parameter = ParameterNamed(node.Require("blend").text(), node["blend"]);
    // Variants inherit what is written beside the blend. If "blend" and "at" were left in, each
    // variant would be a blend of the same variants and the recursion would not end.
    const Node shared = node.Without("blend").Without("at").Without("events");
    for (const auto& [threshold, variant] : node.Require("at").entries()) {
        motion.blended.push_back(ReadMotion(LayClipOver(shared, WithLikeness(variant, states)), states));
        motion.blended.back().threshold = threshold.AsFloat();
    }
    // Animator::ForEachClip finds the neighbours by binary search, which needs rising thresholds,
    // and content may list them in any order.
    std::ranges::sort(motion.blended, {}, &Graph::Motion::threshold);
    return motion;
}

AnimationGraph::State AnimationGraphReader::ReadState(const Node& name, const Node& node, const Node& states) {
    Graph::State state{name.text(), ReadMotion(node, states), ReadFactor(node["speed"])};
    state.fade = node["fade"].Or(state.fade);
    for (const auto& [destination, alternatives] : node["to"].entries()) {
        for (const Node& conditions : OneOrMany(alternatives)) {
            state.exits.push_back(ReadTransition(StateNamed(destination, states), conditions));
        }
    }
    // Added after those of "to", so when no trigger is involved a written exit that holds goes
    // before this one.
    if (node["next"])
        state.exits.push_back({StateNamed(node["next"], states), {{.test = Graph::Condition::Test::Done}}});
    for (const Node& behaviour : OneOrMany(node["behaviours"])) {
        state.behaviours.push_back(static_cast<int>(graph.behaviours.size()));
        LoadValue(graph.behaviours.emplace_back(), behaviour, {.node = behaviour});
        if (!graph.behaviours.back()) behaviour.Fail("expected a behaviour");
    }
    return state;
}

AnimationGraph::Layer AnimationGraphReader::ReadLayer(const Node& states) {
    if (states.entries().empty()) states.Fail("expected at least one state");
    Graph::Layer layer;
    for (const auto& [name, node] : states.entries()) {
        const int index = static_cast<int>(layer.states.size());
        layer.states.push_back(ReadState(name, WithLikeness(node, states), states));
        // TakeTransition keeps the first of the transitions that rank equal, so for "when" the
        // order of the states in content decides which one wins.
        for (const char* key : {"on", "when"}) {
            for (const Node& conditions : OneOrMany(node[key])) {
                layer.fromAnywhere.push_back(ReadTransition(index, conditions));
            }
        }
    }
    return layer;
}

int AnimationGraph::Layer::FindState(AnimationName name) const {
    return IndexOfName(states, name);
}

int AnimationGraph::Compiled::FindParameter(AnimationName name) const {
    return IndexOfName(parameters, name);
}

const AnimationGraph::Compiled& AnimationGraph::compiled() {
    // ReadLayer refuses an empty list, so a finished graph has at least one layer, and having none
    // means not yet read. If Read throws, nothing is stored and the next call tries again.
    if (_compiled.layers.empty()) _compiled = AnimationGraphReader(*this).Read();
    return _compiled;
}

void AnimationGraph::OnLoaded(const LoadContext&) {
    compiled();
}
