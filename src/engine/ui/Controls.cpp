/*
 * Turns presses, drags and typed text into the state of buttons, toggles, sliders and text fields.
 * Pointer events set flags from which `LateUpdate` picks a tint, while `Click` passes on to
 * `OnClick` only if the control may answer. The setters of the controls that hold a value store it
 * first, then bring the visible parts up to date, then raise `changed`, so a listener finds both
 * already in step.
 */
#include "engine/ui/Controls.h"

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"

REGISTER(Button);
REGISTER(Toggle);
REGISTER(ToggleGroup);
REGISTER(Slider);
REGISTER(TextField);

bool Control::isInteractable() const {
    return interactable && Group::AllowsInteraction(object());
}

void Control::Click() {
    if (isActiveAndEnabled() && isInteractable()) OnClick();
}

// `LateUpdate` doesn't tint a disabled control, so the plain colour is put back here, and a press
// can't outlast the disabling.
void Control::OnDisable() {
    isPressed = isHovered = false;
    if (graphic) graphic->tint = kWhite;
}

void Control::LateUpdate() {
    if (!graphic) return;
    const bool isAnswering = (isPressed || isHovered) && isInteractable();
    // Only the control's own flag gives the disabled tint; one held back by a group above rests at
    // normal.
    const Color atRest = interactable ? tints.normal : tints.disabled;
    graphic->tint = !isAnswering ? atRest : isPressed ? tints.pressed : tints.hovered;
}

void Button::OnClick() {
    onClick();
    clicked();
}

void Toggle::OnCreate() {
    if (!group) group = GetComponentInParent<ToggleGroup>(Search::IncludeInactive);
    if (group) group->_toggles.push_back(this);
    ShowState();
}

// The new state is stored before the group is asked, since `activeToggle` must see it. With A on,
// switching B on calls `A.Set(false)`, which finds B on and goes through; A raises `changed`
// first, then B.
void Toggle::Set(bool isOn, bool notify) {
    if (isOn == _isOn) return;
    _isOn = isOn;
    if (group && group->isActiveAndEnabled() && isActiveAndEnabled()) {
        // The last toggle that is on refuses to go off, and nothing is shown or raised.
        if (!isOn && !group->allowSwitchOff && !group->activeToggle()) {
            _isOn = true;
            return;
        }
        for (size_t i = 0; isOn && i < group->_toggles.size(); ++i) {
            if (Toggle* other = group->_toggles[i]; other && other != this) other->Set(false, notify);
        }
    }
    ShowState();
    if (notify) changed(_isOn);
}

void Toggle::ShowState() {
    if (whenOn) whenOn->SetActive(_isOn);
    if (whenOff) whenOff->SetActive(!_isOn);
}

Toggle* ToggleGroup::activeToggle() const {
    for (Toggle* toggle : _toggles) {
        if (toggle && toggle->isOn()) return toggle;
    }
    return nullptr;
}

void ToggleGroup::Start() {
    // The first toggle already on wins; failing that, the first active one, if the group needs
    // one. Those switched here raise `changed`.
    const Toggle* kept = activeToggle();
    for (Toggle* toggle : _toggles) {
        if (!toggle) continue;
        if (!kept && !allowSwitchOff && toggle->isActiveAndEnabled()) kept = toggle;
        toggle->SetOn(toggle == kept);
    }
}

void Slider::SetValue(float value) {
    const float before = _value;
    SetValueSilently(value);
    if (_value != before) changed(_value);
}

void Slider::SetValueSilently(float value) {
    // Steps count from `min`, and clamping comes last. With 0 to 10 in steps of 4, 7 becomes 8,
    // while 11 rounds to 12 and ends at 10, which is no multiple of the step.
    _value = Clamp(step > 0 ? min + Round((value - min) / step) * step : value, min, max);
    ShowValue();
}

void Slider::ShowValue() {
    const float share = InverseLerp(min, max, _value);
    if (fill) fill->SetAnchors(fill->anchorMin(), {share, fill->anchorMax().y});
    if (handle) handle->SetAnchors({share, handle->anchorMin().y}, {share, handle->anchorMax().y});
}

void Slider::OnPointerDown(const Pointer& pointer) {
    Control::OnPointerDown(pointer);
    OnDrag(pointer);
}

void Slider::OnDrag(const Pointer& pointer) {
    // A handle must have a frame above it, which is used here unchecked. On a track from -100 to
    // 100, a touch at 50 is 0.75 of the way.
    Frame& track = handle ? *handle->parentFrame() : frame();
    const std::optional<Vec2> local = track.ScreenToLocal(pointer.position);
    if (!local || !isInteractable()) return;
    SetValue(Lerp(min, max, InverseLerp(track.rect().x, track.rect().max().x, local->x)));
}

void TextField::OnCreate() {
    label->tags = false;
    ShowText();
}

void TextField::OnDisable() {
    Control::OnDisable();
    SetFocused(false);
}

void TextField::SetText(std::string_view text) {
    std::string_view beyondLimit = text;
    // What is left after `maxLength` characters is cut off the end: with a limit of 3, "abcde"
    // leaves "de" and keeps "abc".
    for (int i = 0; i < maxLength && !beyondLimit.empty(); ++i) TakeCharacter(beyondLimit);
    text.remove_suffix(beyondLimit.size());
    if (text == _text) return;
    _text = text;
    ShowText();
    changed(_text);
}

void TextField::SetFocused(bool focused) {
    if (focused == _isFocused) return;
    _isFocused = focused;
    Input::SetTyping(focused);
    ShowText();
}

bool TextField::ShouldLoseFocus() {
    const Rect own = frame().screenRect();
    const auto isElsewhere = [&](const Touch& touch) {
        return touch.phase == TouchPhase::Began && !own.Contains(touch.position);
    };
    return !isInteractable() || Input::WasPressed(Key::Submit) || Input::backPressed() ||
           std::ranges::any_of(Input::touches(), isElsewhere);
}

void TextField::Update() {
    if (!_isFocused) return;
    if (Input::WasPressed(Key::Erase) && !_text.empty()) {
        // Steps back over UTF-8 continuation bytes to the lead byte, so a character of several
        // bytes goes as a whole.
        size_t last = _text.size() - 1;
        while (last > 0 && (_text[last] & 0xc0) == 0x80) --last;
        SetText(_text.substr(0, last));
    }
    if (!Input::typedText().empty()) SetText(_text + std::string(Input::typedText()));

    constexpr float kBlinkSeconds = 1;
    label->showsCaret = Repeat(Time::unscaledTime(), kBlinkSeconds) < kBlinkSeconds / 2;
    // Comes last, so text typed in the same frame as the submit key is kept.
    if (ShouldLoseFocus()) SetFocused(false);
}

void TextField::ShowText() {
    if (!label) return;
    label->SetText(_text);
    label->showsCaret = _isFocused;
    if (placeholder) placeholder->SetActive(_text.empty() && !_isFocused);
}
