/*
 * Lists the enabled atmospheres and lights in the order they were switched on, and copies their
 * settings into a `Lighting`. The last of each list is the current one, so disabling it brings
 * back the one enabled before it.
 */
#include "engine/render/Atmosphere.h"

REGISTER(Atmosphere);
REGISTER(Light);

namespace {

std::vector<Atmosphere*> enabledAtmospheres;
std::vector<Light*> enabledLights;

}  // namespace

Atmosphere* Atmosphere::current() {
    return enabledAtmospheres.empty() ? nullptr : enabledAtmospheres.back();
}

// Passes on the fog alone; `sky` is not copied.
void Atmosphere::ApplyTo(Lighting& lighting) const {
    lighting.fogColor = fogColor;
    lighting.fogDensity = fogDensity;
    lighting.fogStart = fogStart;
    lighting.groundFog = groundFog;
    lighting.groundFogBase = groundFogBase;
    lighting.groundFogHeight = groundFogHeight;
}

void Atmosphere::OnEnable() {
    enabledAtmospheres.push_back(this);
}

void Atmosphere::OnDisable() {
    std::erase(enabledAtmospheres, this);
}

Light* Light::current() {
    return enabledLights.empty() ? nullptr : enabledLights.back();
}

void Light::ApplyTo(Lighting& lighting) const {
    lighting.toLight = from;
    // Intensity scales only this color, so shade and rim keep their strength.
    lighting.lightColor = color * intensity;
    lighting.shadeColor = shade;
    lighting.rimColor = rim;
}

void Light::OnEnable() {
    enabledLights.push_back(this);
}

void Light::OnDisable() {
    std::erase(enabledLights, this);
}
