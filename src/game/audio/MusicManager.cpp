/*
 * Turns game events into track changes: scene activation, the level intro, a revival, a restart,
 * mounting and dismounting all lead to Play. A scene is looked up in the authored `music` list for
 * its track id, the id may be swapped for a seasonal or mode track, and MusicPlayer is called only
 * if the result differs from `_currentTrack`. Handlers can therefore ask for a track without
 * checking what is playing.
 */
#include "game/audio/MusicManager.h"

#include "characters/hero/PlayerZabu.h"
#include "data/perks/PerksManager.h"
#include "data/save/SaveDataSystem.h"
#include "game/Game.h"
#include "game/SceneManager.h"
#include "services/RemoteConfigManager.h"
#include "ui/framework/UI.h"

class PlayerKangaroo;
class UIShop3D;
class UIShopNew2;

REGISTER(MusicManager);

namespace {

constexpr float kDefaultCrossFadeDurationInSeconds = 0.1f;
constexpr float kEarliestRandomStart = 0.1f;
constexpr float kLatestRandomStart = 0.9f;

// Either sign is enough. Without a remote config instance its flag counts as off, and the headgear
// decides alone.
bool WantsChristmasMenu() {
    const RemoteConfigManager* remote = RemoteConfigManager::instance;
    return (remote && remote->festivityChristmas()) ||
           Game::save->userSettings.playerHeadCustomizationId == "Item_Headgear_Reindeer";
}

MusicManager::TrackId TrackInPlaceOf(MusicManager::TrackId trackId) {
    using enum MusicManager::TrackId;
    if (trackId == Menu && WantsChristmasMenu()) return MenuXmas;
    // Relies on the order of the enum: the world tracks start at Track_Jungle = 100, so Menu, Shop
    // and the pet rides, which lie below it, keep their own music in champion mode.
    if (trackId >= Track_Jungle && Game::isGameModeChampion()) return ChampionMode;
    return trackId;
}

float TimePastIntro(const MusicTrack& track) {
    if (track.introLength > 0) return track.introLength;
    // A track of length 120 with no intro starts somewhere from 12 to 108, clear of both its ends.
    return Random::looks.Range(kEarliestRandomStart, kLatestRandomStart) * track.length;
}

}  // namespace

void MusicManager::Initialize() {
    Game::Register(this);
    Tavrin::EventSystem::Register(this);
}

void MusicManager::Play(SceneId sceneId, bool skipIntro) {
    // The perk is tried second, so that only a request for the jungle can use it.
    if (sceneId == SceneId::Level_Jungle && Game::perks->TryUsePerk(PerkId::CLASSIC_MUSIC)) {
        return Play(TrackId::Classic, skipIntro);
    }
    const auto entry = std::ranges::find(music, sceneId, &MusicInfo::sceneId);
    if (entry != music.end()) Play(entry->trackId, skipIntro);
}

void MusicManager::Play(TrackId trackId, bool skipIntro) {
    const auto entry = std::ranges::find(music, TrackInPlaceOf(trackId), &MusicInfo::trackId);
    // Compares the id after the swap, so asking for Menu while MenuXmas plays does not start it
    // again. A track that is not in the list leaves the old one playing.
    if (entry == music.end() || entry->trackId == _currentTrack) return;
    _currentTrack = entry->trackId;
    MusicPlayer::Play(entry->audio, kDefaultCrossFadeDurationInSeconds, skipIntro ? TimePastIntro(entry->audio) : 0);
}

void MusicManager::Stop(float fadeLengthSeconds) {
    MusicPlayer::Stop(fadeLengthSeconds);
}

void MusicManager::OnSceneActivated(const SceneActivatedEvent& event) {
    // OnGameRestarted chooses the music of a restart, so a scene activated meanwhile must not put
    // its own track on.
    if (Game::isRestarting) return;
    const bool isJungle = event.sceneId == SceneId::Level_Jungle;
    if (isJungle && event.previousSceneId == SceneId::None) {
        Play(TrackId::Menu);
    } else {
        Play(event.sceneId, isJungle);
    }
}

void MusicManager::OnLevelIntroStartMusic(const LevelIntroStartMusicEvent&) {
    Play(Game::scene->currentSceneId);
}

void MusicManager::OnPlayerRevived(const PlayerRevivedEvent&) {
    Play(Game::scene->currentSceneId);
}

void MusicManager::OnGameRestarted(const GameRestartEvent&) {
    // The shop is its front screen or the page of items behind it.
    bool inShop = false;
    // Pointer types are used because typeid of the classes themselves would need their full
    // definitions, not just the forward declarations above.
    for (const std::type_info* screen : {&typeid(UIShop3D*), &typeid(UIShopNew2*)}) {
        const UIPanel* shop = UI::TryGetPanel(*screen);
        inShop = inShop || (shop && UI::menu && UI::menu->IsPanelInStack(shop));
    }
    Play(inShop ? TrackId::Shop : TrackId::Menu);
}

void MusicManager::OnPlayerAction(const PlayerZabuActionEvent& event) {
    if (event.action == PlayerZabuAction::Dismount) {
        const SceneId world = Game::scene->currentSceneId;
        Play(world, world == SceneId::Level_Jungle || world == SceneId::Level_Australia);
    } else if (event.action == PlayerZabuAction::Mount) {
        const PlayableCharacter* mount = event.player->attachedToPlayer;
        // Anything but a pet leaves the world's track on, and the Play at the later dismount then
        // finds nothing to change.
        if (!mount || !mount->isPet()) return;
        Play(mount->typeName() == TypeName<PlayerKangaroo>() ? TrackId::PetRide_Kangaroo : TrackId::PetRide);
    }
}
