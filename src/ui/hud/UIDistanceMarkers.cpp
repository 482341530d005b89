#include "ui/hud/UIDistanceMarkers.h"

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiTweens.h"
#include "game/Game.h"
#include "game/camera/LevelCamera.h"

REGISTER(UIDistanceMarkerElement);
REGISTER(UIDistanceMarkers);

namespace {

constexpr float kFadeSeconds = 0.25f;
constexpr float kShowWithin = 100;                    ///< World units ahead of the camera.
constexpr float kLeftmost = -500, kRightSlack = 210;  ///< Pixels beyond the screen's edges.

}  // namespace

void UIDistanceMarkerElement::OnCreate() {
    defaultSprite = icon->sprite;
}

void UIDistanceMarkerElement::SetUser(const ServicePlayer* player, Vec3 worldPosition, const Resource<Sprite>& sprite) {
    targetPosition = worldPosition;
    SetVisible(false, true);
    if (!player) return;
    if (user && user->id == player->id) return;
    user = *player;
    text->SetText(player->alias);
    icon->sprite = sprite ? sprite : defaultSprite;
}

void UIDistanceMarkerElement::SetVisible(bool visible, bool instant) {
    isVisible = visible;
    Tweens::Kill(canvasGroup.get());
    SetActive(visible);
    if (instant) {
        canvasGroup->alpha = visible ? 1.0f : 0.0f;
        return;
    }
    Tweens::Fade(canvasGroup.get(), visible ? 1.0f : 0.0f, kFadeSeconds).Unscaled();
}

void UIDistanceMarkerElement::UpdatePosition() {
    const Camera* camera = Game::levelCamera ? Game::levelCamera->camera() : nullptr;
    if (!user || !camera) return;
    const float ahead = targetPosition.x - Game::levelCamera->position().x;
    if (ahead > 0 && ahead < kShowWithin && !isVisible) SetVisible(true, false);
    if (!isVisible) return;
    const float x = Clamp(camera->WorldToScreen(targetPosition).x, kLeftmost, float(Screen::size().x) + kRightSlack);
    const Vec3 at = object().position();
    object().SetPosition({x, at.y, at.z});
    if (std::abs(x - kLeftmost) < 1e-3f) SetVisible(false, false);
}

void UIDistanceMarkers::OnCreate() {
    UIHudElement::OnCreate();
    element->SetActive(false);
}

void UIDistanceMarkers::AddUser(const ServicePlayer* player, Vec3 worldPosition, const Resource<Sprite>& icon) {
    UIDistanceMarkerElement* marker = nullptr;
    for (UIDistanceMarkerElement* each : elements) {
        if (player && each->user && each->user->id == player->id) marker = each;
    }
    if (!marker) {
        Object& copy = element->object().Clone(element->object().parent());
        marker = copy.GetComponent<UIDistanceMarkerElement>();
        elements.push_back(marker);
        copy.SetActive(true);
    }
    marker->SetUser(player, worldPosition, icon);
    marker->UpdatePosition();
}

void UIDistanceMarkers::HideAllElements() {
    for (UIDistanceMarkerElement* each : elements) each->SetVisible(false, true);
}

void UIDistanceMarkers::ClearAllUsers() {
    for (UIDistanceMarkerElement* each : elements) each->ClearUser();
}

void UIDistanceMarkers::LateUpdate() {
    for (UIDistanceMarkerElement* each : elements) each->UpdatePosition();
}
