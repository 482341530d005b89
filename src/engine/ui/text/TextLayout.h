#pragma once

#include <span>
#include <vector>

#include "engine/ui/text/Font.h"
#include "engine/ui/text/Markup.h"

/// Letters set in lines, from a top left corner at (0, 0) downward.
class TextLayout {
public:
    struct Settings {
        float size = 1;
        float width = kInfinity;  ///< Lines break before they get wider.
        float lineSpacing = 1;
        float letterSpacing = 0;  ///< Ems.
        float alignment = 0;      ///< Of the lines within the widest: 0 left, 1 right.
    };

    /// Something to draw: a glyph, or else its letter's sprite.
    struct Piece {
        const Letter* letter;
        const Font::Glyph* glyph;
        Rect box;
    };

    /// The letters must outlive the pieces.
    void Arrange(std::span<const Letter> letters, const Settings& settings);

    std::span<const Piece> pieces() const { return pieces_; }
    Vec2 size() const { return size_; }
    int lineCount() const { return int(lines.size()); }
    /// Whether a word was wider than a whole line and had to be cut.
    bool hasCutWord() const { return hasCutWord_; }
    /// Where the next letter would go, on the baseline.
    Vec2 end() const { return end_; }

private:
    struct Line {
        std::span<const Letter> letters;
        float width;
    };

    float Advance(const Letter& letter) const;
    Line TakeLine(std::span<const Letter>& rest);
    void Place(const Line& line, float baseline);

    Settings settings;
    std::vector<Line> lines;
    std::vector<Piece> pieces_;
    Vec2 size_, end_;
    bool hasCutWord_ = false;
};
