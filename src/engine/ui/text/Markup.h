#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Color.h"

struct Sprite;

/// One character or inline sprite, with what the tags around it ask for.
struct Letter {
    static constexpr char32_t kNoBreakSpace = 0xa0;

    char32_t code = 0;
    const Sprite* sprite = nullptr;
    float scale = 1;             ///< Of the label's size.
    float lineHeight = 0;        ///< From this line to the next, in the label's size; 0 leaves it to the letters.
    std::optional<Color> color;  ///< None takes the label's colour.
    bool isBold = false;

    char32_t shownCode() const { return code == kNoBreakSpace ? U' ' : code; }
};

/// Text with the tags `b`, `br`, `nbsp`, `lt`, `color`, `size`, `line-height`, `style` and `sprite name=`, in any case.
/// A tag that is never closed lasts to the end; one that is not understood shows as it is written.
namespace Markup {

struct Options {
    float size = 1;  ///< What a `size` or `line-height` without "%" is measured against.
    bool isBold = false;
    bool hasTags = true;
};

/// Replaces the contents of `letters`.
void Parse(std::string_view text, const Options& options, std::vector<Letter>& letters);
/// Makes text from outside, such as a player's name, safe to put between tags.
std::string Escape(std::string_view text);

}  // namespace Markup

/// Takes the first character off UTF-8 text that is not empty; a broken one reads as "?".
char32_t TakeCharacter(std::string_view& text);
