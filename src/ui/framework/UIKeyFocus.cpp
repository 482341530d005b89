#include "ui/framework/UIKeyFocus.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIPanel.h"

REGISTER(UIKeyFocus);

namespace {

/// A button at least this share of the screen is a tap anywhere, not one to move to.
constexpr float kTapAnywhereShare = 0.6f;

Control* ControlAbove(Graphic* hit) {
    for (Object* object = hit ? &hit->object() : nullptr; object; object = object->parent()) {
        if (Control* control = object->GetComponent<Control>(); control && control->isActiveAndEnabled()) {
            return control;
        }
    }
    return nullptr;
}

Vec2 CenterOf(Control& control) {
    const Rect rect = control.frame().screenRect();
    return rect.min() + rect.size() / 2.0f;
}

/// A spot that catches taps but is drawn see-through, such as the developers' spot on the pause screen's title, is no
/// button a player can see, so the ring never goes there.
bool IsSeeThrough(const Control& control) {
    const Image* image = control.object().GetComponent<Image>();
    return image && image->color.a <= 0;
}

bool IsOnScreen(Vec2 point) {
    const Vec2 screen(Screen::size());
    return point.x >= 0 && point.y >= 0 && point.x < screen.x && point.y < screen.y;
}

/// Top to bottom, then left to right, with buttons of nearly one height in one row.
bool ReadsBefore(Control* a, Control* b) {
    const float row = std::max(1.0f, 0.04f * float(Screen::height()));
    const Vec2 pa = CenterOf(*a), pb = CenterOf(*b);
    const float rowA = std::round(-pa.y / row), rowB = std::round(-pb.y / row);
    return rowA != rowB ? rowA < rowB : pa.x < pb.x;
}

/// Where the ring first goes: the screen's main action, which is its largest button (RESUME on the pause, KEEP
/// RUNNING on the revive offer), and among buttons of one size the first in reading order. `buttons` are in that order.
Control* MainButton(const std::vector<Control*>& buttons) {
    Control* main = nullptr;
    float mainArea = 0;
    for (Control* button : buttons) {
        const Rect rect = button->frame().screenRect();
        const float area = rect.width * rect.height;
        if (area > mainArea * 1.05f) main = button, mainArea = area;
    }
    return main;
}

/// The nearest button that way, where being off to the side counts twice.
Control* Toward(Vec2 direction, Control& from, const std::vector<Control*>& buttons) {
    const Vec2 at = CenterOf(from);
    const Vec2 side(-direction.y, direction.x);
    Control* best = nullptr;
    float bestScore = kInfinity;
    for (Control* button : buttons) {
        const Vec2 offset = CenterOf(*button) - at;
        const float ahead = Dot(offset, direction);
        if (button == &from || ahead < 1) continue;
        const float score = ahead + 2 * std::abs(Dot(offset, side));
        if (score < bestScore) bestScore = score, best = button;
    }
    return best;
}

}  // namespace

void UIKeyFocus::LateUpdate() {
    const bool isTyping = std::exchange(_wasTyping, Input::isTyping()) || Input::isTyping();
    for (const Touch& touch : Input::touches()) {
        if (!touch.isFromKey && touch.phase == TouchPhase::Began) _isShown = false;
    }
    UIPanel* panel = UI::isInitialized ? UI::BackKeyReceiver() : nullptr;
    if (panel != _panel.get()) {
        _panel = panel;
        _chosen = nullptr;
        _isFresh = true;
    }
    if (!panel || panel == UI::AsPanel(UI::hud) || !panel->isSettled() || isTyping) {
        _ring->Hide(true);
        return;
    }

    std::vector<Control*> buttons;
    Control* tapAnywhere = nullptr;
    const float screenArea = float(Screen::width()) * float(Screen::height());
    panel->object().ForEachComponentInChildren<Control>([&](Control& control) {
        if (!control.isActiveAndEnabled() || !control.isInteractable()) return;
        const Rect rect = control.frame().screenRect();
        if (rect.width * rect.height >= kTapAnywhereShare * screenArea) {
            tapAnywhere = &control;
        } else if (!IsSeeThrough(control) && IsOnScreen(CenterOf(control)) &&
                   ControlAbove(Canvases::HitTest(CenterOf(control))) == &control) {
            buttons.push_back(&control);
        }
    });
    std::ranges::sort(buttons, ReadsBefore);
    // Where a tap anywhere is the action, that is what Return does until the player moves to a button.
    if (std::exchange(_isFresh, false) && tapAnywhere) _isShown = false;
    // Until the ring shows, the first key goes to the first button as the screen stands now, not as it stood while it
    // swung in.
    if (!_isShown || (_chosen && std::ranges::find(buttons, _chosen.get()) == buttons.end())) _chosen = nullptr;
    if (!_chosen) _chosen = MainButton(buttons);

    Navigate(buttons, tapAnywhere);
    ShowRing();
}

void UIKeyFocus::Navigate(const std::vector<Control*>& buttons, Control* tapAnywhere) {
    using Input::WasPressed;
    const std::pair<Key, Vec2> arrows[] = {
        {Key::Left, {-1, 0}}, {Key::Right, {1, 0}}, {Key::Up, {0, 1}}, {Key::Down, {0, -1}}};
    const bool moves = std::ranges::any_of(arrows, [](const auto& arrow) { return WasPressed(arrow.first); }) ||
                       WasPressed(Key::Next) || WasPressed(Key::Previous);
    if (moves && _chosen) {
        // The first key only brings the ring up, where the player can see it.
        if (_isShown) {
            for (const auto& [key, direction] : arrows) {
                if (!WasPressed(key)) continue;
                if (Control* next = Toward(direction, *_chosen, buttons)) _chosen = next;
            }
            const auto at = std::ranges::find(buttons, _chosen.get()) - buttons.begin();
            const auto count = std::ssize(buttons);
            if (WasPressed(Key::Next)) _chosen = buttons[size_t((at + 1) % count)];
            if (WasPressed(Key::Previous)) _chosen = buttons[size_t((at + count - 1) % count)];
        }
        if (!_isShown || buttons.size() > 1) UI::PlayTickSoundEffect();
        _isShown = true;
        return;
    }

    const bool submits = WasPressed(Key::Submit), taps = WasPressed(Key::Tap);
    if (!submits && !taps) return;
    if (tapAnywhere && (taps || !_isShown)) {
        _isShown = false;
        return tapAnywhere->Click();
    }
    if (!_chosen) return;
    if (!_isShown) {
        // Nothing was chosen in sight yet: show what the key would press.
        _isShown = true;
        return;
    }
    _chosen->Click();
}

void UIKeyFocus::ShowRing() {
    const bool shows = _isShown && _chosen;
    _ring->SetVisible(shows, true);
    if (!shows) return;
    Frame& ring = _ring->rectTransform();
    Frame* parent = ring.parentFrame();
    const Rect rect = _chosen->frame().screenRect();
    const float pixels = margin * Canvas::scale();
    const std::optional<Vec2> min = parent->ScreenToLocal(rect.min() - Vec2(pixels));
    const std::optional<Vec2> max = parent->ScreenToLocal(rect.max() + Vec2(pixels));
    if (!min || !max) return;
    ring.SetRectInParent({min->x, min->y, max->x - min->x, max->y - min->y});
}
