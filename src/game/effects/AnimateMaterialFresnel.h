#pragma once

#include "engine/animation/Curve.h"
#include "engine/animation/Gradient.h"
#include "engine/core/Component.h"
#include "foundation/Timer.h"

class Renderer;

/// Pulses the glow along the outline of some renderers, once a second, while it is enabled.
class AnimateMaterialFresnel : public Component {
public:
    bool isActive() const { return enabled(); }
    /// Switches the pulse, and not, as on other components, the object.
    void SetActive(bool active) { SetEnabled(active); }

    void SetFresnelProperties(float newScale, float newPower, float newIntensity, Color newColor);

    std::vector<Ref<Renderer>> renderers;

private:
    void OnEnable() override { timeEnabled.Reset(); }
    void Update() override;
    void OnDisable() override;

    Curve scale = Curve::Constant(1);
    Curve power = Curve::Constant(1);
    Curve intensity = Curve::Constant(1);
    Gradient color;
    /// What the renderers are left with when the pulse stops.
    float initialScale = 1;
    float initialPower = 3;
    float initialIntensity = 0;
    Color initialColor;
    AUTHORED(Component, renderers, scale, power, intensity, color, initialScale, initialPower, initialIntensity,
             initialColor)

    Timer timeEnabled;
};
