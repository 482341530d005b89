/*
 * Turns a clip written as a node tree into Clip data: tracks of terms, one term for each axis, and
 * events sorted by time. Read goes first through the loop flag, length and ease, since the times
 * and curves read later depend on them, then through poses, tracks and events. Poses and tracks
 * both go through TrackOf and AddTerm, so a pose and a track that name the same property of an
 * object add terms to one shared track. Input that does not fit is reported through Fail on the
 * node at fault.
 */
#include "engine/animation/detail/ClipReader.h"

#include <algorithm>
#include <map>

#include "engine/base/Text.h"

namespace {

/// What a key such as `armL+armR.turn.z` names.
struct TrackName {
    static constexpr int kAllAxes = -1;

    // These views, and field, point into the key's text, so the node must outlive them.
    std::vector<std::string_view> objects;
    Clip::Property property = Clip::Property::Field;
    std::string_view field;
    int axis = kAllAxes;
    bool isSquash = false;

    bool isColor() const {
        const auto has = [&](std::string_view part) { return field.find(part) != field.npos; };
        // Leaving out the first letter matches both Color and color. With an axis, as in
        // lamp.color.a, the value is a plain number instead.
        return axis == kAllAxes && (has("olor") || has("olour") || has("tint") || has("Tint"));
    }
};

/// A value as written, which need not give every axis.
struct AxisValues {
    Vec4 values;
    // One bit for each axis that was given: [5, 6] sets 0b11, so z and w are known to be missing
    // rather than 0.
    uint8_t axes = 0;
    bool isFlag = false;

    bool Has(int axis) const { return (axes >> axis & 1) != 0; }
};

// The text must hold a dot; both callers check that first. The key armL+armR.turn.z gives two
// objects, Turn and axis 2.
TrackName ReadTrackName(const Node& key) {
    const std::string_view text = key.text();
    const size_t dot = text.find('.');
    TrackName name{.objects = Split(text.substr(0, dot), '+'), .field = text.substr(dot + 1)};
    // A key without an object still gets one, with an empty name, so that loops over the objects
    // run once.
    if (name.objects.empty()) name.objects.emplace_back();

    const size_t axis = std::string_view("xyzwrgba").find(text.back());
    // The size check keeps a field that is itself called x: in player.x it is the field, while in
    // player.pos.x it is the axis.
    if (name.field.size() > 2 && text[text.size() - 2] == '.' && axis != text.npos) {
        // Colour letters share the indices of xyzw: b is found at 6 and becomes 2, the same as z.
        name.axis = static_cast<int>(axis % 4);
        name.field.remove_suffix(2);
    }
    if (name.field.empty()) key.Fail("\"{0}\" names no property", text);

    using enum Clip::Property;
    constexpr std::pair<std::string_view, Clip::Property> kBuiltIn[] = {
        {"move", Move}, {"turn", Turn}, {"scale", Scale}, {"squash", Scale}, {"active", Active}};
    name.isSquash = name.field == "squash";
    for (const auto& [word, property] : kBuiltIn) {
        if (name.field == word) name.property = property;
    }
    if (name.property != Field) name.field = {};
    return name;
}

uint8_t AxesOfOneNumber(const TrackName& name, const Node& value) {
    constexpr uint8_t kY = 0b10, kZ = 0b100, kXyz = 0b111, kXyzw = 0b1111;
    if (name.axis != TrackName::kAllAxes) return static_cast<uint8_t>(1 << name.axis);
    switch (name.property) {
        // This case has no break and counts on Fail not returning; otherwise a move would be taken
        // for a turn about z.
        case Clip::Property::Move: value.Fail("a move is [x, y] or [x, y, z], unless it names its axis: move.y");
        case Clip::Property::Turn: return kZ;
        case Clip::Property::Scale: return name.isSquash ? kY : kXyz;
        default: return kXyzw;
    }
}

AxisValues ReadAxisValues(const TrackName& name, const Node& value) {
    if (name.isColor()) return {value.AsColor().rgba(), 0b1111};
    if (value.isScalar()) {
        const bool isFlag = value.text() == "true" || value.text() == "false";
        // The number fills all four values, and the mask tells which of them count. A flag becomes
        // 1 or 0.
        return {Vec4(isFlag ? value.AsBool() : value.AsFloat()), AxesOfOneNumber(name, value), isFlag};
    }
    const size_t most = name.property == Clip::Property::Field ? 4 : 3;
    if (name.axis != TrackName::kAllAxes || name.isSquash) value.Fail("expected one number");
    if (!value.isList() || value.size() < 2 || value.size() > most) value.Fail("expected 1 to {0} numbers", most);

    // Three numbers give 0b1000 - 1 = 0b111, which is x, y and z.
    AxisValues read{.axes = static_cast<uint8_t>((1 << value.size()) - 1)};
    for (size_t i = 0; i < value.size(); ++i) read.values[static_cast<int>(i)] = value[i].AsFloat();
    return read;
}

// Tells keys such as [[0, 1], [1, 2]] from a single value such as [1, 2] by whether the first item
// is a list.
bool IsKeyList(const Node& node) {
    return node.isList() && node.size() > 0 && node.items().front().isList();
}

class ClipReader {
public:
    ClipReader(const Node& node, const Node& poses) : node(node), poses(poses) {}

