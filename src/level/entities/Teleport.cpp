/*
 * Takes the hero to another world, either in a vehicle with a departure timeline or through a bare
 * trigger volume. Both check `IsHero` and `Game::canTravel`, put him in `TransitionDefault` and
 * hand over to `Game::TransitionToScene`. The vehicle also passes a sequence that waits for
 * `isStartTransitionReady`, which the timeline's cue raises, so the two are tied by that flag.
 * `isTimelinePlaying` goes up on entry and comes down in `OnReset`; in between it bars a second
 * entry and keeps `Kill` from hiding the vehicle.
 */
#include "level/entities/Teleport.h"

#include "data/GameDataUtil.h"
#include "data/stats/StatsManager.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/base/Format.h"
#include "foundation/events/LevelEvents.h"
#include "game/GameConfig.h"
#include "game/GameInfo.h"
#include "game/SceneManager.h"
#include "game/effects/FXRef.h"
#include "level/entities/EntityRules.h"
#include "metagame/events/EventMissionsManager.h"
#include "services/AnalyticsEvents.h"

REGISTER(TeleportAnimation);
REGISTER(TeleportTrigger);

using namespace EntityRules;

// Beach and Underwater share the submarine. A world without a vehicle gives `None` for both
// events, which the callers test before they report.
TeleportAnimation::Kind TeleportAnimation::KindOf(SceneId teleportToScene) {
    using enum ObjectiveEvent;
    switch (teleportToScene) {
        case SceneId::Level_Jungle: return {Teleport_Rocket, Pass_Rocket};
        case SceneId::Level_Beach:
        case SceneId::Level_Underwater: return {Teleport_Submarine, Pass_Submarine};
        case SceneId::Level_Treetops: return {Teleport_Cannon, Pass_Cannon};
        case SceneId::Level_Underground: return {Teleport_Digger, Pass_Digger};
        case SceneId::Level_Snow: return {Teleport_Airplane, Pass_Airplane};
        case SceneId::Level_Australia: return {Teleport_LavaBoat, Pass_LavaBoat};
        default: return {};
    }
}

// With the fallback values, a modifier of 1 gives 0.8 and is raised to 1, 1.5 gives 1.2, and 2
// gives 1.6 and is cut to 1.5. The departure thus never plays slower than authored.
float TeleportAnimation::PlaySpeed(float globalSpeedModifier) {
    const float multiplier = Game::config ? Game::config->teleportSpeedMultiplier : 0.8f;
    const float most = Game::config ? Game::config->teleportSpeedMax : 1.5f;
    const float speed = globalSpeedModifier * multiplier;
    return speed < 1 ? 1 : std::min(speed, most);
}

int TeleportAnimation::teleporterUsedCount() const {
    if (!Game::stats) return 0;
    const SceneId here = Game::scene ? Game::scene->currentSceneId : SceneId::None;
    switch (teleportToScene) {
        case SceneId::Level_Jungle: return Game::stats->GetStatCount(StatId::Teleport_Used_Rocket);
        case SceneId::Level_Beach:
        case SceneId::Level_Underwater:
            // Submarine trips are counted by the world they leave from: Jungle and Underwater have
            // counters of their own, and other worlds share the plain one.
            if (here == SceneId::Level_Jungle) return Game::stats->GetStatCount(StatId::Teleport_Used_Submarine_Jungle);
            if (here == SceneId::Level_Underwater) {
                return Game::stats->GetStatCount(StatId::Teleport_Used_Submarine_Underwater);
            }
            return Game::stats->GetStatCount(StatId::Teleport_Used_Submarine);
        case SceneId::Level_Treetops: return Game::stats->GetStatCount(StatId::Teleport_Used_Cannon);
        case SceneId::Level_Underground: return Game::stats->GetStatCount(StatId::Teleport_Used_Digger);
        case SceneId::Level_Snow: return Game::stats->GetStatCount(StatId::Teleport_Used_Airplane);
        case SceneId::Level_Australia: return Game::stats->GetStatCount(StatId::Teleport_Used_LavaBoat);
        default: return -1;
    }
}

