/*
 * Lets the reef's props react as characters reach them, while each OnReset puts its prop back for
 * a new run after calling LevelEntity's own. The current hands a swimming runner over to a boost
 * state on entry and retunes that same state on exit, so the two handlers depend on each other.
 * The rock runs on the hero's position in fixed steps and breaks through Kill. The chest and the
 * turtle paths first sort out who has come in, since ghosts use the same callbacks as the player.
 */
#include "worlds/underwater/UnderwaterProps.h"

#include <cmath>

#include "characters/ghosts/PlayerTurtleGhost.h"
#include "characters/ghosts/PlayerZabuGhost.h"
#include "characters/hero/states/SwimStates.h"
#include "characters/pets/PlayerTurtle.h"
#include "engine/animation/Animator.h"
#include "engine/base/Random.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/spline/SplineFollower.h"
#include "engine/render/Renderer.h"
#include "game/GameInfo.h"
#include "game/effects/FXRef.h"
#include "level/entities/EntityRules.h"

REGISTER(Underwater_Boost);
REGISTER(Underwater_FallingObstacle);
REGISTER(Underwater_Seaweed);
REGISTER(Underwater_TreasureChest);
REGISTER(Underwater_TurtlePath);

using namespace EntityRules;

namespace {

/// Inside a current its boost lasts at most this long; leaving it, the boost fades along its curve.
constexpr float kReefBoostInside = 10;
/// A falling rock turns this many degrees a second.
constexpr float kReefRockSpin = 15;

// Gives null unless the runner is swimming, so a caller must test the result. With `change` the
// runner enters the boost state; without it the state is only looked up, for retuning.
PlayerZabuState_SwimBoost* ReefBoostState(ZabuRunner& runner, bool change) {
    if (!runner.isSwimming()) return nullptr;
    return change ? runner.ChangeState<PlayerZabuState_SwimBoost>(ZabuState::SwimBoost)
                  : runner.GetState<PlayerZabuState_SwimBoost>(ZabuState::SwimBoost);
}

}  // namespace

void Underwater_Boost::OnReset() {
    LevelEntity::OnReset();
    touched = false;
    if (reward) reward->SetActive(false);
}

void Underwater_Boost::OnPlayerEnter(PlayableCharacter& player) {
    touched = true;
    const auto carry = [this](ZabuRunner& runner) {
        PlayerZabuState_SwimBoost* boost = ReefBoostState(runner, true);
        if (!boost) return false;
        boost->targetHeight = position().y;
        // The curve stays empty while the runner is inside; OnPlayerExit puts in the configured
        // one.
        boost->curve = {};
        boost->moveSpeedMultipier = config->moveSpeedMultiplier;
        boost->duration = kReefBoostInside;
        return true;
    };
    if (IsHero(player)) {
        if (player.isTransitioning()) return;
        interactedWithPlayer = true;
        carry(*Game::player);
        ShowReward();
        Report(ObjectiveEvent::Hit_WaterCurrent);
    } else if (auto* ghost = dynamic_cast<PlayerZabuGhost*>(&player); ghost && IsGhostRunner(player)) {
        // A ghost is carried like the hero, but shows no reward and reports nothing.
        carry(*ghost);
    } else if (player.isControlling()) {
        // Another character under the player's control uncovers the reward without being boosted.
        interactedWithPlayer = true;
        ShowReward();
    }
}

void Underwater_Boost::OnPlayerExit(PlayableCharacter& player) {
    ZabuRunner* runner = IsHero(player)          ? static_cast<ZabuRunner*>(Game::player.get())
                         : IsGhostRunner(player) ? dynamic_cast<PlayerZabuGhost*>(&player)
                                                 : nullptr;
    // The runner may have gone into another state inside the current, and then there is no boost
    // left to fade.
    if (!runner || runner->CurrentState() != ZabuState::SwimBoost) return;
    PlayerZabuState_SwimBoost* boost = ReefBoostState(*runner, false);
    if (!boost) return;
    boost->targetHeight = position().y;
    boost->moveSpeedMultipier = config->moveSpeedMultiplier;
    const float speed = runner->globalSpeedModifier();
    // A faster run shortens the fade: 2 seconds at a modifier of 1.25 become 1.6. A modifier of 0
    // or less counts as 1, which keeps the division valid.
    boost->duration = config->duration / (speed > 0 ? speed : 1);
    boost->curve = config->curve;
    // The fade has to count from the exit. Without this, the seconds spent inside would already be
    // taken off the new duration.
    boost->ResetTimeInState();
}

void Underwater_Boost::OnPlayerPassed(PlayableCharacter& player) {
    LevelEntity::OnPlayerPassed(player);
    if (!touched) Report(ObjectiveEvent::Pass_WaterCurrent);
}

void Underwater_Boost::ShowReward() {
    if (!reward) return;
    reward->SetActive(true);
    for (Object* child : reward->children()) {
        if (LevelEntity* pickup = LevelEntity::Of(*child)) pickup->OnReset();
    }
}

void Underwater_FallingObstacle::OnReset() {
    LevelEntity::OnReset();
    _isDestroyed = false;
    for (Object* part : hideOnDestroy) {
        if (part) part->SetActive(true);
    }
    SetLocalPosition(initialLocalPosition);
    SetLocalRotation(Random::Rotation());
    const Quat toward = Random::Rotation();
    const float angle = Angle(Quat(1, 0, 0, 0), toward);
    // The turn for one step is cut from a random rotation: the share step / angle of the way there
    // is exactly `step` degrees. With steps of 0.02 s that is 0.3 degrees, or 1/300 of a 90 degree
    // turn. The cap of 1 stops it going past a target nearer than one step, and an angle of 0
    // never reaches the division.
    const float step = kReefRockSpin * Time::kFixedStep;
    randomRotation = angle <= 0 ? toward : Slerp(Quat(1, 0, 0, 0), toward, std::min(1.0f, step / angle));
}

