/*
 * Turns taps, holds and swipes into a queue of pixel motions and feeds them to the input as finger
 * 0. Gestures are only appended, each from its press to its release, so several queued together
 * play one after another. Advance sends one motion a call, so a gesture lasts as many frames as it
 * has motions. Named presses look up a control in the scene and check that a finger could reach it
 * before anything is queued.
 */
#include "dev/play/Hands.h"

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Frame.h"

namespace {

constexpr int kSwipeFrames = 3;
constexpr float kSwipeReach = 0.3f;  ///< Of the screen's height.

Vec2 ToPixels(Vec2 at) {
    return at * Vec2(Screen::size());
}

}  // namespace

void Hands::Hold(Vec2 at, int frames) {
    const Vec2 pixel = ToPixels(at);
    motions.push_back({Kind::Press, pixel});
    // Counts from 1 because the press takes the first frame: 3 frames give a press, two moves and
    // then the release.
    for (int i = 1; i < frames; ++i) motions.push_back({Kind::Move, pixel});
    motions.push_back({Kind::Release, pixel});
}

void Hands::Swipe(Vec2 direction) {
    const Vec2 start = ToPixels({0.5f, 0.5f});
    // Height scales both axes, so a sideways swipe is as long as an upright one: on a 720 pixel
    // high screen, 216 pixels in steps of 72.
    const Vec2 step = direction * float(Screen::size().y) * kSwipeReach / float(kSwipeFrames);
    motions.push_back({Kind::Press, start});
    for (int i = 1; i <= kSwipeFrames; ++i) motions.push_back({Kind::Move, start + step * float(i)});
    motions.push_back({Kind::Release, start + step * float(kSwipeFrames)});
}

bool Hands::CanPress(const Control& control) {
    if (!control.isActiveAndEnabled() || !control.isInteractable()) return false;
    const Rect rect = control.frame().screenRect();
    if (rect.width <= 0 || rect.height <= 0) return false;
    // Only what a finger would reach: not a control under a popup or another panel.
    const Graphic* hit = Canvases::HitTest(rect.center());
    // Climbs from the graphic that was hit to the nearest control, so a label on a button counts
    // as the button.
    for (const Object* object = hit ? &hit->object() : nullptr; object; object = object->parent()) {
        if (const Control* under = object->GetComponent<Control>()) return under == &control;
    }
    return false;
}

bool Hands::Press(std::string_view name) {
    // A name, or the end of a path, as Perks/Caption for the one of two captions that is under Perks.
    const auto isNamed = [name](const Object& object) {
        const std::string path = object.path();
        // The slash test keeps Perks/Caption from matching OldPerks/Caption.
        return object.name() == name ||
               (path.size() > name.size() && path.ends_with(name) && path[path.size() - name.size() - 1] == '/');
    };
    for (Control* control : Scene::FindComponents<Control>()) {
        // A namesake that cannot be pressed is passed over for the next one.
        if (isNamed(control->object()) && Press(*control)) return true;
    }
    return false;
}

bool Hands::Press(const Control& control) {
    if (!CanPress(control)) return false;
    const Vec2 pixel = control.frame().screenRect().center();
    motions.push_back({Kind::Press, pixel});
    motions.push_back({Kind::Release, pixel});
    return true;
}

void Hands::Lift() {
    if (motions.empty()) return;
    // If the next motion is not a press, the press has already been sent and still needs its
    // release.
    const bool isDown = motions.front().kind != Kind::Press;
    const Vec2 pixel = motions.front().pixel;
    motions.clear();
    if (isDown) motions.push_back({Kind::Release, pixel});
}

void Hands::Advance() {
    if (motions.empty()) return;
    const Motion motion = motions.front();
    motions.pop_front();
    switch (motion.kind) {
        case Kind::Press: Input::Press(0, motion.pixel); break;
        case Kind::Move: Input::Move(0, motion.pixel); break;
        case Kind::Release: Input::Release(0, motion.pixel); break;
    }
}
