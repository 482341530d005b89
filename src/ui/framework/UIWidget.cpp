/*
 * Moves a widget between shown and hidden by its flags. Show and Hide drop calls that would change
 * nothing, ShowInternal and HideInternal start the change, and the two completion methods settle
 * alpha and touch. With no transition the completion runs at once, otherwise as the transition's
 * callback.
 */
#include "ui/framework/UIWidget.h"

#include "ui/framework/UIPanelTransitions.h"

REGISTER(UIWidget);
REGISTER(UIPanel2);

void UIWidget::OnCreate() {
    UIElement::OnCreate();
    FindParts();
    // A screen's own creation comes first, and may already have shown it.
    if (isVisible()) return;
    initialState == InitialState::Visible ? ShowInternal(true) : HideInternal(true);
}

// Show calls this too, as it may run before OnCreate has; parts already found are kept.
void UIWidget::FindParts() {
    if (!transition) transition = GetComponent<UIPanelTransition>();
    if (!canvasGroup) canvasGroup = GetComponent<Group>();
    if (canvasGroup) return;
    canvasGroup = &object().AddComponent<Group>();
    Log::Warning("missing canvasgroup on widget");
}

void UIWidget::Show(bool instant) {
    if (isVisible() && !isTransitioningOut()) return;
    FindParts();
    ShowInternal(instant);
}

void UIWidget::Hide(bool instant) {
    if (isVisible() && !isTransitioningOut()) HideInternal(instant);
}

void UIWidget::ShowInternal(bool instant) {
    // Set before OnVisibilityChanged, which passes on true only while this flag is up. The plain
    // assignment also drops the TransitionOut of a hide being reversed.
    flags = Flags::Visible;
    OnVisibilityChanged(true);
    if (disableGameObjectWhenHidden()) SetActive(true);
    if (!transition) return OnTransitionInComplete();
    if (!instant) flags |= Flags::TransitionIn;
    transition->TransitionIn(instant, [this] { OnTransitionInComplete(); });
}

void UIWidget::OnTransitionInComplete() {
    flags &= ~Flags::TransitionIn;
    canvasGroup->alpha = 1;
    canvasGroup->SetTouchable(true);
}

void UIWidget::HideInternal(bool instant) {
    // Visible stays up until the transition out completes, so UpdateVisible keeps running
    // meanwhile; only a TransitionIn is dropped.
    flags &= Flags::Visible;
    canvasGroup->SetTouchable(false);
    if (!transition) return OnTransitionOutComplete();
    if (!instant) flags |= Flags::TransitionOut;
    transition->TransitionOut(instant, [this] { OnTransitionOutComplete(); });
}

void UIWidget::OnTransitionOutComplete() {
    flags &= ~(Flags::Visible | Flags::TransitionOut);
    OnVisibilityChanged(false);
    if (disableGameObjectWhenHidden()) SetActive(false);
    canvasGroup->alpha = 0;
    canvasGroup->SetTouchable(false);
}

void UIWidget::UpdateVisible(float dt) {
    if (isVisible()) UIElement::UpdateVisible(dt);
}

void UIWidget::OnVisibilityChanged(bool visible) {
    UIElement::OnVisibilityChanged(visible && isVisible());
}

void UIWidgetExtensions::SetVisibleSafe(UIWidget* widget, bool visible, bool instant) {
    if (!widget) return Log::Warning("missing reference to widget");
    widget->SetVisible(visible, instant);
}