void Underwater_FallingObstacle::FixedUpdate() {
    const PlayerZabu* hero = Game::player.get();
    // With the rock at x = 50 and a distance of 2, it sinks while the hero is beyond x = 48, and
    // goes on sinking after he has passed.
    if (hero && hero->position().x > position().x - fallStartDistance) {
        const Vec3 fallen = position() - Vec3(0, fallSpeed * Time::kFixedStep, 0);
        const Quat turned = rotation() * randomRotation;
        if (body) {
            body->MovePosition(fallen);
            body->MoveRotation(turned);
        }
        // The object is moved along with its body, so the floor test below reads this step's
        // height.
        SetPosition(fallen);
        SetRotation(turned);
    }
    // Height 0 is the sea floor. No player broke the rock here, so Kill gets null and reports no
    // objective.
    if (!_isDestroyed && position().y <= 0) Kill(nullptr);
}

void Underwater_FallingObstacle::Kill(PlayableCharacter* player) {
    // A second call would report the objectives and play the effect again. OnReset clears the
    // flag.
    if (_isDestroyed) return;
    LevelEntity::Kill(player);
    _isDestroyed = true;
    if (player) {
        Report(ObjectiveEvent::Destroy_Obstacle);
        Report(ObjectiveEvent::Destroy_ObstacleOrCrateOrBarrel);
    }
    for (Object* part : hideOnDestroy) {
        if (part) part->SetActive(false);
    }
    if (fxDestroy) fxDestroy->Play();
}

void Underwater_Seaweed::OnReset() {
    LevelEntity::OnReset();
    // The offset comes from the place, not from chance, so a weed keeps its own from run to run: x
    // = 10 gives 2.5, which wraps to 0.5. It repeats every 8 units.
    if (renderer) renderer->SetFloat("_TimeOffset", std::fmod(position().x * 0.25f, 2.0f));
    Vec3 scale = localScale();
    // Taking the absolute value first makes the facing a fresh draw, whichever way the last reset
    // left it.
    scale.x = Random::Range(0, 100) > 50 ? -std::abs(scale.x) : std::abs(scale.x);
    SetLocalScale(scale);
}

void Underwater_TreasureChest::OnReset() {
    LevelEntity::OnReset();
    if (animator) animator->SetTrigger("Reset");
    if (FX_Triggered) FX_Triggered->Stop(true, ParticleStop::StopEmittingAndClear);
}

void Underwater_TreasureChest::OnPlayerEnter(PlayableCharacter& player) {
    // A ghost's pet is no more the player's than the ghost himself.
    if (player.isDead() || player.isTransitioning() || player.isGhost()) return;
    if (animator) animator->SetTrigger("Triggered");
    // An ordinary chest pays 20 bananas and one with a unique reward pays 100. Only the ordinary
    // one also counts as a bonus pickup.
    const int bananas = uniqueMissionReward == UniqueMissionReward::None ? 20 : 100;
    player.AddPickup(bananas, position(), true);
    switch (uniqueMissionReward) {
        case UniqueMissionReward::None:
            Report(ObjectiveEvent::Pickup_TreasureChest);
            Report(ObjectiveEvent::Pickup_Bonus);
            break;
        case UniqueMissionReward::NorthPoleTicket: Report(ObjectiveEvent::Pickup_UniqueTreasureChest); break;
        case UniqueMissionReward::TreasureMap: Report(ObjectiveEvent::Pickup_TreasureMapChest); break;
    }
    if (FX_Triggered) FX_Triggered->Play();
}

void Underwater_TurtlePath::OnReset() {
    LevelEntity::OnReset();
    for (SplineFollower* path : splines) {
        if (path) path->object().SetActive(false);
    }
}

void Underwater_TurtlePath::OnPlayerEnter(PlayableCharacter& player) {
    // Generic because the ridden turtle and the ghost's turtle are separate types that answer the
    // same calls. A turtle already on a path is left there, as a second one would pull it off the
    // first.
    const auto take = [this](auto& turtle) {
        if (splines.empty() || turtle.isFollowingPath() || turtle.isTransitioning() || turtle.isDead()) return;
        const int index = GetRandomIndex(static_cast<int>(splines.size()), lastPathIndex);
        lastPathIndex = index;
        SplineFollower* path = splines[index];
        if (!path) return;
        path->object().SetActive(true);
        turtle.FollowPath(*path);
    };
    // typeid matches the exact class, so a class derived from either turtle would not be taken.
    if (typeid(player) == typeid(PlayerTurtle)) {
        take(static_cast<PlayerTurtle&>(player));
    } else if (typeid(player) == typeid(PlayerTurtleGhost)) {
        take(static_cast<PlayerTurtleGhost&>(player));
    }
}

// A `max` below 2 gives 0 even when there is nothing to pick, so the caller rules out an empty
// list first. The limit on draws keeps the loop finite at the price of a rare repeat: with two
// paths, all eleven draws hit the excluded one once in 2048 times. An `exclude` of -1 matches no
// draw.
int Underwater_TurtlePath::GetRandomIndex(int max, int exclude) {
    if (max < 2) return 0;
    int index = Random::Range(0, max);
    for (int draw = 1; draw < 11 && index == exclude; ++draw) index = Random::Range(0, max);
    return index;
}
