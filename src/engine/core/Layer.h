#pragma once

#include "engine/core/Fields.h"

/// What an object is to physics queries and cameras. Children do not inherit it.
ENUM(Layer, Default, Ground, GroundTraversable, Water, Pickup, SnakeRail, IgnoreRaycast);

/// A set of layers. Content gives one name, a list, or `all`.
struct LayerMask {
    constexpr LayerMask() = default;
    constexpr LayerMask(Layer layer) : bits(1u << static_cast<int>(layer)) {}
    constexpr LayerMask(std::initializer_list<Layer> layers) {
        for (const Layer layer : layers) bits |= LayerMask(layer).bits;
    }

    constexpr bool Contains(Layer layer) const { return (bits & LayerMask(layer).bits) != 0; }
    constexpr LayerMask operator|(LayerMask other) const { return FromBits(bits | other.bits); }
    constexpr LayerMask operator&(LayerMask other) const { return FromBits(bits & other.bits); }
    constexpr LayerMask operator~() const { return FromBits(~bits); }
    bool operator==(const LayerMask&) const = default;

    void Load(const Node& node, const LoadContext&);

    uint32_t bits = 0;

private:
    static constexpr LayerMask FromBits(uint32_t bits) {
        LayerMask mask;
        mask.bits = bits;
        return mask;
    }
};

inline constexpr LayerMask kAllLayers = ~LayerMask{};
inline constexpr LayerMask kRaycastLayers = ~LayerMask{Layer::IgnoreRaycast};
