/*
 * Ties the tracks of clips to objects and fields, mixes their values and writes the result back.
 * Bind turns tracks into channels, shared between clips that move the same target. A pose then
 * runs from BeginPose through AddClip for the clips of a layer and EndLayer, which folds the
 * layer's sums into `value`, to ApplyPose. Until that last step the mixing stays inside the
 * channels and no object changes.
 */
#include "engine/animation/detail/Puppet.h"

#include <algorithm>
#include <cstring>
#include <glm/gtc/type_ptr.hpp>

namespace {

Vec4 PackRotation(Quat rotation) {
    return {rotation.x, rotation.y, rotation.z, rotation.w};
}

// Weighted sums of quaternions lose their unit length, so it is restored here. The Quat
// constructor takes w first, while the packed form keeps it last.
Quat UnpackRotation(Vec4 packed) {
    return glm::normalize(Quat(packed.w, packed.x, packed.y, packed.z));
}

/// The same rotation, in the one of its two forms that mixes with `other` the short way.
Vec4 RotationNear(Vec4 rotation, Vec4 other) {
    return glm::dot(rotation, other) < 0 ? -rotation : rotation;
}

Object& FindAnimatedObject(Object& root, const Clip::Track& track) {
    if (track.object.empty()) return root;
    // The first of two bones with one name will do: worn and carried models bring their own.
    const std::string_view name = track.object.text();
    if (Object* child = root.Find(name)) return *child;
    if (Object* descendant = root.FindDescendant(name)) return *descendant;
    return root.Locate(Node::Scalar(std::string(name), track.source));
}

/// Looks inside struct fields too, so that a renderer's `values.baseTint` answers to `baseTint`.
std::optional<Field> FindAnimatedField(Component& component, std::string_view name) {
    const Fields fields = component.fields();
    if (std::optional<Field> field = fields.Find(name)) return field;
    for (const Field& outer : fields) {
        Fields inner;
        outer.kind->describe(outer.value, inner);
        if (std::optional<Field> field = inner.Find(name)) return field;
    }
    return std::nullopt;
}

/// A value that is present but empty suits both a method without one and a method that takes a ClipEvent.
Callback BindClipEvent(Object& root, const Clip::Event& event) {
    static const Node emptyValue = Node::Parse("~");
    if (event.argument) return Callback::Bind(root, event.call, event.argument);
    try {
        return Callback::Bind(root, event.call, emptyValue);
    } catch (const ContentError&) {
        // Fails as well, but with the event's file and line.
        return Callback::Bind(root, event.call);
    }
}

}  // namespace

Vec4 Puppet::Channel::neutral() const {
    switch (property) {
        case Clip::Property::Move: return Vec4(0);
        case Clip::Property::Turn: return PackRotation(Quat());
        case Clip::Property::Scale: return Vec4(1);
        // Flags and fields hold absolute values, not offsets from rest, so where no clip has a say
        // they return to what was read at binding.
        default: return rest;
    }
}

Vec4 Puppet::Channel::Read() const {
    switch (property) {
        case Clip::Property::Move:
            return field ? Vec4(*static_cast<Vec2*>(field), 0, 0) : Vec4(object->localPosition(), 0);
        case Clip::Property::Turn: return PackRotation(object->localRotation());
        case Clip::Property::Scale: return {object->localScale(), 1};
        case Clip::Property::Active: return Vec4(object->activeSelf());
        case Clip::Property::Field: break;
    }
    if (storage == Storage::Enabled) return Vec4(component->enabled());
    if (storage == Storage::Bool) return Vec4(*static_cast<bool*>(field));
    if (storage == Storage::Int) return Vec4(static_cast<float>(*static_cast<int*>(field)));
    Vec4 floats;
    std::memcpy(glm::value_ptr(floats), field, width * sizeof(float));
    return floats;
}

/// What has not changed is left alone, so that a still pose stirs neither physics nor layout.
void Puppet::Channel::Write() {
    Object* target = object;
    if (!target) return;
    switch (property) {
        case Clip::Property::Move:
            if (field) return WriteFramePosition();
            if (const Vec3 position(rest + value); position != target->localPosition())
                target->SetLocalPosition(position);
            return;
        case Clip::Property::Turn:
            if (const Quat rotation = UnpackRotation(value) * UnpackRotation(rest);
                rotation != target->localRotation()) {
                target->SetLocalRotation(rotation);
            }
            return;
        case Clip::Property::Scale:
            if (const Vec3 scale(rest * value); scale != target->localScale()) target->SetLocalScale(scale);
            return;
        // A mix of flags is a fraction: on at weight 0.4 and off at 0.6 gives 0.4, so the object
        // is off.
        case Clip::Property::Active: return target->SetActive(value.x >= 0.5f);
        case Clip::Property::Field: return WriteField();
    }
}

