#pragma once

#include "engine/animation/Tween.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Image.h"
#include "ui/framework/InputAction.h"

class Animator;

/// Hands an action to the nearest handler above it when its button is clicked.
class UIButton : public Component {
public:
    void OnClick();
    /// Of the first label on or below it.
    void SetLocTerm(std::string_view term);

    /// The one whose click is being handled, to tell apart buttons that send the same action.
    static inline Ref<UIButton> current;

    InputAction inputAction = InputAction::None;
    std::string locTerm;
    Resource<Sprite> icon;
    AUTHORED(Component, inputAction, locTerm, icon)

protected:
    void OnCreate() override;
};

/// Squashes and darkens a button when it is pressed, and lets it spring back.
class UIAnimationButton : public Component, public PointerListener {
public:
    void OnPointerDown(const Pointer&) override;

private:
    void OnCreate() override;

    std::vector<Ref<Image>> images;  ///< Unless content lists them, all on and below it.
    Color pressedColor{0.756f, 0.756f, 0.756f};
    Vec2 scale{0.75f};
    AUTHORED(Component, images, pressedColor, scale)

    TweenGroup _tween;
};

/// Shows one sprite while a toggle is on and another while it is off.
class ToggleGraphicSwap : public Component {
private:
    void OnCreate() override;
    void OnEnable() override { ShowState(); }
    void ShowState() { _image->sprite = _toggle->isOn() ? _spriteOn : _spriteOff; }

    Ref<Image> _image;
    Resource<Sprite> _spriteOn, _spriteOff;
    Ref<Toggle> _toggle;
    AUTHORED(Component, Required(_image), _spriteOn, _spriteOff, Required(_toggle))
};

/// Fires the triggers "Normal", "Highlighted" and "Pressed" as the pointer comes and goes.
class UIToggleAnimation : public Component, public PointerListener {
public:
    void OnPointerDown(const Pointer&) override;
    void OnPointerUp(const Pointer&) override { OnPointerEnter(); }
    void OnPointerEnter() override;
    void OnPointerExit() override;

private:
    Ref<Animator> animator;
    AUTHORED(Component, Required(animator))
};

/// A toggle group that fires "Selected" or "Normal" on the animator of each toggle that changes.
class UIToggleGroup : public ToggleGroup {
public:
    /// Null when out of range.
    Toggle* GetToggle(int index) const;
    static void Animate(Animator* animator, bool isOn);

private:
    void Start() override;
};
