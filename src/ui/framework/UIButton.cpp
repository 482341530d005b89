/*
 * Turns clicks and pointer events on buttons and toggles into screen actions, tweens, sprite swaps
 * and animator triggers. The components connect to their controls' signals when they are created
 * or started, and act from those callbacks.
 */
#include "ui/framework/UIButton.h"

#include "engine/animation/Animator.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiTweens.h"

REGISTER(UIButton);
REGISTER(UIAnimationButton);
REGISTER(ToggleGraphicSwap);
REGISTER(UIToggleAnimation);
REGISTER(UIToggleGroup);

void UIButton::OnCreate() {
    Button* button = GetComponentInChildren<Button>();
    if (!button) return;
    button->clicked.Connect(this, [this] { OnClick(); });
    // Screens show in their own way that something is unavailable.
    button->tints.disabled = button->tints.normal;
}

void UIButton::OnClick() {
    // Set just for the length of the handler's call, so a handler that needs the button later has
    // to keep it itself. Without a handler above, the click has no effect.
    current = this;
    if (auto* handler = GetComponentInParent<IInputActionHandler>()) handler->OnInputAction(inputAction);
    current = nullptr;
}

void UIButton::SetLocTerm(std::string_view term) {
    if (Label* label = GetComponentInChildren<Label>()) label->SetTerm(term);
}

void UIAnimationButton::OnCreate() {
    if (!images.empty()) return;
    object().ForEachComponentInChildren<Image>([this](Image& image) { images.push_back(&image); },
                                               Search::IncludeInactive);
}

void UIAnimationButton::OnPointerDown(const Pointer&) {
    if (const Button* button = GetComponent<Button>(); button && !button->isInteractable()) return;
    constexpr float kSpringSeconds = 0.4f, kSpring = 1.2f, kBrightenSeconds = 0.25f;

    // Finishing the last press first puts the images back to their own colours. Otherwise a quick
    // second press would take a half-darkened colour as the one to return to.
    _tween.Complete();
    SetLocalScale(Vec3(scale, 0));
    _tween = Tweens::Group(this);
    _tween.Append(Tweens::Scale(&object(), Vec3(1), kSpringSeconds).WithEase(Ease::OutElastic, kSpring)).Unscaled();
    for (Image* image : images) {
        if (!image) continue;
        const Color startColor = std::exchange(image->color, pressedColor);
        // Inserted at 0 to run beside the spring: the colour is back after 0.25 s, the scale after
        // 0.4 s.
        _tween.Insert(0, Tweens::Colorize(image, startColor, kBrightenSeconds));
    }
}

void ToggleGraphicSwap::OnCreate() {
    _toggle->changed.Connect(this, [this](bool) { ShowState(); });
}

void UIToggleAnimation::OnPointerDown(const Pointer&) {
    animator->SetTrigger("Pressed");
}

// OnPointerUp calls this too, so a released toggle goes to "Highlighted" rather than "Normal".
void UIToggleAnimation::OnPointerEnter() {
    animator->SetTrigger("Highlighted");
}

void UIToggleAnimation::OnPointerExit() {
    animator->SetTrigger("Normal");
}

Toggle* UIToggleGroup::GetToggle(int index) const {
    return index >= 0 && index < std::ssize(toggles()) ? toggles()[index].get() : nullptr;
}

void UIToggleGroup::Animate(Animator* animator, bool isOn) {
    if (animator) animator->SetTrigger(isOn ? "Selected" : "Normal");
}

void UIToggleGroup::Start() {
    ToggleGroup::Start();
    for (Toggle* toggle : toggles()) {
        // Captures by value, because the loop's `toggle` is gone by the time the signal fires.
        if (toggle) toggle->changed.Connect(this, [=](bool isOn) { Animate(toggle->GetComponent<Animator>(), isOn); });
    }
    // The toggle that is already on sent no change to these new connections, so its animator is
    // triggered by hand.
    if (const Toggle* active = activeToggle()) Animate(active->GetComponent<Animator>(), true);
}
