#pragma once

#include <vector>

#include "engine/base/Node.h"

namespace bake::model {

/// Evenly spaced colours, from the top or the tip down.
class ColorRamp {
public:
    ColorRamp() = default;
    /// A hex colour, a name from the map `palette`, either followed by `* brightness`, or a list of those.
    ColorRamp(const Node& color, const Node& palette);

    explicit operator bool() const { return !stops.empty(); }
    /// 0 is the bottom and 1 the top.
    Vec4 At(float height) const;
    bool isTranslucent() const;

private:
    void Append(const Node& color, const Node& palette, int depth);

    std::vector<Vec4> stops;
};

}  // namespace bake::model