/// Layout may place a rectangle anew at any time, and that place is then its rest.
void Puppet::Channel::WriteFramePosition() {
    if (!component) return;
    Vec2& position = *static_cast<Vec2*>(field);
    // A position other than the one last written was set by other code, and becomes the rest
    // before the offset is added. With rest 100 and value 5 this writes 105; if layout then puts
    // 200 there, the next write gives 205.
    if (position != writtenPosition) rest = Read();
    position = writtenPosition = Vec2(rest + value);
}

void Puppet::Channel::WriteField() const {
    if (!component) return;
    // Starts from the live value, so axes that no track names keep what other code gave them. With
    // `axes` 0b001 on a Vec3, x is replaced while y and z go back as they were.
    Vec4 floats = Read();
    switch (storage) {
        case Storage::Enabled: return component->SetEnabled(value.x >= 0.5f);
        case Storage::Bool: *static_cast<bool*>(field) = value.x >= 0.5f; break;
        case Storage::Int: *static_cast<int*>(field) = RoundToInt(value.x); break;
        case Storage::Floats:
            for (int axis = 0; axis < width; ++axis) {
                if (axes >> axis & 1) floats[axis] = value[axis];
            }
            std::memcpy(field, glm::value_ptr(floats), width * sizeof(float));
    }
}

// A plain layer replaces as much as it covers: value 10 under a layer sum of 20, with layer weight
// 1 and `weight` 0.25, becomes 10 * 0.75 + 20 * 0.25 = 12.5. An additive layer fades from neutral
// instead and then goes on top: a scale of 1.2 at weight 0.5 becomes 1.1, which multiplies the
// value. Additive fields fade from 0, since their neutral is their rest and would be added a
// second time.
void Puppet::Channel::MixLayer(float weight, bool isAdditive) {
    if (layerWeight == Vec4(0)) return;
    const bool isTurn = property == Clip::Property::Turn;
    const Vec4 covered = layerWeight * weight;
    const Vec4 under = isAdditive ? (property == Clip::Property::Field ? Vec4(0) : neutral()) : value;
    const Vec4 mixed = under * (1.0f - covered) + (isTurn ? RotationNear(layerSum, under) : layerSum) * weight;

    if (!isAdditive) {
        value = isTurn ? PackRotation(UnpackRotation(mixed)) : mixed;
    } else if (isTurn) {
        // The product applies its right side first, so the additive turn comes after the one below
        // it.
        value = PackRotation(UnpackRotation(mixed) * UnpackRotation(value));
    } else {
        value = property == Clip::Property::Move || property == Clip::Property::Field ? value + mixed : value * mixed;
    }
    // BeginPose leaves these sums alone, so without this the layer would count again in the next
    // one.
    layerSum = layerWeight = Vec4(0);
}

Puppet::Channel Puppet::Resolve(Object& root, const Clip::Track& track) {
    Channel channel{.object = &FindAnimatedObject(root, track), .property = track.property};
    if (track.property == Clip::Property::Field) ResolveField(channel, track);
    if (track.property == Clip::Property::Move) ResolveFramePosition(channel);
    // Read goes by the field, storage and width found above, so it must come after them.
    channel.rest = channel.Read();
    channel.writtenPosition = Vec2(channel.rest);
    return channel;
}

/// A UI rectangle is moved by its `position`, which keeps it with its anchors when the window changes size.
void Puppet::ResolveFramePosition(Channel& channel) {
    // Without a component that has a Vec2 `position`, `field` stays null and the object's local
    // position is moved instead.
    for (Component* component : channel.object->components()) {
        const std::optional<Field> position = component->fields().Find("position");
        if (!position || !position->As<Vec2>()) continue;
        channel.component = component;
        channel.field = position->value;
        return;
    }
}

