#pragma once

#include "engine/ui/Canvas.h"
#include "ui/framework/UIElement.h"

class UIPanelTransition;

/// A part of a screen, such as a badge or a row, that shows and hides by itself through at most one transition.
class UIWidget : public UIElement {
public:
    NESTED_ENUM(InitialState, Visible, Hidden);
    NESTED_ENUM(HiddenState, Default, EnableGameObject, DisableGameObject);
    NESTED_FLAGS(Flags, None = 0, Visible = 1, TransitionIn = 2, TransitionOut = 4);

    /// Leaves a widget that is shown or showing alone, and reverses one that is hiding.
    void Show(bool instant = false);
    void Hide(bool instant = false);
    void SetVisible(bool visible, bool instant = false) { visible ? Show(instant) : Hide(instant); }

    bool isVisible() const { return HasAny(flags, Flags::Visible); }
    bool isVisibleAndNotTransitioning() const { return flags == Flags::Visible; }
    bool isInteractable() const { return isVisibleAndNotTransitioning(); }
    bool isTransitioning() const { return isTransitioningIn() || isTransitioningOut(); }
    bool isTransitioningIn() const { return HasAny(flags, Flags::TransitionIn); }
    bool isTransitioningOut() const { return HasAny(flags, Flags::TransitionOut); }
    bool disableGameObjectWhenHidden() const { return hiddenState == HiddenState::DisableGameObject; }

    void UpdateVisible(float dt) override;
    void OnVisibilityChanged(bool visible) override;

protected:
    void OnCreate() override;
    virtual void ShowInternal(bool instant);
    virtual void OnTransitionInComplete();
    virtual void HideInternal(bool instant);
    virtual void OnTransitionOutComplete();

    InitialState initialState = InitialState::Visible;
    HiddenState hiddenState = HiddenState::Default;
    Ref<Group> canvasGroup;  ///< Unless content names another, that of its own object.
    AUTHORED(UIElement, initialState, hiddenState, canvasGroup)

    Ref<UIPanelTransition> transition;
    Flags flags = Flags::None;

private:
    void FindParts();
};

/// A widget outside any panel, which therefore updates itself.
class UIPanel2 : public UIWidget {
private:
    void Update() override { UpdateVisible(Time::unscaledDeltaTime()); }
};

namespace UIWidgetExtensions {

/// Warns of a missing widget instead of failing.
void SetVisibleSafe(UIWidget* widget, bool visible, bool instant = false);

}  // namespace UIWidgetExtensions
