#pragma once

#include "engine/core/Component.h"

/// Marks what only the developers are to see in a test scene, as in a picture of it: its object goes when play begins.
class DisableOnPlay : public Component {
    void OnCreate() override { object().SetActive(false); }
};