    Clip Read(std::initializer_list<std::string_view> otherKeys);

private:
    /// One axis of one track.
    struct Slot {
        // An index and not a pointer, because the list of tracks still grows while poses are read.
        size_t track;
        int axis;
        // Part of the order, so that a squash and a scale of the same y axis stay two separate
        // terms.
        bool keepsVolume;

        auto operator<=>(const Slot&) const = default;
    };
    struct PoseValue {
        float value;
        bool isFlag;
    };
    using Pose = std::map<Slot, PoseValue>;

    float ReadLength() const;
    float ReadTime(const Node& time) const;
    std::vector<Curve::Key> ReadKeyTimes(const Node& keys, std::optional<Ease> usualEase) const;
    Curve MakeCurve(std::vector<Curve::Key> keys) const;
    size_t TrackOf(const TrackName& name, std::string_view object, const Node& source);
    float NeutralOf(size_t track) const { return clip.tracks[track].property == Clip::Property::Scale ? 1 : 0; }
    void AddTerm(size_t track, const Clip::Term& term);

    void ReadTrack(const Node& key, const Node& value);
    void ReadCycle(const TrackName& name, const Node& options, int axis, Clip::Term& term) const;
    std::vector<Curve::Key> ReadAxisKeys(const TrackName& name, const Node& keys, std::optional<Ease> ease,
                                         int axis) const;
    Pose ReadPose(const Node& pose, int depth = 0);
    void ReadPoseKeys(const Node& keys);
    void ReadEvents(const Node& events);

