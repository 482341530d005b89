#pragma once

#include "engine/core/Component.h"

/// Shows one of two versions of some scenery at a time, for comparing them: a group and the copies that a
/// BackgroundRepeater made of it go together. It shows group A once it starts, and the other at each toggle.
class ToggleTest : public Component {
public:
    NESTED_ENUM(State, All, GroupA, GroupB);

    void BTN_Toggle();

private:
    void Start() override;

    State toggle = State::All;
    std::vector<Ref<Object>> groupA;
    std::vector<Ref<Object>> groupB;
    AUTHORED(Component, toggle, groupA, groupB)
    CALLABLE(Component, BTN_Toggle)
};
