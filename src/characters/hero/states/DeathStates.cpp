/*
 * Plays out the deaths, most of them on top of one shared base. The base's Enter readies the
 * revive flag and announces the hero's death, and its Update steps the motor and later starts the
 * revive sequence once. The variants call these first, then add their own sounds, speeds and
 * positions. A runner without _hero gets the motion but no revive. The fall from the treetops
 * bypasses that base, so it neither raises the Died action nor offers a revive.
 */
#include "characters/hero/states/DeathStates.h"

#include "characters/entities/WorldCollider.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Physics.h"
#include "foundation/MathUtils.h"
#include "game/Game.h"
#include "game/GameConfig.h"
#include "game/ReviveManager.h"
#include "game/SceneManager.h"
#include "game/camera/LevelCamera.h"
#include "level/entities/WaterController.h"

namespace {

const AnimationName fullStopSlideAnimHash{"DeadFullStopSlide"};

/// The slide looks this far down past the edge ahead.
constexpr float kSlideEdgeProbeLength = 2;
// Lifts the speed just above the minimum, so that he does not come to rest on the brink.
constexpr float kSlideOverEdgeMargin = 0.01f;
constexpr int kDrownVariants = 3;

}  // namespace

void PlayerZabuState_Dead::Enter() {
    PlayerZabuState::Enter();
    // Cleared on each entry, or a second death would never start its own revive sequence.
    reviveSequenceStarted = false;
    if (!_hero) return;
    _hero->SetPickupMagnetActive(false);
    _hero->RaiseAction(PlayerZabuAction::Died);
    if (Game::levelCamera) Game::levelCamera->Shake();
}

void PlayerZabuState_Dead::Update(float deltaTime) {
    MotorStep(deltaTime);
    // The motor has already stepped, so the body keeps moving whether or not a revive is due. The
    // sequence waits until some time has passed in this state.
    if (!_hero || reviveSequenceStarted || TimeInState() <= 0) return;
    // Set before the checks below: if the game or the revive manager is absent, this death does
    // not try again.
    reviveSequenceStarted = true;
    if (!Game::instance) return;
    if (ReviveManager* revive = Game::revive) revive->StartReviveSequence();
}

void PlayerZabuState_Dead::KillTouchedEntities() {
    // A ghost's death leaves the track as it was.
    if (!_hero) return;
    // Copied, as each kill may change what he touches.
    const std::vector<Ref<LevelEntity>> touched = _player.collidingLevelEntities();
    // The references are tested one by one, since an earlier kill in this loop may have removed a
    // later entity.
    for (const Ref<LevelEntity>& entity : touched) {
        if (entity) entity->Kill(&_player);
    }
}

void PlayerZabuState_DeadSlide::Enter() {
    PlayerZabuState_Dead::Enter();
    KillTouchedEntities();
    PlaySound("Zabu_Voice_Hurt");
}

void PlayerZabuState_DeadSlide::Update(float deltaTime) {
    PlayerZabuState_Dead::Update(deltaTime);
    if (!_controller.collidingWithGround()) return;
    // The ray starts one unit above his feet, ahead of his right edge, and is 2 long, so it finds
    // ground down to one unit below them. A hit means there is no edge yet.
    const Vec3 ahead = _controller.motor().bottomRight() + kRight * _config.deathSlideDetectDistance + kUp;
    if (Physics::Raycast(ahead, kDown, kSlideEdgeProbeLength, kGroundLayers)) return;
    const float speed = _controller.velocity().x;
    // With a minimum of 3, a speed of 2 is left to die out before the edge, exactly 3 becomes 3.01
    // and 5 stays 5.
    if (speed >= _config.deathSlideMinimumVelocity) {
        _controller.SetVelocityForward(std::max(speed, _config.deathSlideMinimumVelocity + kSlideOverEdgeMargin));
    }
}

void PlayerZabuState_DeadFullStop::Enter() {
    PlayerZabuState_Dead::Enter();
    if (hitWorldCollider) {
        const Collider* wall = hitWorldCollider->GetComponent<Collider>();
        const std::optional<CastHit> hit = _player.GetHitInfo(wall, _controller.velocity());
        // A failed sweep, or one that began inside the wall, says nothing of where the wall is.
        if (hit && hit->point != Vec3()) {
            const Vec3 at = _player.position();
            // Only x comes from the hit, so he is set against the wall at the height where he
            // struck it.
            _player.SetPosition({hit->point.x, at.y, at.z});
            _player.SetRotation(LookRotation(hit->normal) * Euler(0, 90, 0));
        }
    }
    sliding = false;
    // Has to follow the sweep above, which needs the velocity he hit the wall with.
    _controller.ResetVelocity();
    PlaySound("Zabu_Hit_Solid");
    PlaySound("Zabu_Voice_Hurt");
}

