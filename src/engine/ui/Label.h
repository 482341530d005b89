#pragma once

#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/text/TextBlock.h"

/// What a label says, a text of its own or a term in the current language, and how that is set.
class Caption : public TextStyle {
public:
    const std::string& text() const;
    /// Drops the term.
    void SetText(std::string_view text);
    /// In plain digits.
    void SetNumber(int64_t number) { SetFormatted("{0}", number); }
    /// Reuses the label's memory, for texts that change every frame.
    template <class... Args>
    void SetFormatted(std::string_view pattern, const Args&... args) {
        SetText({});
        AppendFormat(_text, pattern, {args...});
    }

    const std::string& term() const { return _term; }
    /// Shows the translation from now on, whatever the language; nothing when there is none.
    void SetTerm(std::string_view term);

protected:
    void CheckTerm(const LoadContext& context) const;

    std::string _term, _text;
    Node style;  ///< The name of one of the theme's label styles, which gives the fields that content leaves out.
    TextBlock block;

private:
    mutable const std::string* translation = nullptr;
    mutable int translatedAt = -1;
};

#define CAPTION_NAMES                                                                                         \
    "term, text, style, size, align, bold, wrap, shrink, lineSpacing, letterSpacing, outline, outlineColor, " \
    "shadow, shadowColor, tags"
#define CAPTION_FIELDS                                                                                               \
    _term, _text, style, size, align, bold, wrap, shrink, lineSpacing, letterSpacing, outline, outlineColor, shadow, \
        shadowColor, tags

/// Text in a frame. It wraps and shrinks to fit.
class Label : public Graphic, public Caption {
public:
    void Draw(const Pen& pen) override;

    /// What it takes at its full size, in lines no wider than `width`.
    Vec2 preferredSize(float width = kInfinity);
    /// As it is set in its frame now.
    const TextBlock& fitted();

    bool showsCaret = false;

private:
    void OnLoaded(const LoadContext& context) override;
    void Check(const LoadContext& context) override { CheckTerm(context); }

    AUTHORED_AS(Graphic, CAPTION_NAMES, CAPTION_FIELDS)

    TextBlock measured;
};

/// Text in the world, in its object's x-y plane. Its size is in world units.
class WorldLabel : public TriangleRenderer, public Caption {
public:
    Bounds bounds() const override;
    void Draw(DrawList& list, const View& view) override;

    Color color;
    Vec2 box{8, 2};  ///< Around the object; the text is aligned in it and shrinks to fit it.
    bool facesCamera = false;

private:
    void OnLoaded(const LoadContext& context) override;
    void Check(const LoadContext& context) override { CheckTerm(context); }

    AUTHORED_AS(TriangleRenderer, CAPTION_NAMES ", color, box, facesCamera", CAPTION_FIELDS, color, box, facesCamera)
};
