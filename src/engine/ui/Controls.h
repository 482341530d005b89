#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Signal.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointers.h"

class Label;
class ToggleGroup;

/// Something that the player can operate through a target on or below its object.
class Control : public FramedComponent, public PointerListener {
public:
    struct Tints {
        Color normal;
        Color hovered{1.07f, 1.07f, 1.07f};
        Color pressed{0.86f, 0.86f, 0.86f};
        Color disabled{0.7f, 0.7f, 0.7f, 0.6f};
        AUTHORED_STRUCT(normal, hovered, pressed, disabled)
    };

    /// By its own flag and by the groups above it.
    bool isInteractable() const;
    /// As a tap does: nothing unless it is enabled and interactable.
    void Click();

    void OnPointerDown(const Pointer&) override { isPressed = true; }
    void OnPointerUp(const Pointer&) override { isPressed = false; }
    void OnPointerEnter() override { isHovered = true; }
    void OnPointerExit() override { isHovered = false; }

    bool interactable = true;
    Ref<Graphic> graphic;  ///< Takes the tints.
    Tints tints;
    AUTHORED(FramedComponent, interactable, graphic, tints)

protected:
    virtual void OnClick() {}
    void OnDisable() override;

private:
    void LateUpdate() override;

    bool isPressed = false, isHovered = false;
};

class Button : public Control {
public:
    Signal<> clicked;

private:
    void OnClick() override;

    Callbacks onClick;
    AUTHORED(Control, onClick)
};

/// A switch, a check box or a tab.
class Toggle : public Control {
public:
    bool isOn() const { return _isOn; }
    /// Raises `changed` if this changes it.
    void SetOn(bool isOn) { Set(isOn, true); }
    void SetOnSilently(bool isOn) { Set(isOn, false); }

    Signal<bool> changed;
    Ref<ToggleGroup> group;  ///< Unless content names one, the nearest above it.

private:
    void OnCreate() override;
    void OnClick() override { SetOn(!_isOn); }
    void Set(bool isOn, bool notify);
    void ShowState();

    bool _isOn = false;
    Ref<Object> whenOn, whenOff;  ///< Active only in that state.
    AUTHORED_AS(Control, "isOn, group, whenOn, whenOff", _isOn, group, whenOn, whenOff)
};

/// Switching one of its toggles on switches the others off.
class ToggleGroup : public Component {
public:
    /// In the order in which they were created.
    std::span<const Ref<Toggle>> toggles() const { return _toggles; }
    /// The first that is on, if any.
    Toggle* activeToggle() const;

    bool allowSwitchOff = false;  ///< Whether the one that is on may be switched off by itself.
    AUTHORED(Component, allowSwitchOff)

protected:
    /// Leaves no more than one on, and one at least unless `allowSwitchOff`.
    void Start() override;

private:
    friend class Toggle;

    std::vector<Ref<Toggle>> _toggles;
};

/// A value chosen along a horizontal track.
class Slider : public Control, public DragListener {
public:
    float value() const { return _value; }
    /// Clamps it, rounds it to a step, and raises `changed` if that changes it.
    void SetValue(float value);
    void SetValueSilently(float value);

    void OnPointerDown(const Pointer& pointer) override;
    void OnDrag(const Pointer& pointer) override;

    Signal<float> changed;
    float min = 0, max = 1;
    float step = 0;  ///< 0 takes any value.

private:
    void Update() override { ShowValue(); }
    void ShowValue();

    float _value = 0;
    Ref<Frame> fill;    ///< Stretched from its parent's left edge to the value.
    Ref<Frame> handle;  ///< Anchored at the value; its parent is the track.
    AUTHORED_AS(Control, "value, min, max, step, fill, handle", _value, min, max, step, fill, handle)
};

/// Takes typed text from a click until Enter, Escape or a touch elsewhere.
class TextField : public Control {
public:
    const std::string& text() const { return _text; }
    /// Raises `changed` if this changes it.
    void SetText(std::string_view text);
    void SetFocused(bool focused);

    Signal<const std::string&> changed;

private:
    void OnCreate() override;
    void OnClick() override { SetFocused(true); }
    void OnDisable() override;
    void Update() override;
    bool ShouldLoseFocus();
    void ShowText();

    Ref<Label> label;
    Ref<Object> placeholder;  ///< Active while it is empty and not being typed in.
    int maxLength = 400;      ///< Characters.
    AUTHORED(Control, Required(label), placeholder, maxLength)

    std::string _text;
    bool _isFocused = false;
};
