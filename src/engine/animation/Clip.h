#pragma once

#include <memory>

#include "engine/animation/AnimationName.h"
#include "engine/animation/Curve.h"
#include "engine/core/Fields.h"

/// What an event can hand to the method that it calls: `bonus`, `2`, both in a map, or nothing.
struct ClipEvent {
    std::string text;
    float number = 0;
    AUTHORED_STRUCT(text, number)

    void Load(const Node& node, const LoadContext& context);
};

/// Keys and waves on the properties of named objects, and calls at set times. Copies share everything.
/// docs/engine/animation.md shows how one is written.
class Clip {
public:
    enum class Property : uint8_t { Move, Turn, Scale, Active, Field };

    /// One contribution to one axis of a property: keys, plus a cycle.
    struct Term {
        enum class Cycle : uint8_t { None, Wave, Hop, Spin };

        Curve keys;
        Cycle cycle = Cycle::None;
        float amount = 0;
        float frequency = 0;  ///< Cycles a second.
        float phase = 0;      ///< In cycles.
        float lag = 0;        ///< Seconds.
        int axis = 0;
        bool keepsVolume = false;  ///< Scales the two other axes the opposite way.

        float ValueAt(float time) const;
    };

    struct Track {
        AnimationName object;  ///< Empty for the object that plays the clip.
        Property property = Property::Field;
        AnimationName field;
        Node source;
        std::vector<Term> terms;
        uint8_t axes = 0;  ///< A bit for each axis that a term sets.

        Vec4 ValueAt(float time) const;
    };

    struct Event {
        float time = 0;
        Node call;
        Node argument;
    };

    struct Data {
        float length = 0;
        bool loops = false;
        bool isReversed = false;
        std::vector<Track> tracks;
        std::vector<Event> events;  ///< In order of time.
    };

    Clip();
    explicit Clip(Data data) : data(std::make_shared<const Data>(std::move(data))) {}

    /// Seconds; never less than one fixed step.
    float length() const;
    bool loops() const { return data->loops; }
    bool empty() const { return data->length == 0 && data->tracks.empty() && data->events.empty(); }
    std::span<const Track> tracks() const { return data->tracks; }
    std::span<const Event> events() const { return data->events; }
    /// Where among the keys a normalised time falls, in seconds.
    float KeyTime(float normalizedTime) const;

    /// Copies of one clip are equal.
    bool operator==(const Clip&) const = default;

    void Load(const Node& node, const LoadContext&);

private:
    std::shared_ptr<const Data> data;
};
