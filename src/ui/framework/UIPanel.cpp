/*
 * Shows and hides a panel through the transitions found on its object. Show switches everything on
 * first and opens input when the transitions have ended; Hide closes input first and switches
 * everything off when they have ended. During both, isVisible is true, so isSettled has to ask the
 * transitions as well. Subclasses hook in at the two completion methods, listeners at onVisible.
 */
#include "ui/framework/UIPanel.h"

#include "engine/animation/Animator.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIPanelTransitions.h"

REGISTER(UIPanel);
REGISTER(UIPanelAnimatorHelper);

void UIPanel::OnLoaded(const LoadContext& context) {
    if (!_canvas) _canvas = GetComponent<Canvas>();
    if (!_canvasGroup) _canvasGroup = GetComponent<Group>();
    if (!_canvas || !_canvasGroup) context.node.Fail("a panel needs a Canvas and a Group");
}

void UIPanel::OnCreate() {
    UIElement::OnCreate();
    object().ForEachComponent<UIPanelTransition>([this](UIPanelTransition& each) { transitions.push_back(&each); });
}

bool UIPanel::isTransitioning() const {
    return isAnyTransitionRunning();
}

bool UIPanel::isAnyTransitionRunning() const {
    return std::ranges::any_of(transitions, [](const UIPanelTransition* each) { return each->IsTransitioning(); });
}

bool UIPanel::isActiveScreen() const {
    return isSettled() && UI::menu->IsActive(this);
}

void UIPanel::Show(bool instant) {
    if (autoEventRegistration) {
        // Show can come while the panel is already shown, so the old registration goes first.
        eventRegistration.Unregister();
        eventRegistration = Tavrin::EventSystem::Register(this);
    }
    SetShown(true);
    // With no transition there is nobody to call back, so the panel completes by itself; Hide does
    // the same.
    if (transitions.empty()) OnTransitionInComplete();
    for (UIPanelTransition* each : transitions) each->TransitionIn(instant, [this] { OnTransitionInComplete(); });
}

void UIPanel::OnTransitionInComplete() {
    // A transition clears its completion before it calls back, so it no longer counts itself: with
    // two of 0.25 and 0.5 seconds, the first call finds one running and the second opens input.
    if (!isAnyTransitionRunning()) _canvasGroup->interactable = true;
}

void UIPanel::Hide(bool instant) {
    eventRegistration.Unregister();
    _canvasGroup->interactable = false;
    if (transitions.empty()) OnTransitionOutComplete();
    for (UIPanelTransition* each : transitions) each->TransitionOut(instant, [this] { OnTransitionOutComplete(); });
}

void UIPanel::OnTransitionOutComplete() {
    // A Show during the hide replaces the pending completions, so the panel is not switched off
    // after it.
    if (!isAnyTransitionRunning()) SetShown(false);
}

void UIPanel::SetShown(bool shown) {
    isVisible = shown;
    SetEnabled(shown);
    _canvas->SetEnabled(shown);
    _canvasGroup->blocksTouches = shown;
    for (Component* behaviour : behaviours) {
        if (behaviour) behaviour->SetEnabled(shown);
    }
    onVisible(shown);
    OnVisibilityChanged(shown);
}

void UIPanel::UpdateVisible(float dt) {
    UIElement::UpdateVisible(dt);
    for (UIPanelTransition* each : transitions) each->UpdateVisible(dt);
}

void UIPanelAnimatorHelper::OnCreate() {
    panel->onVisible.Connect(this, [this](bool visible) { animator->SetEnabled(visible); });
}
