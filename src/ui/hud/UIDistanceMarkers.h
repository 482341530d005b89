#pragma once

#include <optional>

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "platform/GameService.h"
#include "ui/hud/UIHud.h"

/// One other player's best distance ahead, sliding along the top of the screen with its place on the track.
class UIDistanceMarkerElement : public Component {
public:
    void SetUser(const ServicePlayer* player, Vec3 worldPosition, const Resource<Sprite>& icon);
    void SetVisible(bool visible, bool instant);
    void ClearUser() { user.reset(); }
    void UpdatePosition();

    std::optional<ServicePlayer> user;  ///< None for a free marker.
    bool isVisible = false;

private:
    void OnCreate() override;

    Ref<Group> canvasGroup;
    Ref<Image> icon;
    Ref<Label> text;
    AUTHORED(Component, Required(canvasGroup), Required(icon), Required(text))

    Vec3 targetPosition;
    Resource<Sprite> defaultSprite;
};

/// The markers of the players whose best distances lie ahead.
class UIDistanceMarkers : public UIHudElement {
public:
    void AddUser(const ServicePlayer* player, Vec3 worldPosition, const Resource<Sprite>& icon);
    void HideAllElements();
    void ClearAllUsers();

private:
    void OnCreate() override;
    void LateUpdate() override;

    Ref<UIDistanceMarkerElement> element;
    AUTHORED(UIHudElement, Required(element))

    std::vector<Ref<UIDistanceMarkerElement>> elements;
};
