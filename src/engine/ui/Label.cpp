/*
 * Sets captions in a frame or in the world. Caption::text gives the string, from a cached
 * translation or the label's own text, and each Draw passes it to the block again, so a new text
 * or language shows at the next draw.
 */
#include "engine/ui/Label.h"

#include "engine/ui/Localization.h"
#include "engine/ui/text/TextTheme.h"

REGISTER(Label);
REGISTER(WorldLabel);

const std::string& Caption::text() const {
    if (_term.empty()) return _text;
    // The pointer leads into Localization's texts, so it is looked up again whenever the revision
    // has moved. SetTerm's -1 forces this, as revisions start at 0.
    if (translatedAt != Localization::revision()) {
        translatedAt = Localization::revision();
        translation = Localization::Find(_term);
    }
    static const std::string nothing;
    return translation ? *translation : nothing;
}

void Caption::SetText(std::string_view text) {
    _text = text;
    _term.clear();
}

void Caption::SetTerm(std::string_view term) {
    _term = term;
    _text.clear();
    translatedAt = -1;
}

void Caption::CheckTerm(const LoadContext& context) const {
    if (!_term.empty() && !Localization::Find(_term)) context.node.Fail("there is no text for \"{0}\"", _term);
}

void Label::OnLoaded(const LoadContext& context) {
    TextTheme::Get().ApplyStyle(*this, style, context);
}

const TextBlock& Label::fitted() {
    block.Set(text(), *this, frame().rect().size());
    return block;
}

Vec2 Label::preferredSize(float width) {
    // A block of its own leaves the one for drawing as it was, and the endless height gives no
    // cause to shrink.
    measured.Set(text(), *this, {width, kInfinity});
    return measured.size();
}

void Label::Draw(const Pen& pen) {
    const Rect& rect = frame().syncedRect();
    block.Set(text(), *this, rect.size());
    block.Draw(pen, *this, rect);
    if (showsCaret) pen.Fill(block.Caret(*this, rect), pen.color);
}

void WorldLabel::OnLoaded(const LoadContext& context) {
    TextTheme::Get().ApplyStyle(*this, style, context);
    // The theme's sizes are in canvas units.
    if (!context.node["size"]) size = 1;
}

Bounds WorldLabel::bounds() const {
    const Vec3 scale = glm::abs(object().worldScale());
    // Half the diagonal covers the box however it turns: 8 by 2 at scale 1 gives about 4.1.
    return {position(), Vec3(Length(box * Vec2(scale)) / 2)};
}

void WorldLabel::Draw(DrawList& list, const View& view) {
    const Mat4 pose = facesCamera ? PoseMatrix(position(), view.rotation, object().worldScale()) : object().matrix();
    block.Set(text(), *this, box);
    block.Draw(Pen{list, pose, color}, *this, {-box.x / 2, -box.y / 2, box.x, box.y});
}
