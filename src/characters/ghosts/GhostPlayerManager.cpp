/*
 * Places ghost runners during a run, takes them back when they are out of view, and pays the hero
 * for passing them. Whether ghosts appear is decided when a run starts. Placed segments count down
 * to the next runner, which Update then puts into the world in a later frame; a dead hero gets
 * runners on a timer instead. Runners and the three kinds of pet live in separate pools, and Place
 * prepares a ghost from any of them.
 */
#include "characters/ghosts/GhostPlayerManager.h"

#include "characters/hero/PlayerZabu.h"
#include "data/objectives/ObjectivesManager.h"
#include "data/save/SaveDataSystem.h"
#include "engine/base/Random.h"
#include "engine/physics/Physics.h"
#include "game/Game.h"
#include "game/GameInfo.h"
#include "game/SceneManager.h"
#include "game/audio/AudioHelper.h"
#include "level/generation/LevelSegment.h"
#include "level/generation/LevelSegmentController.h"
#include "metagame/missions/MissionsManager.h"
#include "platform/Network.h"
#include "platform/Platform.h"
#include "ui/framework/UI.h"
#include "ui/hud/UIPickupOverlay.h"
#include "ui/menus/UIActivePlayers.h"

REGISTER(GhostPlayerManager);

namespace {

/// The runner after a death comes this many seconds later, and from this high at the view's left edge.
constexpr float kGhostGameOverDelayMin = 1, kGhostGameOverDelayMax = 5;
constexpr float kGhostGameOverHeightLow = 4, kGhostGameOverHeightHigh = 8;
/// Where a runner is placed on its segment, by world.
constexpr Vec3 kGhostTreeTopsOffset{8, 15, 0};
constexpr Vec3 kGhostUnderwaterOffset{8, 10, 0};
constexpr Vec3 kGhostFrontOffset{8, 0.1f, 0};
constexpr float kGhostTopChance = 0.2f, kGhostTopHeight = 22, kGhostTopAhead = 15, kGhostTopAheadPerSpeed = 10;
constexpr float kGhostBehindChance = 0.35f, kGhostBehindHeightLow = 8, kGhostBehindHeightHigh = 12;
/// The view's left edge must be this far ahead of the chaser for a runner to dash in from behind.
constexpr float kGhostBehindClearOfChaser = 8;
/// A runner ahead of the view is shielded for this long, again each frame.
constexpr float kGhostAheadShieldSeconds = 0.5f;

// Half the view's width left of its centre: centre 100 and extent 18 give 82. The level must
// exist, which Update checks before any caller gets here.
float ViewLeftEdgeForGhosts() {
    const Bounds& view = Game::level->view();
    return view.center.x - view.extents.x;
}

}  // namespace

void GhostPlayerManager::Initialize() {
    Game::Register(this);
    Game::ghostPlayerManager = this;
    Tavrin::EventSystem::Register(this);
}

// OnGameStartRun keeps the answer for the run, so a setting changed during it does not count here
// until the next start. In adventure mode a mission about passing ghosts brings them even with the
// setting off.
bool GhostPlayerManager::ShouldSpawnGhosts() const {
    const UserSettings* settings = Game::save ? &Game::save->userSettings : nullptr;
    switch (Game::activeGameMode) {
        case GameMode::Champion: return settings && settings->ghostPlayersActiveDuringChampionMode;
        case GameMode::Adventure:
            if (settings && settings->ghostPlayersActiveDuringAdventureMode) return true;
            return Game::missions &&
                   Game::missions->HasActiveMissionWithObjectiveEvent(ObjectiveEvent::Pass_GhostPlayer);
        default: return false;
    }
}

bool GhostPlayerManager::ShouldSpawn(SpawnLocation location, float chance) const {
    // If this is the only location allowed, the chance is ignored. With Top alone a jungle runner
    // always passes this test; with Top and Front together it passes about one time in five.
    const bool allowed = spawnLocation == location || (HasAll(spawnLocation, location) && Random::Value() < chance);
    return allowed && isInternetAvailable() && isPlayerCountAvailable();
}

bool GhostPlayerManager::isInternetAvailable() {
    return Platform::network().reachability() != NetworkService::Reachability::NotReachable;
}

bool GhostPlayerManager::isPlayerCountAvailable() {
    return UIActivePlayers::isPlayerCountAvailable;
}

