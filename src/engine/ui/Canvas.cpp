/*
 * Turns the canvas trees into a flat list of graphics once a frame, then draws that list and finds
 * what lies under a touch. `Canvases::Update` fits each active root canvas to the screen, rebuilds
 * its layout and walks it, carrying the clip, fade and order from above down to each graphic.
 * `Draw` goes through the list from back to front and `HitTest` from front to back, so both see
 * the tree as the last `Update` left it.
 */
#include "engine/ui/Canvas.h"

#include "engine/render/Screen.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"

REGISTER(Canvas);
REGISTER(Group);
REGISTER(Clipper);

namespace {

/// What an object gets from the canvases, groups and clippers above it.
struct InheritedLook {
    Rect parentRect;
    std::optional<Rect> clip;
    float alpha = 1;
    bool blocksTouches = true;
    int order = 0;
};

struct ShownGraphic {
    Ref<Graphic> graphic;
    InheritedLook look;
    size_t sequence;
};

std::vector<Ref<Canvas>> createdCanvases;
std::vector<ShownGraphic> shownGraphics;

// Rectangles that don't meet give a size of zero, not a negative one: 0 to 10 and 20 to 30 would
// otherwise be -10 wide.
Rect Overlap(const Rect& a, const Rect& b) {
    const Vec2 min = glm::max(a.min(), b.min());
    const Vec2 size = glm::max(glm::min(a.max(), b.max()) - min, Vec2(0));
    return {min.x, min.y, size.x, size.y};
}

// `look` is passed by value, so what one child changes never reaches its siblings. An object is
// noted before its children, which puts them in front of it.
void CollectGraphics(Object& object, InheritedLook look) {
    if (!object.activeSelf()) return;
    if (const Canvas* canvas = object.GetComponent<Canvas>()) {
        if (!canvas->enabled()) return;
        look.order = canvas->order.value_or(look.order);
    }
    if (Frame* frame = object.GetComponent<Frame>()) {
        frame->SyncWithin(look.parentRect);
        look.parentRect = frame->syncedRect();
    }
    if (const Group* group = object.GetComponent<Group>(); group && group->enabled()) {
        look.alpha *= Clamp01(group->alpha);
        look.blocksTouches &= group->blocksTouches;
    }
    // A fully faded branch is still walked while it blocks touches, because `HitTest` needs its
    // graphics; `Draw` skips them.
    if (look.alpha == 0 && !look.blocksTouches) return;

    object.ForEachComponent<Graphic>([&](Graphic& graphic) {
        if (graphic.enabled()) shownGraphics.push_back({&graphic, look, shownGraphics.size()});
    });
    // This comes after the object's own graphics are noted, so a clipper cuts only what is below
    // it.
    if (const Clipper* clipper = object.GetComponent<Clipper>(); clipper && clipper->enabled()) {
        const Rect own = clipper->frame().screenRect();
        look.clip = look.clip ? Overlap(*look.clip, own) : own;
    }
    for (Object* child : object.children()) CollectGraphics(*child, look);
}

}  // namespace

AT_SHUTDOWN {
    createdCanvases.clear();
    shownGraphics.clear();
}

float Canvas::scale() {
    // The smaller ratio wins so that the reference size fits both ways: 1600 by 900 gives min(2,
    // 1.5) = 1.5.
    return std::min(Screen::width() / kReferenceSize.x, Screen::height() / kReferenceSize.y);
}

bool Canvas::isRoot() const {
    const Object* parent = object().parent();
    return !parent || !parent->GetComponentInParent<Canvas>(Search::IncludeInactive);
}

void Canvas::OnCreate() {
    createdCanvases.push_back(this);
    if (isRoot()) FitToScreen();
}

void Canvas::FitToScreen() {
    const Vec2 pixels(Screen::size());
    if (localScale() != Vec3(scale())) SetLocalScale(Vec3(scale()));
    frame().SetSize(pixels / scale());
    frame().SetPosition(pixels / 2.0f);
}

bool Group::AllowsInteraction(const Object& object) {
    for (const Object* above = &object; above; above = above->parent()) {
        const Group* group = above->GetComponent<Group>();
        if (group && group->enabled() && !group->interactable) return false;
    }
    return true;
}

void Canvases::Update() {
    std::erase_if(createdCanvases, [](const Ref<Canvas>& canvas) { return !canvas; });
    shownGraphics.clear();
    for (size_t i = 0; i < createdCanvases.size(); ++i) {
        Canvas& canvas = *createdCanvases[i];
        if (!canvas.object().activeInHierarchy() || !canvas.isRoot()) continue;
        // Done before the check below, so a disabled root keeps the screen's size too.
        canvas.FitToScreen();
        if (!canvas.enabled()) continue;
        Layout::RebuildShown(canvas.object());
        CollectGraphics(canvas.object(), {});
    }
    // The sort isn't stable, so the sequence settles ties: orders 0, 1, 0 are drawn as first,
    // third, second.
    std::ranges::sort(shownGraphics, {}, [](const ShownGraphic& g) { return std::pair(g.look.order, g.sequence); });
}

void Canvases::Draw(DrawList& list) {
    for (const auto& [graphic, look, sequence] : shownGraphics) {
        if (!graphic) continue;
        const Color color = graphic->color * graphic->tint;
        const float alpha = Clamp01(color.a) * look.alpha;
        if (alpha == 0) continue;
        graphic->Draw(Pen{list, graphic->object().matrix(), color.WithAlpha(alpha), look.clip});
    }
}

Graphic* Canvases::HitTest(Vec2 pixel) {
    for (size_t i = shownGraphics.size(); i-- > 0;) {
        const auto& [graphic, look, sequence] = shownGraphics[i];
        // A graphic may have been destroyed or switched off since `Update`, so its state is asked
        // for again.
        if (!graphic || !graphic->isTarget || !look.blocksTouches || !graphic->isActiveAndEnabled()) continue;
        if (look.clip && !look.clip->Contains(pixel)) continue;
        const std::optional<Vec2> local = graphic->frame().ScreenToLocal(pixel);
        if (local && graphic->frame().syncedRect().Contains(*local)) return graphic;
    }
    return nullptr;
}
