/*
 * Picks a festivity and applies it to the sky, the fog and the decorations. OnCreate records the
 * scene's usual look, and Start settles the season from the remote configuration and then applies
 * the saved hat. Later hat changes arrive as events and take the same path through
 * ChangeFestifity. That method sets the atmosphere itself and leaves the rest to listeners of
 * FestivityChangeEvent.
 */
#include "game/scenery/FestivityManager.h"

#include "data/save/SaveDataSystem.h"
#include "engine/core/Scene.h"
#include "engine/render/Atmosphere.h"
#include "foundation/events/GameEvents.h"
#include "game/Game.h"
#include "services/RemoteConfigManager.h"

REGISTER(FestivityManager);

void FestivityManager::OnCreate() {
    // An instance that is already set keeps its place.
    if (!instance) instance = this;
    atmosphere = Scene::FindComponent<Atmosphere>();
    if (atmosphere) {
        defaultSetup.fogColor = atmosphere->fogColor;
        if (!defaultSetup.skybox) defaultSetup.skybox = atmosphere->sky;
    }
    Tavrin::EventSystem::Register(this);
}

void FestivityManager::Start() {
    if (const RemoteConfigManager* remote = RemoteConfigManager::instance) {
        if (remote->festivityHalloween()) defaultFestivity = Festivity::Halloween;
        // Tested last, so Christmas wins if both seasons are switched on.
        if (remote->festivityChristmas()) defaultFestivity = Festivity::Christmas;
    }
    // Must be set before the call below, which would otherwise return without changing or
    // announcing anything.
    initialized = true;
    // A world shown on its own, without the game, wears no hat.
    const std::string_view headgear =
        Game::save ? std::string_view(Game::save->userSettings.playerHeadCustomizationId) : "";
    ChangeFestifity(GetFestivityForHeadgear(headgear));
}

Festivity FestivityManager::GetFestivityForHeadgear(std::string_view gameDataId) const {
    // These two hats outrank the season; any other, or none, leaves the season's festivity.
    if (gameDataId == "Item_Headgear_Reindeer") return Festivity::Christmas;
    return gameDataId == "Item_Headgear_Pumpkin" ? Festivity::Halloween : defaultFestivity;
}

void FestivityManager::OnPlayerHeadGearChanged(const PlayerHeadGearChangedEvent& event) {
    ChangeFestifity(GetFestivityForHeadgear(event.customizationId));
}

void FestivityManager::ChangeFestifity(Festivity festivity) {
    const LightSetup& wanted = ForFestivity(festivity, defaultSetup, halloweenSetup, christmasSetup);
    // For a setup that is not used this stays Default, while the event below still names the real
    // festivity so that decorations change.
    currentFestivity = wanted.isNotUsed ? Festivity::Default : festivity;
    // A hat change before Start touches only currentFestivity; Start then chooses again from the
    // save.
    if (!initialized) return;

    if (atmosphere) {
        const LightSetup& setup = wanted.isNotUsed ? defaultSetup : wanted;
        atmosphere->fogColor = setup.fogColor;
        atmosphere->sky = setup.skybox;
    }
    // Recorded before the event, so that a changer created while it is being handled already finds
    // the new festivity.
    _announcedFestivity = festivity;
    FestivityChangeEvent{.festivity = festivity}.CallEvent();
}
