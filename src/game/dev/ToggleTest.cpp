/*
 * Shows one of two groups of objects and hides the other. Start first widens both groups with the
 * repeated copies it finds, then makes the first toggle; copies that appear after that are not in
 * a group.
 */
#include "game/dev/ToggleTest.h"

#include "game/scenery/BackgroundRepeater.h"

REGISTER(ToggleTest);

namespace {

void CollectNamesakes(Object& under, const Object& original, std::vector<Ref<Object>>& group) {
    for (Object* child : under.children()) {
        // The original is already in the group, so it is passed over, but the search still goes on
        // below it and below each match.
        if (child != &original && child->name() == original.name()) group.emplace_back(child);
        CollectNamesakes(*child, original, group);
    }
}

/// Adds the copies of each of the group's objects that a repeater made: its namesakes below its grandparent.
void AddRepeatedCopies(std::vector<Ref<Object>>& group) {
    // CollectNamesakes appends to the group, which may move its storage, so the loop runs over a
    // copy.
    const std::vector<Ref<Object>> originals = group;
    for (Object* original : originals) {
        if (!original || !original->GetComponentInParent<BackgroundRepeater>(Search::IncludeInactive)) continue;
        Object* parent = original->parent();
        if (Object* grandparent = parent ? parent->parent() : nullptr) CollectNamesakes(*grandparent, *original, group);
    }
}

}  // namespace

void ToggleTest::Start() {
    AddRepeatedCopies(groupA);
    AddRepeatedCopies(groupB);
    BTN_Toggle();
}

void ToggleTest::BTN_Toggle() {
    if (!enabled()) SetEnabled(true);
    // Both All and GroupB lead to GroupA, so a toggle authored as All shows group A first.
    toggle = toggle == State::GroupA ? State::GroupB : State::GroupA;
    for (Object* each : groupA) {
        if (each) each->SetActive(toggle == State::GroupA);
    }
    for (Object* each : groupB) {
        if (each) each->SetActive(toggle == State::GroupB);
    }
}
