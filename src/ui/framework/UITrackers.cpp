#include "ui/framework/UITrackers.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "game/Game.h"
#include "game/camera/LevelCamera.h"

REGISTER(UIFollowTransform);
REGISTER(ImageFillEdgeTracker);
REGISTER(RecttransformConstraint);
REGISTER(UIMiddleBand);

void UIFollowTransform::LateUpdate() {
    const Camera* camera = Game::levelCamera ? Game::levelCamera->camera() : nullptr;
    Frame* parent = Frame::Of(object()).parentFrame();
    if (!target || !camera || !parent) return;
    const Vec3 screen = camera->WorldToScreen(target->position());
    if (const std::optional<Vec2> local = parent->ScreenToLocal(Vec2(screen))) {
        SetLocalPosition(Vec3(*local, 0));
    }
}

void ImageFillEdgeTracker::LateUpdate() {
    const std::array<Vec3, 4> corners = image->frame().worldCorners();
    const Vec3 leftMiddle = (corners[0] + corners[1]) * 0.5f;
    const Vec3 position = leftMiddle + Vec3(1, 0, 0) * (corners[2].x - corners[1].x) * image->fill + offset;
    if (std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(position.z))
        target->SetPosition(position);
}

namespace {

// The edges of a frame from its anchors, as its position, size and pivot give them.
Vec2 OffsetMin(Frame& frame) {
    return frame.position() - frame.size() * frame.pivot();
}

Vec2 OffsetMax(Frame& frame) {
    return frame.position() + frame.size() * (Vec2(1) - frame.pivot());
}

// Moves one edge and leaves the other where it is.
void SetOffsetMin(Frame& frame, Vec2 offsetMin) {
    const Vec2 change = offsetMin - OffsetMin(frame);
    frame.SetSize(frame.size() - change);
    frame.SetPosition(frame.position() + change * (Vec2(1) - frame.pivot()));
}

void SetOffsetMax(Frame& frame, Vec2 offsetMax) {
    const Vec2 change = offsetMax - OffsetMax(frame);
    frame.SetSize(frame.size() + change);
    frame.SetPosition(frame.position() + change * frame.pivot());
}

}  // namespace

void RecttransformConstraint::OnRectResized() {
    if (!target) return;
    Frame& own = frame();
    // The pivot comes first as well as last: the position and the edges are measured from it, and a target turned
    // about another point would otherwise land beside its source until the next copy.
    target->SetPivot(own.pivot());
    target->SetPosition(own.position());
    SetOffsetMax(*target, OffsetMax(own));
    SetOffsetMin(*target, OffsetMin(own));
    target->SetAnchors(own.anchorMin(), target->anchorMax());
    target->SetAnchors(target->anchorMin(), own.anchorMax());
    target->SetPivot(own.pivot());
    target->SetSize(own.size());
}

void UIMiddleBand::Fit() {
    Frame& own = frame();
    const Frame* parent = own.parentFrame();
    if (!parent) return;
    const float beyond = std::max(0.0f, parent->syncedRect().width - widest);
    if (own.size().x != -beyond) own.SetSize(Vec2(-beyond, own.size().y));
}
