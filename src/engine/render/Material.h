#pragma once

#include <cstdint>
#include <string_view>

#include "engine/content/Content.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

/// The named values of a material. Content uses the fields' names, code also those of `MaterialKey`.
struct MaterialValues {
    Color baseTint;  ///< Multiplies the vertex colours.
    float alpha = 1;
    float lighting = 1;  ///< 0 is unlit.
    float fog = 1;       ///< 0 is never fogged.

    Color emissionColor = kBlack;  ///< Times the surface's own colour, on top of the light.
    float emissionPulse = 0;       ///< The share of the emission that comes and goes with the sway's rhythm.
    Color baseOverlay = kClear;    ///< Laid flat over everything, by its alpha.
    Color blendColor = Color::Hex(0x140f24);
    float baseColorBlend = 0;  ///< How far the surface has turned to `blendColor`.

    Color fresnelColor;  ///< The glow along the outline; for water, the glints.
    float fresnelIntensity = 0;
    float fresnelScale = 1;
    float fresnelPower = 3;  ///< Higher is thinner.

    Color color;      ///< A ghost's body; for water, the far colour.
    float scale = 1;  ///< Strength and thinness of a ghost's outline.
    float power = 2;

    Resource<Texture> mainTex, emissionMap;
    Vec4 mainTexST{1, 1, 0, 0};  ///< Scale, then offset.
    Vec4 emissionMapST{1, 1, 0, 0};
    Vec2 panningSpeed1, panningSpeed2;  ///< Of those two, in repeats a second.
    Resource<Texture> mask;             ///< Cuts the surface away where it is darker than `cutoff`.
    float cutoff = 0;

    Vec3 sway;                   ///< How far the vertices swing.
    Vec3 swayWaves{0, 0.8f, 0};  ///< The direction that the swing travels in, as radians per unit.
    float swayRoot = 3;          ///< The swing grows from nothing at the origin to full this far along.
    float animationSpeed = 2;    ///< Radians a second.
    float timeOffset = 0;        ///< In half swings.
    float offset = 0;            ///< In radians.

    float waves = 4 * kPi;  ///< Water: radians per `wavesSpan` units of x.
    float wavesSpan = 40;
    float wavesHeight = 0;
    float timer = 0;  ///< Water: the phase at the object's origin, less half of `waves`.

    float arc1 = 360;  ///< Sprites: the degrees that are shown, clockwise from the top.

    AUTHORED_STRUCT(baseTint, alpha, lighting, fog, emissionColor, emissionPulse, baseOverlay, blendColor,
                    baseColorBlend, fresnelColor, fresnelIntensity, fresnelScale, fresnelPower, color, scale, power,
                    mainTex, emissionMap, mainTexST, emissionMapST, panningSpeed1, panningSpeed2, mask, cutoff, sway,
                    swayWaves, swayRoot, animationSpeed, timeOffset, offset, waves, wavesSpan, wavesHeight, timer, arc1)

    float opacity() const { return Clamp01(baseTint.a * alpha); }
    bool operator==(const MaterialValues&) const = default;
    /// Holds no references, and saying so lets a clone copy it whole.
    void Remap(const CloneMap&) {}
};

/// What a surface looks like.
class Material : public Record {
public:
    NESTED_ENUM(Shader, Standard, Ghost, Water);

    /// Plain, lit vertex colours.
    static const Material& standard();

    Shader shader = Shader::Standard;
    Blend blend = Blend::Opaque;  ///< An opaque material still fades when its alpha is below 1.
    bool doubleSided = false;
    MaterialValues values;
    AUTHORED(Record, shader, blend, doubleSided, values)
};
