/*
 * Samples the authored curves and gradient over a one-second cycle and writes the results to the
 * listed renderers. Disabling the component writes the initial values once, so the last sample
 * does not stay on the materials.
 */
#include "game/effects/AnimateMaterialFresnel.h"

#include "engine/render/Renderer.h"

REGISTER(AnimateMaterialFresnel);

void AnimateMaterialFresnel::Update() {
    // Only the part within the current second counts: 2.25 seconds after enabling, t is 0.25.
    const float t = Repeat(timeEnabled, 1);
    SetFresnelProperties(scale.Evaluate(t), power.Evaluate(t), intensity.Evaluate(t), color.Evaluate(t));
}

void AnimateMaterialFresnel::OnDisable() {
    SetFresnelProperties(initialScale, initialPower, initialIntensity, initialColor);
}

void AnimateMaterialFresnel::SetFresnelProperties(float newScale, float newPower, float newIntensity, Color newColor) {
    for (Renderer* renderer : renderers) {
        if (!renderer) continue;
        renderer->SetFloat("_FresnelScale", newScale);
        renderer->SetFloat("_FresnelPower", newPower);
        renderer->SetFloat("_FresnelIntensity", newIntensity);
        renderer->SetColor("_FresnelColor", newColor);
    }
}