void GhostPlayerManager::PayIfOvertaken(PlayableCharacter& ghost) {
    // Ghosts ask this every step, so it relies on CheckPlayerPassed to tell the moment of passing
    // from the steps around it.
    if (!ghost.isNotDeadOrJustDied() || !ghost.CheckPlayerPassed()) return;
    if (Game::objectives) Game::objectives->Progress(ObjectiveEvent::Pass_GhostPlayer);
    if (Game::isGameModeChampion()) {
        if (Game::info) Game::info->AddKudosStarsCollected(1);
        if (UI::pickupOverlay_kudos) UI::pickupOverlay_kudos->AddPickup(ghost.positionCenter(), 1);
        if (Game::audio) Game::audio->Play_2D("Kudos_Destroy_Obstacle");
    } else {
        ghost.AddPickup(1, ghost.positionCenter(), true);
    }
    if (Game::audio) Game::audio->Play_2D("Zabu_Ghost_Overtake");
}

PlayerZabuGhost* GhostPlayerManager::CreateGhost() {
    const bool underwater = Game::scene && Game::scene->isUnderwater();
    PlayerZabuGhost* ghost = runnerTemplate.Instantiate();
    if (!ghost) return nullptr;
    // The tuning follows the scene that is current when the runner is made, not when it is later
    // taken from the pool.
    ghost->Setup(underwater ? configUnderwater.get() : configDefault.get());
    return ghost;
}

template <class T>
T* GhostPlayerManager::Place(GhostPool<T>& pool, Vec3 position) {
    T* ghost = pool.Get();
    if (!ghost) return nullptr;
    // A pooled ghost may have been used before, so it is initialized each time, before its speed
    // and position are set.
    ghost->Initialize();
    const float runSpeed = Game::info ? Game::info->globalSpeedModifier() : 1;
    // The run's speed is scaled by a random factor: 1.2 with a draw of 1.1 gives 1.32.
    const float speed = runSpeed * Random::Range(randomSpeedModifier.x, randomSpeedModifier.y);
    if constexpr (std::is_same_v<T, PlayerZabuGhost>) {
        ghost->speedModifier = speed;
    } else {
        ghost->globalSpeedModifier = speed;
    }
    ghost->controller().Teleport(position);
    // Makes the physics take in the teleport now, so that the contact checks that follow for pets
    // look around the new place and not the old one.
    Physics::Sync();
    return ghost;
}

PlayerZabuGhost* GhostPlayerManager::AddGhost(Vec3 position) {
    PlayerZabuGhost* ghost = Place(ghostZabus, position);
    if (!ghost) return nullptr;
    // The state is set before the event goes out, so listeners receive a runner that is already
    // placed and moving. The one event object is reused, so its ghost changes with the next spawn.
    ghost->ForceState(ghost->DefaultState());
    ghostSpawnedEvent.ghostPlayer = ghost;
    ghostSpawnedEvent.CallEvent();
    return ghost;
}

PlayerToucanGhost* GhostPlayerManager::AddToucanGhost(Vec3 position) {
    PlayerToucanGhost* toucan = Place(ghostToucans, position);
    if (!toucan) return nullptr;
    // Needs the position that Place has just set and synced, so it cannot move ahead of it; the
    // flying state follows only afterwards.
    toucan->TouchWhatIsHere();
    toucan->ForceState(ToucanState::Fly);
    return toucan;
}

PlayerBoarGhost* GhostPlayerManager::AddBoarGhost(Vec3 position) {
    PlayerBoarGhost* boar = Place(ghostBoars, position);
    if (!boar) return nullptr;
    boar->TouchWhatIsHere();
    boar->ForceState(BoarState::Run);
    return boar;
}

PlayerTurtleGhost* GhostPlayerManager::AddTurtleGhost(Vec3 position) {
    PlayerTurtleGhost* turtle = Place(ghostTurtles, position);
    if (!turtle) return nullptr;
    turtle->TouchWhatIsHere();
    turtle->ForceState(TurtleState::Swim);
    return turtle;
}

void GhostPlayerManager::RemoveGhost(int index) {
    const int count = static_cast<int>(ghostZabus.active.size());
    if (count == 0) return;
    // Wraps any index into the list, negative ones too: with three runners, -1 removes the last
    // and 4 the one at index 1.
    ghostZabus.Release(ghostZabus.active[((index % count) + count) % count]);
}

void GhostPlayerManager::ReleaseGhosts() {
    ghostZabus.ReleaseAll();
    ghostToucans.ReleaseAll();
    ghostBoars.ReleaseAll();
    ghostTurtles.ReleaseAll();
}

void GhostPlayerManager::ClearGhosts() {
    ghostZabus.Clear();
    ghostToucans.Clear();
    ghostBoars.Clear();
    ghostTurtles.Clear();
    // Below zero means that no countdown is set: the next segment that counts draws one and places
    // nothing.
    newSegmentSpawnCountDown = -1;
}