void Puppet::ResolveField(Channel& channel, const Clip::Track& track) {
    std::string_view name = track.field.text();
    std::string_view type;
    // A capital first letter marks a component type: `Light.intensity` means field `intensity` of
    // a `Light`, while `values.baseTint` is looked up whole.
    if (const size_t dot = name.find('.'); dot != name.npos && std::isupper(name.front())) {
        type = name.substr(0, dot);
        name.remove_prefix(dot + 1);
    }

    for (Component* component : channel.object->components()) {
        if (!type.empty() && component->typeName() != type) continue;
        channel.component = component;
        if (name == "enabled" && !type.empty()) {
            channel.storage = Channel::Storage::Enabled;
            return;
        }
        const std::optional<Field> field = FindAnimatedField(*component, name);
        if (!field) continue;

        channel.field = field->value;
        // A kind that matches none of these also ends as Floats of width 1, so the last test has
        // to ask for a float before accepting it.
        channel.storage = field->As<bool>()  ? Channel::Storage::Bool
                          : field->As<int>() ? Channel::Storage::Int
                                             : Channel::Storage::Floats;
        channel.width = field->As<Vec2>() ? 2 : field->As<Vec3>() ? 3 : 1;
        if (field->As<Vec4>() || field->As<Color>() || field->As<Rect>()) channel.width = 4;
        if (channel.width > 1 || channel.storage != Channel::Storage::Floats || field->As<float>()) return;
        track.source.Fail("\"{0}\" is not a number, flag, vector or colour", name);
    }
    track.source.Fail("\"{0}\" has no field \"{1}\"; objects have move, turn, scale, squash and active",
                      channel.object->name(), track.field.text());
}

int Puppet::Bind(Object& root, const Clip& clip) {
    BoundClip bound{clip};
    for (const Clip::Track& track : clip.tracks()) {
        const Channel wanted = Resolve(root, track);
        // Tracks with the same target share a channel, so that clips can mix there. A known
        // channel keeps its first rest, so a clip bound in mid-motion does not take the moved
        // place for it.
        auto channel = std::ranges::find_if(channels, [&](const Channel& known) {
            return known.property == wanted.property && known.field == wanted.field &&
                   known.object.get() == wanted.object.get() && known.component.get() == wanted.component.get();
        });
        if (channel == channels.end()) channel = channels.insert(channel, wanted);
        channel->axes |= track.axes;
        bound.channels.push_back(static_cast<uint16_t>(channel - channels.begin()));
    }
    for (const Clip::Event& event : clip.events()) {
        // Stored as a share of the length, the measure CallEvents uses: 0.5 s into a 2 s clip is
        // 0.25.
        bound.calls.push_back({event.time / clip.length(), BindClipEvent(root, event)});
    }
    clips.push_back(std::move(bound));
    return static_cast<int>(clips.size()) - 1;
}

int Puppet::Find(const Clip& clip) const {
    const auto found = std::ranges::find(clips, clip, &BoundClip::clip);
    return found == clips.end() ? -1 : static_cast<int>(found - clips.begin());
}

// Channels are paired by index, so both puppets must have bound the same clips in the same order.
// A clone bound in mid-motion has read the current pose as its rest, and this replaces it.
void Puppet::CopyRestFrom(const Puppet& original) {
    for (size_t i = 0; i < std::min(channels.size(), original.channels.size()); ++i) {
        channels[i].rest = original.channels[i].rest;
        channels[i].writtenPosition = original.channels[i].writtenPosition;
    }
}

void Puppet::BeginPose() {
    // A channel that no clip touches thus goes back to rest.
    for (Channel& channel : channels) channel.value = channel.neutral();
}

void Puppet::AddClip(int clip, float normalizedTime, float weight) {
    const BoundClip& bound = clips[clip];
    const float time = bound.clip.KeyTime(normalizedTime);
    const std::span<const Clip::Track> tracks = bound.clip.tracks();
    for (size_t i = 0; i < tracks.size(); ++i) {
        Channel& channel = channels[bound.channels[i]];
        Vec4 value = tracks[i].ValueAt(time);
        if (channel.property == Clip::Property::Turn) {
            // The two signs of one rotation would cancel in the sum, so each turn takes the sign
            // nearer to what is summed so far. For the first one the sum is zero and the sign
            // stays.
            value = RotationNear(PackRotation(Euler(Vec3(value))), channel.layerSum);
        }
        Vec4 weights(weight);
        if (channel.property == Clip::Property::Field) {
            // An axis the track does not have gets no weight, so MixLayer leaves it as it was: a
            // track for y alone at weight 0.5 adds (0, 0.5, 0, 0).
            for (int axis = 0; axis < 4; ++axis) weights[axis] *= static_cast<float>(tracks[i].axes >> axis & 1);
        }
        channel.layerSum += value * weights;
        channel.layerWeight += weights;
    }
}

void Puppet::EndLayer(float weight, bool isAdditive) {
    for (Channel& channel : channels) channel.MixLayer(weight, isAdditive);
}

void Puppet::ApplyPose() {
    // By index, because an activated object may have another clip bound.
    for (size_t i = 0; i < channels.size(); ++i) channels[i].Write();
}
