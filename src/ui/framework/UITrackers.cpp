#include "ui/framework/UITrackers.h"

#include "engine/render/Camera.h"
#include "game/Game.h"
#include "game/camera/LevelCamera.h"

REGISTER(UIFollowTransform);
REGISTER(ImageFillEdgeTracker);
REGISTER(RecttransformConstraint);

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

void RecttransformConstraint::OnRectResized() {
    Frame& own = frame();
    target->SetAnchors(own.anchorMin(), own.anchorMax());
    target->SetPivot(own.pivot());
    target->SetSize(own.size());
    target->SetPosition(own.position());
}
