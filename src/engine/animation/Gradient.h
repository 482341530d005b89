#pragma once

#include <initializer_list>
#include <vector>

#include "engine/base/Color.h"

class Node;
struct LoadContext;

/// A colour that changes from 0 to 1.
///
/// Content writes `ffcc00`, `[ffcc00, ff0000, ff000000]` (evenly spread) or `[[0, white], [0.2, ffcc00]]`.
class Gradient {
public:
    struct Key {
        float time = 0;
        Color color;
    };

    /// Without keys it is white everywhere.
    Gradient() = default;
    Gradient(std::initializer_list<Key> keys) : keys(keys) {}
    explicit Gradient(std::vector<Key> keys) : keys(std::move(keys)) {}

    /// Holds its first and last colours beyond their keys.
    Color Evaluate(float time) const;

    /// Makes it one colour throughout.
    void Fill(Color color) { keys.assign(1, {0, color}); }

    void Load(const Node& node, const LoadContext&);

private:
    std::vector<Key> keys;
};
