/*
 * Turns touches, hover and the wheel into calls on the components under them. A touch that lands
 * on a graphic gets a HeldFinger, whose receivers are chosen once, at the press, however far it
 * moves. DeliverTouch then takes it through FollowPress to EndPress, and it ends as a drag, a
 * click or neither. A drag rules out a click.
 */
#include "engine/ui/Pointers.h"

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"

namespace {

constexpr float kDragThreshold = 8;  ///< Canvas units.

/// A finger that came down on a target, and who is waiting to hear of it.
struct HeldFinger {
    int finger;
    Pointer pointer;
    Ref<Object> pressed;
    Ref<Object> draggable;
    Ref<Control> clickable;
    bool isDragging = false;
};

std::vector<HeldFinger> heldFingers;
Ref<Object> hoveredObject;

template <class Listener>
void TellListeners(const Object* object, auto&& tell) {
    if (!object) return;
    object->ForEachComponent<Component>([&](Component& component) {
        Listener* listener = dynamic_cast<Listener*>(&component);
        if (listener && component.isActiveAndEnabled()) tell(*listener);
    });
}

// Climbs from the hit graphic to the first object with an active and enabled listener, so a press
// on a button's picture reaches the button.
template <class Listener>
Object* NearestListening(const Graphic* hit) {
    for (Object* object = hit ? &hit->object() : nullptr; object; object = object->parent()) {
        bool listens = false;
        TellListeners<Listener>(object, [&](Listener&) { listens = true; });
        if (listens) return object;
    }
    return nullptr;
}

Control* ControlUnder(const Graphic* hit) {
    const Object* object = NearestListening<Control>(hit);
    return object ? object->GetComponent<Control>() : nullptr;
}

bool HasTravelled(const Pointer& pointer) {
    // Measured straight from the press: at a canvas scale of 1.5 the finger must get more than 12
    // away.
    return Distance(pointer.position, pointer.pressedAt) > kDragThreshold * Canvas::scale();
}

void BeginPress(const Touch& touch) {
    const Graphic* hit = Canvases::HitTest(touch.position);
    // Without a HeldFinger, the later phases of this touch are ignored.
    if (!hit) return;
    const HeldFinger held{touch.finger,
                          {touch.position, touch.position},
                          NearestListening<PointerListener>(hit),
                          NearestListening<DragListener>(hit),
                          ControlUnder(hit)};
    heldFingers.push_back(held);
    TellListeners<PointerListener>(held.pressed, [&](auto& listener) { listener.OnPointerDown(held.pointer); });
}

void LetGo(HeldFinger& held) {
    TellListeners<PointerListener>(held.pressed, [&](auto& listener) { listener.OnPointerUp(held.pointer); });
    // Cleared so that EndPress does not send a second OnPointerUp after a drag has already let go.
    held.pressed = nullptr;
}

void FollowPress(HeldFinger& held) {
    if (held.draggable && !held.isDragging && HasTravelled(held.pointer)) {
        held.isDragging = true;
        held.clickable = nullptr;
        // A button in a scrolling list is released as the list takes over; an object that takes
        // both the press and the drag stays pressed until the end.
        if (held.pressed.get() != held.draggable.get()) LetGo(held);
        TellListeners<DragListener>(held.draggable, [&](auto& listener) { listener.OnDragBegin(held.pointer); });
    }
    if (!held.isDragging) return;
    TellListeners<DragListener>(held.draggable, [&](auto& listener) { listener.OnDrag(held.pointer); });
}

void EndPress(HeldFinger held, bool mayClick) {
    LetGo(held);
    if (held.isDragging) TellListeners<DragListener>(held.draggable, [](auto& listener) { listener.OnDragEnd(); });
    if (!mayClick || !held.clickable) return;
    // A button that shrinks under the press may have slipped out from under a finger that never moved.
    if (!HasTravelled(held.pointer) || ControlUnder(Canvases::HitTest(held.pointer.position)) == held.clickable) {
        held.clickable->Click();
    }
}

void DeliverTouch(const Touch& touch) {
    if (touch.phase == TouchPhase::Began) return BeginPress(touch);
    const auto held = std::ranges::find(heldFingers, touch.finger, &HeldFinger::finger);
    if (held == heldFingers.end()) return;
    held->pointer.position = touch.position;
    // Runs for the last phase too, so a final jump past the threshold over something draggable
    // becomes a drag and not a click.
    FollowPress(*held);
    if (!touch.isOver()) return;
    // Copied and taken off the list first, so that EndPress calls the listeners and the click with
    // this finger already gone.
    const HeldFinger ended = *held;
    heldFingers.erase(held);
    // A touch that is over in a phase other than Ended lets go without a click.
    EndPress(ended, touch.phase == TouchPhase::Ended);
}

void DeliverHoverAndWheel() {
    const Graphic* hit = Canvases::HitTest(Input::pointer());
    if (Object* hovered = NearestListening<PointerListener>(hit); hovered != hoveredObject) {
        // The exit goes out before the enter, and either is skipped when there is no object on its
        // side.
        TellListeners<PointerListener>(hoveredObject, [](auto& listener) { listener.OnPointerExit(); });
        hoveredObject = hovered;
        TellListeners<PointerListener>(hovered, [](auto& listener) { listener.OnPointerEnter(); });
    }
    if (Input::wheel() == 0) return;
    TellListeners<DragListener>(NearestListening<DragListener>(hit), [](auto& to) { to.OnWheel(Input::wheel()); });
}

}  // namespace

AT_SHUTDOWN {
    heldFingers.clear();
}

void Pointers::Update() {
    DeliverHoverAndWheel();
    for (const Touch& touch : Input::touches()) {
        if (!touch.isFromKey) DeliverTouch(touch);
    }
}
