/*
 * Handles the states in which something else carries the hero: a vine, a surf ride or a pet. On
 * the vine and the surf ride he is moved to the position of attachedToTarget at each update, and
 * the swing ends by turning the vine's release values into a jump. On a pet, the rider listens to
 * the mount's state changes from Enter to Exit and takes the pose that matches.
 */
#include "characters/hero/states/CarriedStates.h"

#include "characters/hero/PlayerZabuVisuals.h"
#include "data/perks/PerksManager.h"
#include "engine/animation/Animator.h"
#include "game/Game.h"
#include "game/GameInfo.h"

namespace {

/// A swipe down just after letting go of a vine would drop him through what he is flying over.
constexpr float kJumpDownPauseAfterSwing = 0.1f;
constexpr float kSwingBananaMultiplier = 2;

}  // namespace

void PlayerZabuState_Swing::Enter() {
    PlayerZabuState::Enter();
    _player.SetLandedSafely(true);
    if (vine) _player.attachedToTarget = &vine->attachTarget();
    // Cleared on entry, not on exit, because Exit and the jump that follows still read it.
    wasBonusActivated = false;
    Progress(ObjectiveEvent::Player_SwingVine);
    PlaySound("Zabu_Vine_Swing");
}

void PlayerZabuState_Swing::Update(float /*deltaTime*/) {
    if (_player.attachedToTarget) _controller.MoveTo(_player.attachedToTarget->position());
    if (!vine) return;
    const ISwingVine::Release release = vine->release();
    const float fallSpeed = _config.GetPhysicsConfig(ZabuState::Fall).moveSpeed * _player.globalSpeedModifier();
    // His own release comes before the vine's drop and is the only one that can earn the bonus.
    // With a fall speed of 10 and a release multiplier of 1.5 he leaves at 15; when dropped he
    // leaves at 10, with the height meant for that case.
    if (WantsToLetGo()) {
        float speed = fallSpeed;
        if (vine->isBonusActivated()) {
            GrantBonus(release);
            speed *= release.releaseSpeedMultiplier;
        }
        LetGo(speed, release.jumpHeight);
        PlaySound("Zabu_Jump");
    } else if (vine->shouldDropPlayer()) {
        LetGo(fallSpeed, release.jumpHeightAutoRelease);
    }
}

// The speed boost goes to whoever swings; the reward, the perk and the sounds are for the hero
// alone.
void PlayerZabuState_Swing::GrantBonus(const ISwingVine::Release& release) {
    wasBonusActivated = true;
    _controller.SetConfigModifier(RunControllerConfigModifier{.moveSpeedMultiply = release.boostSpeedMultiplier,
                                                              .duration = release.boostDuration});
    if (!_hero) return;
    vine->ShowReward(_player.position());
    if (Game::perks && Game::info) {
        if (const Perk* perk = Game::perks->TryUsePerk(PerkId::PERFECT_SWING_BONUS)) {
            Game::info->bananaMultiplierTemporary.Activate(kSwingBananaMultiplier, perk->length);
        }
    }
    PlaySound("Zabu_Vine_Bonus");
    PlaySound("Zabu_Voice_Vine_Bonus");
}

void PlayerZabuState_Swing::LetGo(float speed, float jumpHeight) {
    _controller.SetVelocityForward(speed);
    // Cleared before the jump, so he no longer hangs on the vine when the next state begins.
    _player.attachedToTarget = nullptr;
    _player.Jump(jumpHeight);
}

void PlayerZabuState_Swing::Exit() {
    PlayerZabuState::Exit();
    // Covers the ways out of the swing that do not pass through LetGo.
    _player.attachedToTarget = nullptr;
    // After letting go at a fixed time of 12.0, a swipe down counts again from 12.1.
    _player.timeJumpDownEnabled.Set(Time::fixedTime() + kJumpDownPauseAfterSwing);
    if (_hero) _hero->visuals->ResetVisualsTransform();
    if (wasBonusActivated) Progress(ObjectiveEvent::Player_SwingVinePerfect);
}

void PlayerZabuState_Surf::Enter() {
    PlayerZabuState::Enter();
    _player.SetLandedSafely(true);
    // Drops the speed he arrived with, so it does not add to the movement of what carries him.
    _controller.ResetVelocity();
    PlaySound("Zabu_Land");
}

void PlayerZabuState_Surf::Update(float deltaTime) {
    if (_player.attachedToTarget) _controller.MoveTo(_player.attachedToTarget->position());
    MotorStep(deltaTime);
}

void PlayerZabuState_RidePet::Enter() {
    PlayerZabuState::Enter();
    PlayableCharacter* mount = _player.attachedToPlayer;
    const std::optional<PlayableCharacter::Mount> ride = mount ? mount->mount() : std::nullopt;
    // The pet is followed only if this state mirrors pets, the mount names this very state for its
    // rider, and it is no ghost pet. Otherwise pet is null and the rider keeps the state's own
    // pose.
    pet = mirrorsPet() && ride && ride->riderState == StateID && !mount->isGhostPet() ? mount : nullptr;
    if (pet) {
        pet->onPlayerStateChanged.Connect(&_player, [this](std::string_view petState, int randomAnimId) {
            OnPlayerStateChange(petState, randomAnimId);
        });
    }
}

void PlayerZabuState_RidePet::Exit() {
    PlayerZabuState::Exit();
    // Uses the same key as the connection in Enter. Without this the mount would go on calling
    // into a ride that has ended.
    if (pet) pet->onPlayerStateChanged.Disconnect(&_player);
    pet = nullptr;
}

void PlayerZabuState_RideBoar::OnPlayerStateChange(std::string_view petState, int /*randomAnimId*/) {
    // Only these two have poses of their own, such as "RideBoar-Jump"; any other state of the pet
    // brings back the riding pose.
    if (petState == "Jump" || petState == "Dash") {
        TryPlayAnimation(Format("RideBoar-{0}", petState));
    } else {
        TryPlayAnimation(stateAnim);
    }
}

void PlayerZabuState_RideSnake::Enter() {
    PlayerZabuState_RidePet::Enter();
    // The first ride fades in as any state does; from then on the snake's quick poses fade faster.
    stateAnimTransitionDuration = 0.05f;
}

void PlayerZabuState_RideSnake::OnPlayerStateChange(std::string_view petState, int randomAnimId) {
    if (petState == "Move") {
        // The pet's own random number selects the pose, so rider and snake match: 2 gives
        // "RideSnake-Move-2".
        TryPlayAnimation(Format("RideSnake-Move-{0}", randomAnimId));
    } else if (petState == "Jump" || petState == "Fall") {
        // The jump's pose carries on through the fall.
        const AnimationName jump{"RideSnake-Jump"};
        // A jump pose that is already playing is not started again.
        if (!_player.animator || !_player.animator->IsIn(jump)) TryPlayAnimation(jump);
    } else if (petState == "Glide" || petState == "Dash") {
        TryPlayAnimation(Format("RideSnake-{0}", petState));
    } else {
        TryPlayAnimation(stateAnim);
    }
}
