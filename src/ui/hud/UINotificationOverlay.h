#pragma once

#include <deque>

#include "data/GameDataTransaction.h"
#include "engine/animation/Tween.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "foundation/GameEnums.h"
#include "foundation/events/MetagameEvents.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIPanel.h"

/// Drops a short message in from the top whenever a mission is done, one after another.
class UINotificationOverlay : public UIPanel {
public:
    struct NotificationInfo {
        Resource<Sprite> icon;
        std::string text;
        float duration = 3;  ///< Seconds on screen.
    };

    void AddNotification(std::string text) { AddNotification(NotificationInfo{.text = std::move(text)}); }
    void AddNotification(NotificationInfo info);
    void Hide(bool instant = false) override;
    bool isNotificationShowing() const { return _isNotificationShowing; }

private:
    void OnCreate() override;
    void OnDestroy() override { registration.Unregister(); }
    Sequence ShowSequence();

    void OnMissionCompleted(const MissionCompletedEvent& event);
    void OnEventMissionCompleted(const EventMissionCompletedEvent& event);
    HANDLES(UIPanel, OnMissionCompleted, OnEventMissionCompleted)

    Ref<Frame> root;
    Ref<Image> icon;
    Ref<Label> text;
    Vec2 positionHide{50, 50}, positionShow{50, -20};
    AUTHORED(UIPanel, Required(root), Required(icon), Required(text), positionHide, positionShow)

    Resource<Sprite> defaultIcon;
    std::deque<NotificationInfo> notifications;
    bool _isNotificationShowing = false;
    Tavrin::BulkEventRegistration registration;
};

/// Offers the worlds that a warp gate leads to, for bananas; it closes by itself after seven seconds.
class UIWarpGateElement : public Component {
public:
    Ref<Button> button;
    Ref<Label> textCost;
    SceneId sceneId = SceneId::None;
    Ref<Object> disabledLook;  ///< Shown while the world cannot be taken: locked, or dearer than the bananas held.
    AUTHORED(Component, Required(button), textCost, sceneId, disabledLook)

    GameDataTransaction price;
    bool CanPay() const;
};

class UIWarpGate : public UIPanel {
public:
    void Show(bool instant = false) override;
    void Hide(bool instant = false) override;
    void OnInputAction(InputAction inputAction) override;
    void AutoClose() { OnInputAction(InputAction::Generic_Exit); }

    std::function<void(SceneId)> onScenePicked;

private:
    void OnCreate() override;
    static bool isOpen(SceneId world);

    Ref<class UIInventory> inventory;
    AUTHORED(UIPanel, inventory)

    std::vector<Ref<UIWarpGateElement>> elements;
    TweenHandle autoClose;
};
