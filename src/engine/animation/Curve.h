#pragma once

#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/animation/Ease.h"

class Node;
struct LoadContext;

/// A number that changes over time, or over anything else. Copies share their keys.
///
/// Content writes `2`, `OutBack`, `[1, 1, 0]` (values spread over 0..1), `[[0, 1], [3, 0, InQuad]]`, or
/// `{keys: ..., smooth: true, wrap: Loop}`.
class Curve {
public:
    NESTED_ENUM(Wrap, Clamp, Loop, PingPong);

    struct Key {
        float time = 0;
        float value = 0;
        /// How the curve arrives from the key before. Without an ease it follows the two keys' tangents.
        std::optional<Ease> ease = Ease::Linear;
        float inTangent = 0;
        float outTangent = 0;
    };

    /// Without keys it is 0 everywhere.
    Curve() = default;
    /// Straight lines between the keys, unless they say otherwise: `Curve curve{{0, 1}, {1, 0}};`.
    Curve(std::initializer_list<Key> keys) : Curve(std::vector<Key>(keys)) {}
    explicit Curve(std::vector<Key> keys, Wrap wrap = Wrap::Clamp);

    /// The value from 0 to 1, and so everywhere.
    static Curve Constant(float value) { return {{0, value}, {1, value}}; }
    /// From (0, 0) to (1, 1).
    static Curve FromEase(Ease ease) { return {{0, 0}, {1, 1, ease}}; }
    /// Chooses the tangents so that the curve flows through its keys and never overshoots one.
    static Curve Smooth(std::vector<Key> keys, Wrap wrap = Wrap::Clamp);

    float Evaluate(float time) const;

    std::span<const Key> keys() const { return keys_ ? std::span<const Key>(*keys_) : std::span<const Key>(); }
    bool empty() const { return !keys_; }
    /// The time of the last key.
    float endTime() const { return keys_ ? keys_->back().time : 0; }

    void Load(const Node& node, const LoadContext&);

private:
    std::shared_ptr<const std::vector<Key>> keys_;
    Wrap wrap = Wrap::Clamp;
};