    const Node& node;
    const Node& poses;
    Clip::Data clip;
    std::optional<Ease> clipEase;  ///< None flows smoothly through the keys.
};

Clip ClipReader::Read(std::initializer_list<std::string_view> otherKeys) {
    std::vector<std::string_view> settings{"length", "loop", "reverse", "ease", "pose", "events"};
    settings.insert(settings.end(), otherKeys);

    // Loop, length and ease come before any keys: MakeCurve closes loops by the length, ReadTime
    // checks against it, and the ease is the default for keys.
    clip.loops = node["loop"].Or(false);
    clip.isReversed = node["reverse"].Or(false);
    clip.length = ReadLength();
    if (node["ease"]) clipEase = node["ease"].AsEnum<Ease>();
    if (!node["pose"].isNull()) ReadPoseKeys(node["pose"]);
    for (const auto& [key, value] : node.entries()) {
        const std::string& text = key.text();
        if (text.find('.') != text.npos) {
            if (!value.isNull()) ReadTrack(key, value);
        } else if (std::ranges::find(settings, text) == settings.end()) {
            key.Fail("\"{0}\" is neither a setting nor a track such as \"{0}.turn\"{1}", text,
                     Suggestion(text, settings));
        }
    }
    ReadEvents(node["events"]);
    return Clip(std::move(clip));
}

/// Unless it is given, a clip lasts until its last key or event.
float ClipReader::ReadLength() const {
    if (const Node& length = node["length"]) {
        if (length.AsFloat() < 0) length.Fail("a length cannot be negative");
        return length.AsFloat();
    }
    float length = 0;
    for (const auto& [key, value] : node.entries()) {
        const bool isTrack = key.text().find('.') != std::string::npos;
        const Node& keys = isTrack && value.isMap() ? value["keys"] : value;
        if (!IsKeyList(keys) || !(isTrack || key.text() == "pose" || key.text() == "events")) continue;
        for (const Node& item : keys.items()) {
            // A time of "end" is passed over, since it stands for the very length being sought.
            // Keys up to 0.4 and an event at 0.6 give 0.6.
            if (item.size() > 0 && item.items()[0].text() != "end")
                length = std::max(length, item.items()[0].AsFloat());
        }
    }
    return length;
}

float ClipReader::ReadTime(const Node& time) const {
    if (time.text() == "end") {
        if (clip.length == 0) time.Fail("\"end\" needs the clip's length");
        return clip.length;
    }
    constexpr float kRounding = 0.001f;
    if (time.AsFloat() < 0 || time.AsFloat() > clip.length + kRounding) {
        time.Fail("{0} lies outside the clip's length of {1}", time.AsFloat(), clip.length);
    }
    // A time that overshoots by no more than the rounding is pulled back: with a length of 0.333,
    // a key at 0.3335 lands on 0.333.
    return std::min(time.AsFloat(), clip.length);
}

// Gives one entry for each key, in the same order, so callers can fill in the values by index.
// Equal times are allowed.
std::vector<Curve::Key> ClipReader::ReadKeyTimes(const Node& keys, std::optional<Ease> usualEase) const {
    std::vector<Curve::Key> times;
    for (const Node& key : keys.items()) {
        if (!key.isList() || key.size() < 2 || key.size() > 3)
            key.Fail("a key is [time, value] or [time, value, ease]");
        const std::span<const Node> parts = key.items();
        const float time = ReadTime(parts[0]);
        if (!times.empty() && time < times.back().time) key.Fail("keys must be in the order of their times");
        times.push_back({.time = time, .ease = parts.size() == 3 ? parts[2].AsEnum<Ease>() : usualEase});
    }
    return times;
}

Curve ClipReader::MakeCurve(std::vector<Curve::Key> keys) const {
    if (keys.size() < 2 || !clip.loops) return Curve::Smooth(std::move(keys));

    // A loop runs back to its first key one length later. With a length of 1 and keys at 0.2 and
    // 0.8, a copy of the first goes to 1.2; if the keys already span 0 to 1, none is added and the
    // last key keeps its own value.
    Curve::Key comeback = keys.front();
    comeback.time += clip.length;
    if (keys.back().time < comeback.time) keys.push_back(comeback);
    return Curve::Smooth(std::move(keys), Curve::Wrap::Loop);
}

size_t ClipReader::TrackOf(const TrackName& name, std::string_view object, const Node& source) {
    const Clip::Track wanted{object, name.property, name.field, source};
    const auto found = std::ranges::find_if(clip.tracks, [&](const Clip::Track& track) {
        return track.object == wanted.object && track.property == wanted.property && track.field == wanted.field;
    });
    // Taken before push_back, which may move the tracks and make found invalid.
    const auto index = static_cast<size_t>(found - clip.tracks.begin());
    if (found == clip.tracks.end()) clip.tracks.push_back(wanted);
    return index;
}

void ClipReader::AddTerm(size_t track, const Clip::Term& term) {
    clip.tracks[track].terms.push_back(term);
    clip.tracks[track].axes |= static_cast<uint8_t>(1 << term.axis);
}

std::vector<Curve::Key> ClipReader::ReadAxisKeys(const TrackName& name, const Node& keys, std::optional<Ease> ease,
                                                 int axis) const {
    if (!keys) return {};
    // A single value becomes one key at time 0.
    const bool isConstant = !IsKeyList(keys);
    std::vector<Curve::Key> read = isConstant ? std::vector<Curve::Key>(1) : ReadKeyTimes(keys, ease);
    bool isGiven = false;
    for (size_t i = 0; i < read.size(); ++i) {
        const AxisValues value = ReadAxisValues(name, isConstant ? keys : keys[i].items()[1]);
        // An axis left out of a key takes the neutral value, 1 for a scale and 0 otherwise. For
        // keys [1, 2] and then [3, 4, 5], z goes from 0 to 5.
        read[i].value = value.Has(axis) ? value.values[axis] : name.property == Clip::Property::Scale;
        // A flag has to switch at its key and not blend between 0 and 1, whatever ease was given.
        if (value.isFlag) read[i].ease = Ease::Step;
        isGiven |= value.Has(axis);
    }
    // An axis that no key mentions gets no keys at all, so that ReadTrack leaves it out instead of
    // holding it at neutral.
    return isGiven ? read : std::vector<Curve::Key>();
}

void ClipReader::ReadCycle(const TrackName& name, const Node& options, int axis, Clip::Term& term) const {
    using enum Clip::Term::Cycle;
    for (const auto& [word, cycle] : {std::pair{"wave", Wave}, {"hop", Hop}, {"spin", Spin}}) {
        if (!options[word]) continue;
        if (clip.length == 0) options.Fail("a {0} needs the clip's length", word);
        const AxisValues amount = ReadAxisValues(name, options[word]);
        // Runs before the check for a second cycle, so one track may wave along x and hop along y;
        // only two cycles on the same axis fail.
        if (!amount.Has(axis) || amount.values[axis] == 0) continue;
        if (term.cycle != None) options.Fail("a track takes only one of wave, hop and spin");
        term.cycle = cycle;
        term.amount = amount.values[axis];
        // Two cycles in a clip of 0.5 seconds make 4 a second. The length was checked above, so
        // this does not divide by 0.
        term.frequency = options["cycles"].Or(1.0f) / clip.length;
        term.phase = options["phase"].Or(0.0f);
    }
}

void ClipReader::ReadTrack(const Node& key, const Node& value) {
    const TrackName name = ReadTrackName(key);
    if (value.isMap())
        value.AllowKeys("a track", {"keys", "around", "ease", "wave", "hop", "spin", "cycles", "phase", "lag"});
    const Node& keys = !value.isMap() ? value : value["keys"] ? value["keys"] : value["around"];
    // A key's own ease comes first, then the track's, then the clip's.
    const std::optional<Ease> ease = value["ease"] ? value["ease"].AsEnum<Ease>() : clipEase;

    for (int axis = 0; axis < 4; ++axis) {
        Clip::Term term{
            .keys = MakeCurve(ReadAxisKeys(name, keys, ease, axis)), .axis = axis, .keepsVolume = name.isSquash};
        ReadCycle(name, value, axis, term);
        if (term.keys.empty() && term.cycle == Clip::Term::Cycle::None) continue;
        // A scale that only cycles does so about 1, its neutral value.
        if (term.keys.empty() && name.property == Clip::Property::Scale) term.keys = Curve::Constant(1);
        for (const std::string_view object : name.objects) {
            AddTerm(TrackOf(name, object, key), term);
            // The term is added first and then changed for the next object. With a lag of 0.1 and
            // a length of 2, the second and third objects get 0.2 and 0.4 more than the first.
            term.lag += value["lag"].Or(0.0f) * clip.length;
        }
    }
}

ClipReader::Pose ClipReader::ReadPose(const Node& pose, int depth) {
    constexpr int kDeepestPose = 16;
    // Poses may refer to each other in a circle, which would never end; the depth stops it.
    if (depth > kDeepestPose) pose.Fail("this pose is built on itself");
    if (pose.isScalar()) {
        const std::string& name = pose.text();
        if (poses[name]) return ReadPose(poses[name], depth + 1);
        // A pose that is itself named rest is found above and wins over this built-in empty one.
        if (name != "rest") pose.Fail("there is no pose \"{0}\"{1}", name, Suggestion(name, KeyTexts(poses)));
        return {};
    }

    // The pose it builds on is read first, so that its own values below replace the inherited
    // ones.
    Pose read = pose["pose"] ? ReadPose(pose["pose"], depth + 1) : Pose();
    for (const auto& [key, value] : pose.entries()) {
        if (key.text() == "pose") continue;
        if (key.text().find('.') == std::string::npos) key.Fail("expected a track such as \"{0}.turn\"", key.text());
        const TrackName name = ReadTrackName(key);
        const AxisValues given = ReadAxisValues(name, value);
        for (const std::string_view object : name.objects) {
            const size_t track = TrackOf(name, object, key);
            for (int axis = 0; axis < 4; ++axis) {
                if (given.Has(axis)) read[{track, axis, name.isSquash}] = {given.values[axis], given.isFlag};
            }
        }
    }
    return read;
}

void ClipReader::ReadPoseKeys(const Node& keys) {
    const bool isConstant = !IsKeyList(keys);
    const std::vector<Curve::Key> times = isConstant ? std::vector<Curve::Key>(1) : ReadKeyTimes(keys, clipEase);
    std::vector<Pose> keyed;
    Pose all;
    for (size_t i = 0; i < times.size(); ++i) {
        keyed.push_back(ReadPose(isConstant ? keys : keys[i].items()[1]));
        // Collects every slot that some pose sets. Insert keeps the first sample it meets, and
        // only that sample's isFlag is used later.
        all.insert(keyed.back().begin(), keyed.back().end());
    }

    for (const auto& [slot, sample] : all) {
        // A pose that leaves out a bone has it at rest; one that leaves out a field or flag has no say in it.
        const Clip::Property property = clip.tracks[slot.track].property;
        const bool hasRest = property != Clip::Property::Field && property != Clip::Property::Active;
        std::vector<Curve::Key> axisKeys;
        // If only the second of two poses turns armL to 30, its keys are 0 and 30. If only the
        // second sets a field, that field gets a single key.
        for (size_t i = 0; i < times.size(); ++i) {
            const auto found = keyed[i].find(slot);
            if (found == keyed[i].end() && !hasRest) continue;
            const float value = found == keyed[i].end() ? NeutralOf(slot.track) : found->second.value;
            axisKeys.push_back({times[i].time, value, sample.isFlag ? Ease::Step : times[i].ease});
        }
        AddTerm(slot.track,
                {.keys = MakeCurve(std::move(axisKeys)), .axis = slot.axis, .keepsVolume = slot.keepsVolume});
    }
}

void ClipReader::ReadEvents(const Node& events) {
    for (const Node& event : events.items()) {
        if (!event.isList() || event.size() < 2 || event.size() > 3) {
            event.Fail("an event is [time, method] or [time, method, value]");
        }
        const std::span<const Node> parts = event.items();
        clip.events.push_back({ReadTime(parts[0]), parts[1], parts.size() == 3 ? parts[2] : Node()});
    }
    // Events may be written in any order. The stable sort keeps those at the same time in the
    // order they were written.
    std::ranges::stable_sort(clip.events, {}, &Clip::Event::time);
}

}  // namespace

Clip ReadClip(const Node& node, const Node& poses, std::initializer_list<std::string_view> otherKeys) {
    // The reader holds references to both nodes and gives its data away at the end, so it serves a
    // single Read within this call.
    return ClipReader(node, poses).Read(otherKeys);
}

// The views point into the map's own keys and must not outlive it.
std::vector<std::string_view> KeyTexts(const Node& map) {
    std::vector<std::string_view> texts;
    for (const Node::Entry& entry : map.entries()) texts.push_back(entry.key.text());
    return texts;
}