void GhostPlayerManager::DissolveGhosts() {
    for (PlayerZabuGhost* ghost : ghostZabus.active) ghost->Dissolve();
    for (PlayerToucanGhost* toucan : ghostToucans.active) toucan->Dissolve();
    for (PlayerBoarGhost* boar : ghostBoars.active) boar->Dissolve();
    for (PlayerTurtleGhost* turtle : ghostTurtles.active) turtle->Dissolve();
}

void GhostPlayerManager::OnGameStartRun(const GameStartRunEvent&) {
    // Decided afresh before the ghosts of the last run go back to their pools.
    shouldSpawnGhosts = ShouldSpawnGhosts();
    ReleaseGhosts();
}

void GhostPlayerManager::OnPlacedLevelSegment(const LevelPlacedSegmentEvent& event) {
    if (!shouldSpawnGhosts || spawnType != SpawnType::NewSegment || !Game::info || !Game::info->isRunActive) return;
    // While a runner is active the countdown stands still, so the wait for the next one starts
    // only after it is gone.
    if (!ghostZabus.active.empty() || !event.levelSegment) return;
    // Segments that carry any condition flag are passed over and do not count.
    if (event.levelSegment->conditions.flags != LevelSegmentCondition::Flag::None) return;
    const int countDown = newSegmentSpawnCountDown;
    // A countdown of 2 goes to 1 and then 0 on the next two segments, and the third is remembered
    // for a runner. That same call then draws the next countdown. The frame is kept so that
    // PlaceOnSegment can wait for a later one.
    if (countDown == 0) lastPlacedLevelSegment = {event.levelSegment, Time::frameCount()};
    if (countDown >= 0) {
        newSegmentSpawnCountDown = countDown - 1;
        if (countDown > 0) return;
    }
    newSegmentSpawnCountDown = Random::Range(newSegmentSpawnRate.first, newSegmentSpawnRate.second + 1);
}

void GhostPlayerManager::OnPlayerZabuAction(const PlayerZabuActionEvent& event) {
    // Overrides whatever countdown is running with a short one, so a runner follows soon after a
    // dismount.
    if (event.action == PlayerZabuAction::Dismount) newSegmentSpawnCountDown = Random::Range(1, 3);
}

void GhostPlayerManager::Update() {
    if (!Game::level || !Game::player) return;
    const bool loading = Game::scene && Game::scene->isLoading();
    if (shouldSpawnGhosts && Game::info && Game::info->isRunActive && !loading) {
        PlaceForDeadHero();
        PlaceOnSegment();
    }
    // Outside the check for a running game, so ghosts are still cleared away after the run ends.
    // Pets go before runners, because taking a pet back also releases its rider or lets it go.
    RemovePetsOutOfView();
    RemoveGhostsOutOfView();
    ShieldGhostsAheadOfView();
}

template <class T>
void GhostPlayerManager::RemoveOutOfView(GhostPool<T>& pets) {
    // Counts down, so that taking an entry out does not make the loop skip the one after it.
    for (int i = static_cast<int>(pets.active.size()) - 1; i >= 0; --i) {
        T* pet = pets.active[i];
        if (pet->isInView()) continue;
        // A turtle's rider would be thrown off into open water: it goes back with its turtle. Any other rider is
        // thrown off and taken back once it too is out of view.
        if constexpr (std::is_same_v<T, PlayerTurtleGhost>) {
            auto* rider = dynamic_cast<PlayerZabuGhost*>(pet->attachedPlayer.get());
            // A rider that is already inactive is not released a second time.
            if (rider && rider->object().activeSelf()) ghostZabus.Release(rider);
        }
        // Comes before the release so that the pet lets go of its rider and does not return to the
        // pool with one attached.
        pet->Kill(CollisionFlag::None, nullptr, nullptr);
        pets.Release(pet);
    }
}

void GhostPlayerManager::RemovePetsOutOfView() {
    RemoveOutOfView(ghostToucans);
    RemoveOutOfView(ghostBoars);
    RemoveOutOfView(ghostTurtles);
}

void GhostPlayerManager::PlaceForDeadHero() {
    if (!ghostZabus.active.empty() || !Game::player->isDead()) return;
    // Zero means that no wait is set. Dying at 100 s with a draw of 3 sets 103, and the first
    // frame after that clears the timer and tries to place a runner. If the try is refused, or
    // once that runner is gone, a new wait begins while the hero stays dead.
    if (timeRandomSpawn <= 0) {
        timeRandomSpawn = Time::time() + Random::Range(kGhostGameOverDelayMin, kGhostGameOverDelayMax);
    } else if (timeRandomSpawn < Time::time()) {
        timeRandomSpawn = 0;
        if (ShouldSpawn(SpawnLocation::GameOver, 1)) {
            AddGhost({ViewLeftEdgeForGhosts(),
                      Random::Value() < 0.5f ? kGhostGameOverHeightLow : kGhostGameOverHeightHigh, 0});
        }
    }
}

