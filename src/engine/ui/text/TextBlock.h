#pragma once

#include "engine/ui/Frame.h"
#include "engine/ui/Pen.h"
#include "engine/ui/text/TextLayout.h"

/// How text is set and decorated. Lengths other than the size are in ems, so that they grow with it.
struct TextStyle {
    float size = 24;
    Alignment align;
    bool bold = true;
    bool wrap = true;
    float shrink = 0.5f;  ///< The least share of its size that it may take to fit its box; 1 lets it overflow.
    float lineSpacing = 1;
    float letterSpacing = 0;
    float outline = 0;  ///< At most about 0.18.
    Color outlineColor = kBlack;
    Vec2 shadow;                       ///< How far a copy of the outlined text is set off behind it; none at zero.
    std::optional<Color> shadowColor;  ///< None takes the outline's.
    bool tags = true;                  ///< Off for text from outside, which then shows just as it is.
};

/// Text set in a box, and set again only when something about it changes.
class TextBlock {
public:
    void Set(std::string_view text, const TextStyle& style, Vec2 box);
    void Draw(const Pen& pen, const TextStyle& style, const Rect& box) const;

    Vec2 size() const { return layout.size(); }
    int lineCount() const { return layout.lineCount(); }
    /// The style's size, or less where that did not fit.
    float fittedSize() const { return _fittedSize; }
    /// A thin upright bar behind the last letter.
    Rect Caret(const TextStyle& style, const Rect& box) const;

private:
    struct Inputs {
        Vec2 box;
        float size, alignment, shrink, lineSpacing, letterSpacing;
        bool bold, wrap, tags;
        bool operator==(const Inputs&) const = default;
    };

    Vec2 TopLeft(const TextStyle& style, const Rect& box) const;
    /// One layer of the glyphs; without a colour, each in its own.
    void DrawGlyphs(const Pen& pen, Vec2 topLeft, float swell, std::optional<Color> color) const;

    std::string text;
    Inputs inputs{};
    float _fittedSize = 0;
    std::vector<Letter> letters;
    TextLayout layout;
};