void PlayerZabuState_DeadFullStop::Update(float deltaTime) {
    PlayerZabuState_Dead::Update(deltaTime);
    if (sliding || !_player.animator || !_controller.collidingWithGround()) return;
    const AnimationState playing = _player.animator->currentState();
    // The name is compared first, as the time of some other clip would say nothing about whether
    // the impact has played to its end.
    if (playing.name != stateAnim || playing.normalizedTime < 1) return;
    // The fade takes a tenth of the finished clip: 0.2 s for one of 2 s.
    _player.animator->CrossFade(fullStopSlideAnimHash, 0.1f * playing.length);
    sliding = true;
}

PlayerZabuState_DeadDrown::PlayerZabuState_DeadDrown(ZabuState id, ZabuRunner& player)
    : PlayerZabuState_Dead(id, player) {
    // An empty name keeps the base Enter from playing a clip; Enter picks a numbered one itself.
    stateAnim = {};
}

void PlayerZabuState_DeadDrown::Enter() {
    PlayerZabuState_Dead::Enter();
    _controller.SetVelocityUp(0);
    lastRandomIndex = TAUtils::RandomRange(0, kDrownVariants, lastRandomIndex);
    // An id named DeadDrown with index 1 gives "DeadDrown-1".
    TryPlayAnimation(Format("{0}-{1}", EnumName(StateID), lastRandomIndex));
    if (currentScene() == SceneId::Level_Underground) {
        PlaySound("Zabu_Death_Lava");
        PlaySound("Zabu_Voice_Burn");
    } else {
        PlaySound("Zabu_Death_Water");
        PlaySound("Zabu_Voice_Drown");
    }
}

void PlayerZabuState_DeadDrown::Update(float deltaTime) {
    PlayerZabuState_Dead::Update(deltaTime);
    if (!Game::waterController) return;
    const Vec3 body = _controller.motor().position();
    // Done after the motor step, so the surface overrides the height that step gave him, while x
    // and z stay as the motor left them.
    _controller.MoveTo({body.x, Game::waterController->GetSurfaceHeight(body.x), body.z});
}

PlayerZabuState_DeadUnderwater::PlayerZabuState_DeadUnderwater(ZabuState id, ZabuRunner& player)
    : PlayerZabuState_Dead(id, player) {
    physicsConfig = &_config.GetPhysicsConfig(ZabuState::DeadFall);
}

void PlayerZabuState_DeadUnderwater::Enter() {
    PlayerZabuState_Dead::Enter();
    KillTouchedEntities();
    PlaySound("Zabu_Voice_Drown");
}

void PlayerZabuState_DeadUnderwater::Exit() {
    PlayerZabuState_Dead::Exit();
    // The revive under water goes on from where he died.
    SetInvulnerable(defaultInvulnerableDuration());
}

PlayerZabuState_DeadCrocodile::PlayerZabuState_DeadCrocodile(ZabuState id, PlayerZabu& player)
    : PlayerZabuState_Dead(id, player) {
    physicsConfig = &_config.GetPhysicsConfig(ZabuState::DeadFall);
}

void PlayerZabuState_DeadCrocodile::Enter() {
    PlayerZabuState_Dead::Enter();
    _controller.ResetVelocity();
    PlaySound("Zabu_Voice_Eaten");
}

void PlayerZabuState_DeadCrocodile::Exit() {
    PlayerZabuState_Dead::Exit();
    // He comes out where the jaws are now, not where he was caught. Player and controller are both
    // moved there before the link is dropped.
    if (Object* jaws = _player.attachedToTarget) {
        _player.SetPosition(jaws->position());
        _controller.MoveTo(jaws->position());
        _player.attachedToTarget = nullptr;
    }
    _player.SetInvulnerable(true, defaultInvulnerableDuration(), true);
}

void PlayerZabuState_DeadTreeTops::Enter() {
    PlayerZabuState_Dead::Enter();
    PlaySound("Zabu_Voice_Fall");
}

void PlayerZabuState_DeadFall::Enter() {
    PlayerZabuState::Enter();
    // Knocked off, he falls out of the treetops: a bridge below would catch him, and there he would lie for ever.
    _controller.SetIgnorePlatformCollision(true);
    PlaySound("Zabu_Voice_Fall");
}

void PlayerZabuState_DeadFall::Exit() {
    PlayerZabuState::Exit();
    // Without this he would go on falling through platforms in the states that follow.
    _controller.SetIgnorePlatformCollision(false);
}