void TeleportAnimation::OnReset() {
    LevelEntity::OnReset();
    if (visuals) visuals->SetActive(true);
    if (hintEnter) {
        // A blocked lava boat hides the hint whatever else holds. Otherwise it shows until this
        // kind has been used once, and again during an event mission: a count of 3 hides it, the
        // same count with a mission running shows it.
        const bool blocked = teleportToScene == SceneId::Level_Australia && Game::save &&
                             GameDataUtil::isBlockingLavaBoatTeleportToAustralia();
        const bool eventMission = Game::eventMissions && Game::eventMissions->isEventMissionActive();
        hintEnter->SetActive(!blocked && (teleporterUsedCount() <= 0 || eventMission));
    }
    // A timeline that has run is stopped and put back to its start, so that the vehicle can depart
    // again. Clearing the flag is what lets `OnPlayerEnter` accept the hero once more.
    if (isTimelinePlaying) {
        isTimelinePlaying = false;
        director->Stop();
        director->Seek(0);
    }
    if (idle) idle->Play();
    Analytics::Report<Analytics::TeleportSpawnedEvent>(Format("{0}", teleportToScene));
}

// An empty `self` ends the wait too, or a teleport destroyed before its cue would hold up the
// transition for good. `self` is the coroutine's own parameter and lives in its frame, so the
// lambda may refer to it.
Sequence TeleportAnimation::WaitForCue(Ref<TeleportAnimation> self) {
    co_await WaitUntil([&self] { return !self || self->isStartTransitionReady; });
}

void TeleportAnimation::OnPlayerEnter(PlayableCharacter& player) {
    LevelEntity::OnPlayerEnter(player);
    // One trip at a time: the one under way carries him on.
    if (!IsHero(player) || isTimelinePlaying || !Game::canTravel()) return;
    isTimelinePlaying = true;
    // Must be cleared before the director plays: a cue left over from an earlier trip would end
    // `WaitForCue` at once.
    isStartTransitionReady = false;
    if (idle) idle->Stop();
    if (hintEnter) hintEnter->SetActive(false);

    const float speed = PlaySpeed(Game::info ? Game::info->globalSpeedModifier() : 1);
    director->speed = speed;
    director->Rewind();
    director->Play();
    Log::Info("Teleport plays at speed {0:0.00}", speed);

    Game::player->ChangeState(ZabuState::TransitionDefault);
    Game::TransitionToScene(teleportToScene, levelIntroType, WaitForCue(this));
    TeleportStartEvent start;
    start.teleportToScene = teleportToScene;
    start.levelIntroType = levelIntroType;
    start.CallEvent();
    // The event of the vehicle's kind comes on top of the general one, so one trip can count
    // towards both objectives.
    if (const Kind kind = KindOf(teleportToScene); kind.use != ObjectiveEvent::None) Report(kind.use);
    Report(ObjectiveEvent::Teleport_Used);
}

void TeleportAnimation::OnPlayerPassed(PlayableCharacter& player) {
    LevelEntity::OnPlayerPassed(player);
    if (const Kind kind = KindOf(teleportToScene); kind.pass != ObjectiveEvent::None) Report(kind.pass);
}

void TeleportAnimation::Kill(PlayableCharacter* player) {
    LevelEntity::Kill(player);
    // A vehicle under way, or one hit by the hero, stays whole. A null `player` counts as someone
    // else, so the vehicle is destroyed; `OnReset` shows its visuals again.
    if (isTimelinePlaying || (player && IsHero(*player))) return;
    if (visuals) visuals->SetActive(false);
    fxDestroy->Play();
}

void TeleportTrigger::OnPlayerEnter(PlayableCharacter& player) {
    LevelEntity::OnPlayerEnter(player);
    if (!IsHero(player) || !Game::canTravel()) return;
    Game::player->ChangeState(ZabuState::TransitionDefault);
    // There is no timeline here, hence no cue to wait for.
    Game::TransitionToScene(teleportToScene, transitionType);
}