void GhostPlayerManager::PlaceOnSegment() {
    LevelSegment* segment = lastPlacedLevelSegment.first;
    // Waits for a frame after the one in which the segment was placed.
    if (!segment || lastPlacedLevelSegment.second >= Time::frameCount()) return;
    // Cleared before anything is tried, so each remembered segment gives one attempt at most,
    // whether or not a runner comes of it.
    lastPlacedLevelSegment = {nullptr, 0};
    const Vec3 at = segment->position();
    const SceneId scene = Game::scene ? Game::scene->currentSceneId : SceneId::None;
    SpawnLocation location = SpawnLocation::Front;
    Vec3 offset = kGhostFrontOffset;
    if (scene == SceneId::Level_Treetops) {
        location = SpawnLocation::TreeTops;
        offset = kGhostTreeTopsOffset;
    } else if (scene == SceneId::Level_Underwater) {
        location = SpawnLocation::Underwater;
        offset = kGhostUnderwaterOffset;
    } else {
        const float heroX = Game::player->position().x;
        const float runSpeed = Game::info->globalSpeedModifier();
        if (scene == SceneId::Level_Jungle && ShouldSpawn(SpawnLocation::Top, kGhostTopChance)) {
            // Placed relative to the hero, not the segment, and farther ahead at higher speed:
            // from x 100 at speed 1.2 it is 100 + 15 + 12 = 127.
            AddGhost({heroX + kGhostTopAhead + kGhostTopAheadPerSpeed * runSpeed, kGhostTopHeight, 0});
            return;
        }
        const float left = ViewLeftEdgeForGhosts();
        // If the draw fails or the chaser is too close, the runner falls through to the front
        // placement. With the view's edge at 50, a chaser at 41 leaves room and one at 42 does
        // not.
        if (ShouldSpawn(SpawnLocation::Behind, kGhostBehindChance) && Game::movingHazard &&
            left > Game::movingHazard->position().x + kGhostBehindClearOfChaser) {
            if (PlayerZabuGhost* ghost =
                    AddGhost({left, Random::Value() < 0.5f ? kGhostBehindHeightLow : kGhostBehindHeightHigh, 0})) {
                // It starts at the view's edge, behind a hero who is already running, so it takes
                // on his forward speed before it dashes.
                ghost->runController->SetVelocityForward(Game::player->velocity().x);
                ghost->Dash();
            }
            return;
        }
    }
    // The chance of 1 leaves only the allowed locations, the network and the player count to
    // refuse it. On treetops a segment at (200, 0, 0) puts the runner at (208, 15, 0).
    if (ShouldSpawn(location, 1)) AddGhost(at + offset);
}

void GhostPlayerManager::RemoveGhostsOutOfView() {
    if (ghostZabus.active.empty()) return;
    const float heroX = Game::player->position().x;
    for (int i = static_cast<int>(ghostZabus.active.size()) - 1; i >= 0; --i) {
        const PlayerZabuGhost* ghost = ghostZabus.active[i];
        // A runner ahead of the hero is kept even out of view, since it may have been placed there
        // for him to catch up with. One in transition gets no such grace.
        const bool leftBehind = ghost->position().x < heroX || ghost->isTransitioning();
        // A rider is left to its pet's own removal, and a runner exactly at the origin is skipped.
        if (!ghost->isRidingPet() && leftBehind && ghost->position() != Vec3() && !ghost->isInView()) RemoveGhost(i);
    }
}

void GhostPlayerManager::ShieldGhostsAheadOfView() {
    const PlayerZabu& hero = *Game::player;
    for (int i = static_cast<int>(ghostZabus.active.size()) - 1; i >= 0; --i) {
        PlayerZabuGhost* ghost = ghostZabus.active[i];
        const Vec3 at = ghost->position();
        if (ghost->isDead() || hero.isDead() || at.y <= 0 || at.x <= hero.position().x || at == Vec3()) continue;
        // Renewed each frame while the runner is ahead and out of view, so the shield lasts up to
        // half a second after it comes into view and then runs out by itself.
        if (!Game::level->IsInView(at)) ghost->SetInvulnerable(true, kGhostAheadShieldSeconds, false);
    }
}
