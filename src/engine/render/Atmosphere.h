#pragma once

#include "engine/core/Component.h"
#include "engine/render/Lighting.h"
#include "engine/render/Sky.h"

/// A scene's sky and fog. Fog thickens with the distance behind the track, not from the camera.
class Atmosphere : public Component {
public:
    /// The one enabled last, or null.
    static Atmosphere* current();

    void ApplyTo(Lighting& lighting) const;

    Asset<Sky> sky;
    Color fogColor = Color::Hex(0xb4e6d2, 0.92f);  ///< Its alpha is the most that fog may hide.
    float fogDensity = 0.024f;                     ///< Per unit.
    float fogStart = 3;                            ///< World z.
    float groundFog = 0.5f;                        ///< How much denser it is at `groundFogBase` and below.
    float groundFogBase = 0;
    float groundFogHeight = 12;
    AUTHORED(Component, sky, fogColor, fogDensity, fogStart, groundFog, groundFogBase, groundFogHeight)

protected:
    void OnEnable() override;
    void OnDisable() override;
};

/// A scene's one light. It casts no shadows.
class Light : public Component {
public:
    /// The one enabled last, or null.
    static Light* current();

    void ApplyTo(Lighting& lighting) const;

    Vec3 from = Lighting().toLight;  ///< The direction that it lies in.
    Color color = Lighting().lightColor;
    float intensity = 1;
    Color shade = Lighting().shadeColor;  ///< What lights the sides that face away.
    Color rim = Lighting().rimColor;      ///< Added along outlines.
    AUTHORED(Component, from, color, intensity, shade, rim)

protected:
    void OnEnable() override;
    void OnDisable() override;
};
