/*
 * Fits marked-up text into a box and draws it. Set parses and arranges only when its inputs
 * change; TopLeft then places the arranged block by the alignment, and Caret and Draw both build
 * on it. They use the fitted size and layout that Set left, so Set has to come first, with the
 * same style and box.
 */
#include "engine/ui/text/TextBlock.h"

#include "engine/render/Sprite.h"

namespace {

constexpr float kTextShrinkStep = 0.95f;
constexpr float kTextFitSlack = 0.01f;
constexpr float kCaretWidth = 0.08f;

Rect Shifted(const Rect& rect, Vec2 by) {
    return {rect.x + by.x, rect.y + by.y, rect.width, rect.height};
}

}  // namespace

void TextBlock::Set(std::string_view newText, const TextStyle& style, Vec2 box) {
    const Inputs wanted{box,        style.size, style.align.x, style.shrink, style.lineSpacing, style.letterSpacing,
                        style.bold, style.wrap, style.tags};
    // Colours, outline, shadow and vertical alignment aren't among the inputs, as they are read
    // later and need no new layout.
    if (wanted == inputs && newText == text) return;
    inputs = wanted;
    text = newText;
    Markup::Parse(text, {style.size, style.bold, style.tags}, letters);

    const float smallest = style.size * Clamp(style.shrink, 0.1f, 1);
    // From a size of 40 it tries 38, 36.1 and so on. Taking the larger value makes the last try
    // land exactly on the smallest size, where the loop ends even if the text still overflows.
    for (_fittedSize = style.size;; _fittedSize = std::max(smallest, _fittedSize * kTextShrinkStep)) {
        const float width = style.wrap ? box.x : kInfinity;
        layout.Arrange(letters, {_fittedSize, width, style.lineSpacing, style.letterSpacing, style.align.x});
        const bool fits = size().x <= box.x + kTextFitSlack && size().y <= box.y + kTextFitSlack;
        if ((fits && !layout.hasCutWord()) || _fittedSize <= smallest) return;
    }
}

Vec2 TextBlock::TopLeft(const TextStyle& style, const Rect& box) const {
    // Here y points up: text 40 high, centred in a box of 100, has its top at 30 + 40 = 70.
    return box.min() + (box.size() - size()) * Vec2(style.align) + Vec2(0, size().y);
}

Rect TextBlock::Caret(const TextStyle& style, const Rect& box) const {
    const Vec2 foot = TopLeft(style, box) + layout.end();
    // Centres the caret, one em high, on the capitals: it reaches 0.14 em below and above them.
    const float overhang = (1 - Font::kCapHeight) / 2 * _fittedSize;
    return {foot.x, foot.y - overhang, kCaretWidth * _fittedSize, _fittedSize};
}

void TextBlock::Draw(const Pen& pen, const TextStyle& style, const Rect& box) const {
    const Vec2 topLeft = TopLeft(style, box);
    // Layers show through one another while they fade, so those behind go faster.
    const Color fade = kWhite.WithAlpha(pen.color.a * pen.color.a);
    if (style.shadow != Vec2(0)) {
        const Color color = style.shadowColor.value_or(style.outlineColor) * fade;
        DrawGlyphs(pen, topLeft + style.shadow * _fittedSize, style.outline, color);
    }
    if (style.outline > 0) DrawGlyphs(pen, topLeft, style.outline, style.outlineColor * fade);
    DrawGlyphs(pen, topLeft, 0, std::nullopt);

    for (const TextLayout::Piece& piece : layout.pieces()) {
        if (piece.glyph) continue;
        pen.Add({.texture = piece.letter->sprite->texture.get()},
                pen.MakeQuad(Shifted(piece.box, topLeft), {0, 0, 1, 1}, kWhite.WithAlpha(pen.color.a)));
    }
}

void TextBlock::DrawGlyphs(const Pen& pen, Vec2 topLeft, float swell, std::optional<Color> color) const {
    const Brush brush{.texture = &Font::atlas(), .look = Brush::Look::Text};
    for (const TextLayout::Piece& piece : layout.pieces()) {
        if (!piece.glyph) continue;
        const std::optional<Color>& tagged = piece.letter->color;
        // A tagged colour takes only the pen's alpha, so the label's own colour doesn't tint it.
        const Color own = tagged ? *tagged * kWhite.WithAlpha(pen.color.a) : pen.color;
        DrawList::Quad quad =
            pen.MakeQuad(Shifted(piece.box, topLeft), Font::Locate(*piece.glyph), color.value_or(own));
        // Moves the visible edge outwards by the swell: 0 gives 0.5, and 0.1 em gives 0.25.
        for (DrawVertex& vertex : quad) vertex.edge = Font::EdgeAt(swell);
        pen.Add(brush, quad);
    }
}
