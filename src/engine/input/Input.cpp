/*
 * Turns presses, moves and keys into one picture for each frame. Fed fingers become contacts,
 * while keys, text and wheel gather in state.fed. Update then moves these to state.shown and takes
 * each contact at most one phase further, copying it into the list that touches() returns. Some
 * keys are played as fingers too, with negative numbers of their own.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <string>
#include <vector>

#include "engine/base/Shutdown.h"
#include "engine/render/Screen.h"

namespace Input {
namespace {

// Key fingers count up from here by key, so Hold is -100 and SwipeRight -98. Real fingers must
// keep out of that range.
constexpr int kFirstKeyFinger = -100;
constexpr float kKeySwipePixels = 60;
constexpr size_t kKeyCount = size_t(Key::Count);

/// A finger from its press until its end has been shown.
struct Contact {
    Touch touch;
    Vec2 latest;  ///< Where it has got to.
    bool isShown = false;
    std::optional<TouchPhase> ending;
};

struct Typed {
    std::bitset<kKeyCount> keys;
    std::string text;
    float wheel = 0;
};

struct InputState {
    std::vector<Contact> contacts;
    std::vector<Touch> touches;
    Typed fed, shown;
    Vec2 pointer;
    bool isTyping = false;
    bool (*isOverUI)(Vec2) = nullptr;
};

InputState state;
AT_SHUTDOWN {
    state = {};
}

// A contact with an ending no longer counts as held, so a finger that comes down again gets a
// second contact while the first is still being shown. The pointer is good only until contacts
// next grows or shrinks.
Contact* FindHeld(int finger) {
    const auto found = std::ranges::find_if(
        state.contacts, [&](const Contact& contact) { return contact.touch.finger == finger && !contact.ending; });
    return found == state.contacts.end() ? nullptr : &*found;
}

void Lift(int finger, TouchPhase phase) {
    if (Contact* contact = FindHeld(finger)) contact->ending = phase;
}

Contact& Begin(int finger, Vec2 position) {
    Lift(finger, TouchPhase::Canceled);
    return state.contacts.emplace_back(Contact{.touch = {.finger = finger, .position = position}, .latest = position});
}

// Starts in mid-screen. At 640 by 480, SwipeDown goes from (320, 240) to (320, 180) and gets its
// ending at once, while Hold stays down until the key is released.
void PlayKeyAsTouch(Key key) {
    Contact& contact = Begin(kFirstKeyFinger + int(key), Vec2(Screen::size()) / 2.0f);
    contact.touch.isFromKey = true;
    if (key == Key::Hold) return;
    contact.latest += key == Key::SwipeDown ? Vec2(0, -kKeySwipePixels) : Vec2(kKeySwipePixels, 0);
    contact.ending = TouchPhase::Ended;
}

/// A flick that is over within one frame still shows its movement before its end.
void Advance(Contact& contact) {
    Touch& touch = contact.touch;
    if (!contact.isShown) {
        contact.isShown = true;
        return;
    }
    const bool wasMoving = touch.phase == TouchPhase::Moved;
    touch.delta = contact.latest - touch.position;
    touch.position = contact.latest;
    const bool moves = touch.delta != Vec2();
    // The end waits for one Moved frame if there is movement left to show. A finger that was
    // already moving may end with its last delta.
    if (contact.ending && (wasMoving || !moves)) {
        touch.phase = *contact.ending;
    } else {
        touch.phase = moves ? TouchPhase::Moved : TouchPhase::Stationary;
    }
}

bool IsListed(int finger) {
    return std::ranges::any_of(state.touches, [&](const Touch& touch) { return touch.finger == finger; });
}

}  // namespace

std::span<const Touch> touches() {
    return state.touches;
}

bool WasPressed(Key key) {
    return state.shown.keys[size_t(key)];
}

std::string_view typedText() {
    return state.shown.text;
}

float wheel() {
    return state.shown.wheel;
}

Vec2 pointer() {
    return state.pointer;
}

void SetTyping(bool isTyping) {
    state.isTyping = isTyping;
}

bool isTyping() {
    return state.isTyping;
}

void SetUITest(bool (*isOverUI)(Vec2)) {
    state.isOverUI = isOverUI;
}

void Press(int finger, Vec2 position) {
    state.pointer = position;
    Begin(finger, position);
}

void Move(int finger, Vec2 position) {
    state.pointer = position;
    if (Contact* contact = FindHeld(finger)) contact->latest = position;
}

void Release(int finger, Vec2 position) {
    // The move comes first, since after Lift the contact is no longer found and its last position
    // would be lost.
    Move(finger, position);
    Lift(finger, TouchPhase::Ended);
}

void SetKey(Key key, bool isDown) {
    if (!isDown) return Lift(kFirstKeyFinger + int(key), TouchPhase::Ended);
    state.fed.keys.set(size_t(key));
    const bool playsTouch = key == Key::Hold || key == Key::SwipeDown || key == Key::SwipeRight;
    if (playsTouch && !state.isTyping) PlayKeyAsTouch(key);
}

void Type(std::string_view text) {
    state.fed.text += text;
}

void Scroll(float notches) {
    state.fed.wheel += notches;
}

void CancelAll() {
    for (Contact& contact : state.contacts) {
        if (!contact.ending) contact.ending = TouchPhase::Canceled;
    }
}

void Tap(Vec2 position) {
    Press(0, position);
    Release(0, position);
}

void Tap(Key key) {
    SetKey(key, true);
    SetKey(key, false);
}

void Update() {
    state.shown = std::exchange(state.fed, {});
    // A contact goes only after its end has been listed for a frame. Two taps of one finger fed
    // together thus show as Began, Ended, Began, Ended over four frames.
    std::erase_if(state.contacts, [](const Contact& contact) { return contact.touch.isOver(); });
    state.touches.clear();
    bool hasNews = false;
    for (Contact& contact : state.contacts) {
        // The game reads only the newest finger, so a new one waits a frame rather than hide another's press or swipe.
        if (!contact.isShown && (hasNews || IsListed(contact.touch.finger))) continue;
        Advance(contact);
        Touch& touch = contact.touch;
        hasNews |= touch.phase == TouchPhase::Began || (touch.isFromKey && touch.phase == TouchPhase::Moved);
        touch.isOverUI = !touch.isFromKey && state.isOverUI && state.isOverUI(touch.position);
        state.touches.push_back(touch);
    }
}

}  // namespace Input
