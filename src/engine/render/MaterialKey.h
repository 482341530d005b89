/*
 * Pairs the underscore names that code uses with pointers to the fields of MaterialValues. A
 * MaterialKey walks the table during compilation and keeps the row number and the typed member
 * pointer, so finding a field costs no text comparison at run time. The pointer then reaches the
 * field in whichever MaterialValues it is applied to.
 */
#pragma once

#include <variant>

#include "engine/render/Material.h"

/// A field of `MaterialValues` and the name that code knows it by.
struct MaterialSlot {
    template <class T>
    using Member = T MaterialValues::*;

    std::string_view name;
    // The alternative that is held tells the field's type, so a field of a new type needs an
    // alternative here first.
    std::variant<Member<float>, Member<Color>, Member<Vec2>, Member<Vec3>, Member<Vec4>, Member<Resource<Texture>>>
        member;
};

inline constexpr MaterialSlot kMaterialSlots[] = {
    {"_BaseTint", &MaterialValues::baseTint},
    {"_Alpha", &MaterialValues::alpha},
    {"_Lighting", &MaterialValues::lighting},
    {"_Fog", &MaterialValues::fog},
    {"_EmissionColor", &MaterialValues::emissionColor},
    {"_EmissionPulse", &MaterialValues::emissionPulse},
    {"_BaseOverlay", &MaterialValues::baseOverlay},
    {"_BlendColor", &MaterialValues::blendColor},
    {"_BaseColorBlend", &MaterialValues::baseColorBlend},
    {"_FresnelColor", &MaterialValues::fresnelColor},
    {"_FresnelIntensity", &MaterialValues::fresnelIntensity},
    {"_FresnelScale", &MaterialValues::fresnelScale},
    {"_FresnelPower", &MaterialValues::fresnelPower},
    {"_Color", &MaterialValues::color},
    {"_Scale", &MaterialValues::scale},
    {"_Power", &MaterialValues::power},
    {"_MainTex", &MaterialValues::mainTex},
    {"_EmissionMap", &MaterialValues::emissionMap},
    {"_MainTex_ST", &MaterialValues::mainTexST},
    {"_EmissionMap_ST", &MaterialValues::emissionMapST},
    {"_PanningSpeed_1", &MaterialValues::panningSpeed1},
    {"_PanningSpeed_2", &MaterialValues::panningSpeed2},
    {"_Mask", &MaterialValues::mask},
    {"_Cutoff", &MaterialValues::cutoff},
    {"_Sway", &MaterialValues::sway},
    {"_SwayWaves", &MaterialValues::swayWaves},
    {"_SwayRoot", &MaterialValues::swayRoot},
    {"_AnimationSpeed", &MaterialValues::animationSpeed},
    {"_TimeOffset", &MaterialValues::timeOffset},
    {"_Offset", &MaterialValues::offset},
    {"_Waves", &MaterialValues::waves},
    {"_WavesSpan", &MaterialValues::wavesSpan},
    {"_WavesHeight", &MaterialValues::wavesHeight},
    {"_Timer", &MaterialValues::timer},
    {"_Arc1", &MaterialValues::arc1},
};

/// Made from a name such as "_BaseTint" while compiling, so a misspelt name or a wrong type does not build.
template <class T>
struct MaterialKey {
    // A name that no row has runs past the end of the table, which a constant expression may not
    // do, so the build stops there.
    consteval MaterialKey(const char* name) {
        while (kMaterialSlots[slot].name != name) ++slot;
        // A T other than the field's type makes std::get throw, which is not allowed while
        // compiling: with T as Color, "_Alpha" fails because alpha is a float.
        member = std::get<T MaterialValues::*>(kMaterialSlots[slot].member);
    }

    // Counts from 0, so "_Alpha" has 1.
    int slot = 0;
    T MaterialValues::*member = nullptr;
};
