/*
 * Keeps one running copy of an authored layout and turns a category into plain gains by walking
 * from its group through the parents to the output. Snapshots are blended by a single shared
 * fader, which moves every group from its old effect to its new one at the same pace. Volumes set
 * from code live beside those effects, so a transition leaves them alone. Routes are worked out
 * afresh on each request and follow all changes without being told.
 */
#include "engine/audio/Mixer.h"

#include "engine/audio/Fader.h"

REGISTER(AudioMixer);

namespace {

struct MixerGroup : AudioMixer::Group {
    AudioMixer::Effect from, to;
};

struct MixerState {
    std::vector<MixerGroup> groups;
    std::vector<AudioMixer::Category> categories;
    decltype(AudioMixer::snapshots) snapshots;
    Fader transition;
} mixerState;

// An empty value matches nothing. That ends the walk through the parents, and keeps groups without
// a parameter from being found by an empty one.
MixerGroup* FindMixerGroup(std::string AudioMixer::Group::*key, std::string_view value) {
    if (value.empty()) return nullptr;
    const auto found = std::ranges::find(mixerState.groups, value, key);
    return found == mixerState.groups.end() ? nullptr : &*found;
}

AudioMixer::Effect CurrentEffect(const MixerGroup& group) {
    const float blend = mixerState.transition.level();
    return {Lerp(group.from.volume, group.to.volume, blend), Lerp(group.from.treble, group.to.treble, blend),
            Lerp(group.from.echo, group.to.echo, blend)};
}

// 0 dB gives 1 and -20 dB gives 0.1.
float GainOfDecibels(float decibels) {
    return std::pow(10.0f, decibels / 20);
}

}  // namespace

void AudioMixer::OnLoaded(const LoadContext& context) {
    std::set<std::string_view> known = {""};
    const auto require = [&](const std::string& group, const Node& where) {
        if (!known.contains(group)) where.Fail("no group \"{0}\" is listed before this", group);
    };
    for (size_t i = 0; i < groups.size(); ++i) {
        // The parent is looked up before the group's own name is added, so a group can name
        // neither itself nor a later one. RouteOf relies on this: without cycles, its walk comes
        // to an end.
        require(groups[i].parent, context.node["groups"][i]);
        // The empty name is known from the start, so a group without a name fails here just like a
        // duplicate.
        if (!known.insert(groups[i].name).second) context.node["groups"][i].Fail("a group needs a name of its own");
    }
    for (size_t i = 0; i < categories.size(); ++i) require(categories[i].group, context.node["categories"][i]);
    for (const auto& [name, snapshot] : snapshots) {
        for (const auto& [group, effect] : snapshot) require(group, context.node["snapshots"][name]);
    }
}

void Mixer::Use(const AudioMixer& layout) {
    // Replacing the whole state also puts the fader back at 1, and the new groups start with
    // neutral effects.
    mixerState = {.categories = layout.categories, .snapshots = layout.snapshots};
    for (const AudioMixer::Group& group : layout.groups) mixerState.groups.push_back({group});
}

std::optional<float> Mixer::GetVolume(std::string_view parameter) {
    const MixerGroup* group = FindMixerGroup(&MixerGroup::parameter, parameter);
    return group ? std::optional(group->volume) : std::nullopt;
}

bool Mixer::SetVolume(std::string_view parameter, float decibels) {
    MixerGroup* group = FindMixerGroup(&MixerGroup::parameter, parameter);
    if (group) group->volume = decibels;
    return group != nullptr;
}

bool Mixer::TransitionTo(std::string_view name, float seconds) {
    const auto snapshot = mixerState.snapshots.find(name);
    if (snapshot == mixerState.snapshots.end()) return false;
    for (MixerGroup& group : mixerState.groups) {
        const auto effect = snapshot->second.find(group.name);
        // Has to be read before FadeIn puts the level back to 0. Starting from the blend heard now
        // avoids a jump: halfway from 0 to -10 dB, the new transition sets out from -5 dB.
        group.from = CurrentEffect(group);
        // A group that the snapshot leaves out returns to the neutral effect.
        group.to = effect == snapshot->second.end() ? AudioMixer::Effect{} : effect->second;
    }
    mixerState.transition.FadeIn(seconds);
    return true;
}

std::span<AudioMixer::Category> Mixer::categories() {
    return mixerState.categories;
}

const AudioMixer::Category* Mixer::FindCategory(std::string_view name) {
    const auto found = std::ranges::find(mixerState.categories, name, &AudioMixer::Category::name);
    return found == mixerState.categories.end() ? nullptr : &*found;
}

Mixer::Route Mixer::RouteOf(const AudioMixer::Category* category) {
    if (!category) return {};
    AudioMixer::Effect total{.volume = category->volume};
    const auto named = [](std::string_view name) { return FindMixerGroup(&MixerGroup::name, name); };
    for (const MixerGroup* group = named(category->group); group; group = named(group->parent)) {
        const AudioMixer::Effect effect = CurrentEffect(*group);
        // Decibels add up where gains would multiply: a category at -6 dB in a group at -6 dB ends
        // at -12 dB, a gain of about 0.25.
        total.volume += group->volume + effect.volume;
        total.treble += effect.treble;
        total.echo += effect.echo;
    }
    return {GainOfDecibels(total.volume), Clamp01(GainOfDecibels(total.treble)), Clamp01(total.echo)};
}

void Mixer::Update(float deltaTime) {
    mixerState.transition.Advance(deltaTime);
}

void Mixer::Reset() {
    mixerState = {};
}
