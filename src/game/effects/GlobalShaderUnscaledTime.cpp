#include "engine/core/Component.h"
#include "engine/render/Graphics.h"

/// Keeps materials moving while the game is paused.
class GlobalShaderUnscaledTime : public Component {
    void Update() override { Graphics::SetUnscaledTime(Time::unscaledTime()); }
};

REGISTER(GlobalShaderUnscaledTime);
