/*
 * Flattens a colour recipe into a list of stops and blends between them by height. Append follows
 * lists and palette names recursively, and At reads the result.
 */
#include "bake/model/Palette.h"

#include <algorithm>

#include "engine/base/Text.h"

namespace bake::model {

ColorRamp::ColorRamp(const Node& color, const Node& palette) {
    Append(color, palette, 0);
    if (stops.empty()) color.Fail("expected at least one colour");
}

void ColorRamp::Append(const Node& color, const Node& palette, int depth) {
    constexpr int kDeepest = 16;
    // Stops palette entries that refer to each other in a circle.
    if (depth > kDeepest) color.Fail("this colour is defined by itself");
    if (color.isList()) {
        for (const Node& item : color.items()) Append(item, palette, depth + 1);
        return;
    }

    const std::string_view text = color.text();
    const size_t star = text.find('*'), first = stops.size();
    const std::string name(Trim(text.substr(0, star)));
    // The palette is tried first, so an entry named "fade" wins over its reading as hex digits.
    if (palette[name]) {
        Append(palette[name], palette, depth + 1);
    } else if (name == "white" || name == "black" || name.find_first_not_of("#0123456789abcdefABCDEF") == name.npos) {
        stops.push_back(Node::Scalar(name, color).AsColor().rgba());
    } else {
        std::vector<std::string_view> names;
        for (const Node::Entry& entry : palette.entries()) names.push_back(entry.key.text());
        color.Fail("there is no colour \"{0}\"{1}", name, Suggestion(name, names));
    }
    if (star == text.npos) return;
    const float brightness = Node::Scalar(std::string(Trim(text.substr(star + 1))), color).AsFloat();
    // Starts at `first` to leave earlier stops alone; nested brightnesses multiply, and alpha is
    // kept.
    for (size_t i = first; i < stops.size(); ++i) stops[i] *= Vec4(Vec3(brightness), 1);
}

// Needs at least one stop. With three stops, height 0.75 gives place 0.5, halfway between the
// first and second.
Vec4 ColorRamp::At(float height) const {
    const float place = (1 - Clamp01(height)) * float(stops.size() - 1);
    const size_t above = size_t(place);
    return glm::mix(stops[above], stops[std::min(above + 1, stops.size() - 1)], place - float(above));
}

bool ColorRamp::isTranslucent() const {
    return std::ranges::any_of(stops, [](Vec4 stop) { return stop.a < 1; });
}

}  // namespace bake::model
