#pragma once

#include "engine/core/Signal.h"
#include "engine/ui/Canvas.h"
#include "foundation/events/Event.h"
#include "ui/framework/InputAction.h"
#include "ui/framework/UIElement.h"

class Animator;
class UIPanelTransition;

/// A screen or a page of one. It shows and hides through the transitions on its object, and hears the events that its
/// class lists in HANDLES only in between. Overrides call their base first.
class UIPanel : public UIElement, public IInputActionHandler {
public:
    virtual void Show(bool instant = false);
    virtual void Hide(bool instant = false);
    virtual bool isTransitioning() const;
    void OnInputAction(InputAction) override {}
    void UpdateVisible(float dt) override;

    /// Visible and at rest: when a panel outside the menu stack answers input.
    bool isSettled() const { return isVisible && !isTransitioning(); }
    /// Settled and on top of the menu stack: when a panel on it does.
    bool isActiveScreen() const;

    bool isVisible = false;  ///< From Show until the hide has completed.
    Signal<bool> onVisible;

protected:
    void OnCreate() override;
    /// Each transition calls these as it ends.
    virtual void OnTransitionInComplete();
    virtual void OnTransitionOutComplete();

    Ref<Canvas> _canvas;      ///< Unless content names another, that of its own object.
    Ref<Group> _canvasGroup;  ///< Likewise.
    bool autoEventRegistration = true;
    std::vector<Ref<Component>> behaviours;  ///< Enabled only while it is visible.
    AUTHORED(UIElement, _canvas, _canvasGroup, autoEventRegistration, behaviours)
    HANDLES(UIElement)

    Tavrin::BulkEventRegistration eventRegistration;
    std::vector<Ref<UIPanelTransition>> transitions;

    void OnLoaded(const LoadContext& context) override;

private:
    bool isAnyTransitionRunning() const;
    void SetShown(bool shown);
};

/// Runs an animator only while a panel is visible.
class UIPanelAnimatorHelper : public Component {
private:
    void OnCreate() override;

    Ref<UIPanel> panel;
    Ref<Animator> animator;
    AUTHORED(Component, Required(panel), Required(animator))
};
