/*
 * Lets lights, materials and objects follow the festivity. The three changers first record what
 * they need of their usual look, then register for FestivityChangeEvent, and finally apply a
 * festivity that was announced before they existed. The event and the catch-up run through the
 * same handler, so both have the same result. The pumpkin takes no part in this and only flickers.
 */
#include "game/scenery/FestivityChangers.h"

#include "engine/render/Atmosphere.h"
#include "engine/render/MeshRenderer.h"
#include "game/scenery/FestivityManager.h"

REGISTER(Festivity_LightChanger);
REGISTER(Festivity_MaterialChanger);
REGISTER(Festivity_ObjectChanger);
REGISTER(Festivity_Pumpkin);

namespace {

/// What a changer made after the festivity was announced, as the decorations of a segment built during a run are,
/// has missed.
std::optional<FestivityChangeEvent> AnnouncedSoFar() {
    const FestivityManager* manager = FestivityManager::instance.get();
    const std::optional<Festivity> festivity = manager ? manager->announcedFestivity() : std::nullopt;
    // Before the manager has started there is nothing to catch up on; the changers then wait for
    // the event.
    if (!festivity) return std::nullopt;
    return FestivityChangeEvent{.festivity = *festivity};
}

}  // namespace

void Festivity_LightChanger::OnCreate() {
    // Must come before the handler can run, since that overwrites the light's colour and
    // intensity.
    if (_light) defaultSetup = {_light->color, _light->intensity};
    Tavrin::EventSystem::Register(this);
    if (const auto missed = AnnouncedSoFar()) OnFestivityChangeEvent(*missed);
}

void Festivity_LightChanger::OnFestivityChangeEvent(const FestivityChangeEvent& event) {
    if (!_light) return;
    const LightSetup& setup = ForFestivity(event.festivity, defaultSetup, halloweenSetup, christmasSetup);
    _light->color = setup.color;
    _light->intensity = setup.intensity;
}

void Festivity_MaterialChanger::OnCreate() {
    // Only the first renderer's material is remembered, and all of the renderers receive it
    // whenever the usual look returns.
    if (!meshRenderers.empty() && meshRenderers[0]) defaultMaterial = meshRenderers[0]->sharedMaterial(materialID);
    Tavrin::EventSystem::Register(this);
    if (const auto missed = AnnouncedSoFar()) OnFestivityChangeEvent(*missed);
}

void Festivity_MaterialChanger::OnFestivityChangeEvent(const FestivityChangeEvent& event) {
    const Asset<Material>& festive =
        ForFestivity(event.festivity, defaultMaterial, halloweenMaterial, christmasMaterial);
    for (MeshRenderer* renderer : meshRenderers) {
        // A festivity without a material of its own falls back to the usual one, which also undoes
        // an earlier festivity.
        if (renderer) renderer->SetMaterial(materialID, festive ? festive : defaultMaterial);
    }
}

void Festivity_ObjectChanger::OnCreate() {
    Tavrin::EventSystem::Register(this);
    if (const auto missed = AnnouncedSoFar()) OnFestivityChangeEvent(*missed);
}

void Festivity_ObjectChanger::OnFestivityChangeEvent(const FestivityChangeEvent& event) {
    // Null if this festivity has no decoration, and then the others are hidden as well, the usual
    // one included.
    const Object* currentActive = ForFestivity(event.festivity, _default, halloween, christmas);
    for (Object* decoration : {_default, halloween, christmas}) {
        // An object named for two festivities is shown in both, because objects are compared
        // rather than slots.
        if (decoration) decoration->SetActive(decoration == currentActive);
    }
}

void Festivity_Pumpkin::OnCreate() {
    // A random pace keeps neighbouring pumpkins from flickering in step.
    speed = Random::looks.Range(2.0f, 4.0f);
}

void Festivity_Pumpkin::Update() {
    const float phase = Time::time() * speed;
    // Moves along a slanted line through the noise. With the default range, a noise of 0.25 gives
    // a glow of 1.
    const float emission = LerpUnclamped(intensity.x, intensity.y, Noise(phase, phase * 0.3f));
    renderer->SetColor("_EmissionColor", kWhite * emission);
}
