/*
 * Breaks letters into lines and gives each one that shows a box. Arrange takes off all the lines
 * first, since aligning one needs the width of the widest, and then steps down from baseline to
 * baseline to place them. Breaking and placing measure with the same Advance, so they agree on
 * widths. Y grows upward, so baselines are negative while the size is positive.
 */
#include "engine/ui/text/TextLayout.h"

#include "engine/render/Sprite.h"

namespace {

constexpr float kInlineSpriteHeight = 1.08f;  ///< Ems.
/// Ems kept clear on each side of an inline sprite, so that outlined letters beside it do not run into it.
constexpr float kInlineSpriteMargin = 0.06f;
constexpr float kLineMargin = (Font::kLineHeight - Font::kCapHeight) / 2;
constexpr float kLineWidthSlack = 0.01f;  ///< A label sized to fit its text must not wrap it over a rounding error.

float TallestScale(std::span<const Letter> letters) {
    float tallest = 0;
    for (const Letter& letter : letters) {
        // A line break adds no height to its line, unless it stands alone and the empty line has
        // nothing else to take one from.
        if (letter.code != '\n' || letters.size() == 1) tallest = std::max(tallest, letter.scale);
    }
    return tallest;
}

}  // namespace

void TextLayout::Arrange(std::span<const Letter> letters, const Settings& wanted) {
    settings = wanted;
    lines.clear();
    pieces_.clear();
    size_ = {};
    hasCutWord_ = false;
    end_ = {0, -settings.size * (Font::kCapHeight + kLineMargin)};

    while (!letters.empty()) {
        lines.push_back(TakeLine(letters));
        size_.x = std::max(size_.x, lines.back().width);
    }

    float depth = 0, below = 0, forcedStep = 0;
    for (const Line& line : lines) {
        const float size = settings.size * TallestScale(line.letters);
        const float step = (below + size * (Font::kCapHeight + kLineMargin)) * (depth > 0 ? settings.lineSpacing : 1);
        // A positive line height on the last letter of the line before replaces the whole step,
        // line spacing included: 1.5 at size 20 gives 30.
        depth += forcedStep > 0 ? forcedStep : step;
        Place(line, -depth);
        below = size * kLineMargin;
        forcedStep = settings.size * line.letters.back().lineHeight;
    }
    size_.y = depth + below;
}

float TextLayout::Advance(const Letter& letter) const {
    if (letter.code == '\n') return 0;
    const float ems =
        letter.sprite ? kInlineSpriteHeight * letter.sprite->size.x / letter.sprite->size.y + 2 * kInlineSpriteMargin
                      : Font::Find(letter.shownCode(), letter.isBold).advance;
    return (ems + settings.letterSpacing) * settings.size * letter.scale;
}

TextLayout::Line TextLayout::TakeLine(std::span<const Letter>& rest) {
    Line line{{}, 0}, atLastSpace{{}, 0};
    float pen = 0;
    for (size_t i = 0; i < rest.size(); i++) {
        const char32_t code = rest[i].code;
        pen += Advance(rest[i]);
        const bool isBlank = code == ' ' || code == '\n';
        // The first letter is taken however narrow the width, or Arrange would never run out of
        // letters. Blanks may hang over the edge. With advances of 1 and a width of 4, "ab cd"
        // fails at d and goes back to "ab ", 2 wide, which leaves "cd".
        if (!isBlank && i > 0 && pen > settings.width + kLineWidthSlack) {
            if (atLastSpace.letters.empty()) {
                hasCutWord_ = true;
            } else {
                line = atLastSpace;
            }
            break;
        }
        line = {rest.first(i + 1), isBlank ? line.width : pen};
        if (code == '\n') break;
        if (code == ' ') atLastSpace = line;
    }
    rest = rest.subspan(line.letters.size());
    return line;
}

void TextLayout::Place(const Line& line, float baseline) {
    float pen = (size_.x - line.width) * settings.alignment;
    for (const Letter& letter : line.letters) {
        const float size = settings.size * letter.scale;
        const float advance = Advance(letter);
        if (letter.sprite) {
            const float height = kInlineSpriteHeight * size;
            // Centred on the height of the capitals. Without letter spacing, a sprite twice as
            // wide as high advances by 228 at size 100 and is drawn 216 by 108.
            const float bottom = baseline + (Font::kCapHeight * size - height) / 2;
            const float margin = kInlineSpriteMargin * size;
            pieces_.push_back({&letter,
                               nullptr,
                               {pen + margin, bottom, advance - settings.letterSpacing * size - 2 * margin, height}});
        } else if (letter.code != '\n') {
            const Font::Glyph& glyph = Font::Find(letter.shownCode(), letter.isBold);
            const Rect box{pen + glyph.box.x * size, baseline + glyph.box.y * size, glyph.box.width * size,
                           glyph.box.height * size};
            if (box.width > 0) pieces_.push_back({&letter, &glyph, box});
        }
        pen += advance;
    }
    // Each line overwrites this, so the end of the last one remains, trailing spaces included.
    end_ = {pen, baseline};
}
