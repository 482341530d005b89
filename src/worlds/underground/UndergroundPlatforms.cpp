/*
 * Moves the underground's platforms and handles its breakable blocks, updrafts and crystals. The
 * fountain and the tipping platform advance in fixed steps, and the fountain passes its motion on
 * to whoever stands on it or jumps off. The collapsing platform instead plays a tween started by
 * the hero's first contact. OnCreate stores the poses that OnReset later restores, so nothing may
 * move those parts before it has run.
 */
#include "worlds/underground/UndergroundPlatforms.h"

#include <numbers>

#include "engine/animation/Animator.h"
#include "engine/animation/CameraRig.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "game/GameInfo.h"
#include "game/effects/FXRef.h"
#include "level/entities/EntityRules.h"

REGISTER(Underground_LavaFountain);
REGISTER(Underground_Platform);
REGISTER(Underground_CollapsePlatform);
REGISTER(Underground_BreakableBlock);
REGISTER(Underground_Updraft);
REGISTER(UndergroundCrystals);

using namespace EntityRules;

namespace {

const AnimationName kBreak{"Break"};

constexpr float kTau = 2 * std::numbers::pi_v<float>;
constexpr float kRisingFast = 0.05f;  ///< A platform that climbs more than this a step gives a manual bonus.
constexpr float kRockSpeed = 2.5f;    ///< Of a fountain platform's rocking, radians a second.
constexpr float kRockDegrees = 10;    ///< How far it rocks either way.
constexpr float kTiltDegrees = 30;    ///< As far as a pivoting platform tips.
constexpr float kTiltRateLeft = 4;    ///< Tipping to the left is quicker than to the right.
constexpr float kTiltRateRight = 3;
constexpr float kTiltFollow = 6;  ///< How quickly the tilt follows where the character stands.

}  // namespace

// ---------------------------------------------------------------------------------------------------------------------

void Underground_LavaFountain::OnCreate() {
    LevelEntity::OnCreate();
    // An AlwaysOn fountain moves at once; the other kind waits at the bottom for the hero to come
    // near.
    state = enterType == EnterType::AlwaysOn ? State::Moving : State::Low;
}

// Maps the timer through the curve onto the range: a curve value of 0.5 with a range of 1 to 5
// gives 3. The clamp keeps an overshooting curve within the range.
float Underground_LavaFountain::Height(float t) const {
    return range.x + (range.y - range.x) * Clamp01(animationCurve.Evaluate(t));
}

// The share of the climb made in one step. It is tied to the hero's forward speed, so the fountain
// halts when he does. With a step of 0.02, a speed of 0.1 and a hero at 10 units a second, it is
// 0.02, or 50 steps to the top.
float Underground_LavaFountain::Travel() const {
    const float v = Game::player ? Game::player->velocity().x : 0;
    return Time::kFixedStep * speed * v;
}

float Underground_LavaFountain::Rate() const {
    // The curve's slope, measured 0.01 to either side of the timer, times one step's travel.
    // Heights of 2.00 and 2.06 give a slope of 3, and a travel of 0.02 makes that 0.06.
    return (Height(timer + 0.01f) - Height(timer - 0.01f)) / 0.02f * Travel();
}

void Underground_LavaFountain::OnReset() {
    LevelEntity::OnReset();
    yDiff = 0;
    state = enterType == EnterType::AlwaysOn ? State::Moving : State::Low;
    player = Game::player.get();
    // The offset runs round the travel and back: 0 at the bottom, 0.5 at the top, 1 at the bottom again.
    const float r = Repeat(2 * offset, 2.0f);
    // Folds the round trip into a height: offsets of 0.25 and 0.75 both give a timer of 0.5.
    timer = 1 - std::abs(r - 1);
    // Placed at once, so that the next step's yDiff does not include the jump from the old height.
    if (risingPlatform) risingPlatform->SetLocalPosition({0, Height(timer), 0});
    // A random phase keeps neighbouring platforms from rocking in step.
    randomTimerOffset = Random::Range(0.0f, kTau);
}

void Underground_LavaFountain::FixedUpdate() {
    // The last step may have carried the timer slightly past either end, as the state changes
    // below do not trim it.
    timer = Clamp01(timer);
    // A gentle swell of about 0.16 units either way, which goes on even while the fountain rests.
    const float bob = std::sin(5 * Time::time()) / kTau;
    const float height = Height(timer) + bob;
    float platformY = height;
    if (risingPlatform) {
        // Must be taken before the platform moves. It is this step's change in height, used to
        // carry the character and to judge a manual jump bonus.
        yDiff = height - risingPlatform->localPosition().y;
        risingPlatform->SetLocalPosition({0, height, 0});
    }
    // The top of the column sits one unit above the platform height and the middle halfway up: at
    // a height of 4 they are at 5 and 2.5.
    if (BoneMiddle) BoneMiddle->SetLocalPosition({0, (platformY + 1) * 0.5f, 0});
    if (BoneTop) BoneTop->SetLocalPosition({0, platformY + 1, 0});
    if (risingPlatformVisuals) {
        // Only the visuals rock; the platform object itself just rises and falls.
        risingPlatformVisuals->SetLocalRotation(
            Euler(0, 0, std::sin((Time::time() + randomTimerOffset) * kRockSpeed) * kRockDegrees));
    }

    if (player && player->CurrentState() != ZabuState::TransitionRevive) {
        // Positive while the hero is still on his way, negative once he is past. With an
        // exitDistance of 5, a fountain at x 100 starts back when he reaches 105.
        const float ahead = position().x - player->position().x;
        if (enterType == EnterType::Distance && state == State::Low && ahead <= enterDistance) state = State::Moving;
        if (exitType == ExitType::BackToStart && state != State::Returning && ahead <= -exitDistance) {
            state = State::Returning;
        }
    }

    if (state == State::Moving) {
        timer += Travel();
        // A looping fountain turns round here. Any other stays up, unless BackToStart sends it
        // down once the hero is far enough past.
        if (timer >= 1) state = exitType == ExitType::Loop ? State::Returning : State::High;
    } else if (state == State::Returning) {
        timer -= Travel();
        if (timer <= 0) state = exitType == ExitType::Loop ? State::Moving : State::Low;
    }
}

void Underground_LavaFountain::OnPlayerUpdate(PlayableCharacter& character) {
    LevelEntity::OnPlayerUpdate(character);
    ICharacterController& controller = character.controller();
    // Only a character on the ground is carried along; one in the air keeps its own motion and
    // does not count as having used the platform.
    if (!controller.collidingWithGround()) return;
    interactedWithPlayer = true;
    controller.MoveTo(character.position() + Vec3(0, yDiff, 0));
}

void Underground_LavaFountain::OnPlayerExit(PlayableCharacter& character) {
    LevelEntity::OnPlayerExit(character);
    // Someone who runs off the edge takes the platform's motion along as vertical speed. A jump is
    // left alone, since ModifyJump deals with it.
    if (!character.isJumping()) character.controller().SetVelocityUp(Rate());
}

float Underground_LavaFountain::ModifyJump(float origJump) {
    switch (jumpMode) {
        // A sinking platform never weakens the jump, and the bonus is capped: a rate of 0.06 times
        // a multiplier of 50 is 3, which a maximum of 2 cuts to 2.
        case jumpModeType::Physics: return origJump + Clamp(Rate() * jumpBonusMultiplier, 0.0f, maxJumpBonus);
        case jumpModeType::Manual: {
            // The bonus needs a platform that is climbing fast enough. The test for an empty range
            // also prevents a division by zero below.
            if (yDiff <= kRisingFast || !risingPlatform || range.y == range.x) return origJump;
            // How far up its range the platform is: at height 3 of a range from 0 to 4 it is 0.75,
            // inside a zone of 0.6 to 0.9. The bounds are exclusive, and the swell can push the
            // value slightly beyond 0 or 1.
            const float q = (risingPlatform->localPosition().y - range.x) / (range.y - range.x);
            const bool perfect = perfectBonusZone.x < q && q < perfectBonusZone.y;
            return origJump + (perfect ? perfectJumpBonus : jumpBonus);
        }
        case jumpModeType::Disabled: return origJump;
    }
    return origJump;
}

void Underground_LavaFountain::OnPlayerPassed(PlayableCharacter& character) {
    LevelEntity::OnPlayerPassed(character);
    // A hero who stood on the platform did not avoid the fountain, so nothing is reported.
    if (interactedWithPlayer) return;
    Report(ObjectiveEvent::Pass_LavaFountain);
    if (hasPlatform()) Report(ObjectiveEvent::Pass_LavaFountainPlatform);
}

// ---------------------------------------------------------------------------------------------------------------------

void Underground_Platform::OnCreate() {
    LevelEntity::OnCreate();
    // Kept in world space, and OnReset restores it in world space too, while Rotate works on the
    // local rotation.
    startRotation = rotator->rotation();
}

float Underground_Platform::HalfWidth() const {
    const float width = triggerPoint->localScale().x;
    // Used as a divisor, so a trigger without width counts as 1.
    return width != 0 ? width * 0.5f : 1;
}

void Underground_Platform::OnPlayerEnter(PlayableCharacter& character) {
    LevelEntity::OnPlayerEnter(character);
    // Ghosts are left out here and on exit, so they neither tip the platform nor release the
    // character on it.
    if (!IsGhostRunner(character)) player = &character;
}

void Underground_Platform::OnPlayerExit(PlayableCharacter& character) {
    LevelEntity::OnPlayerExit(character);
    if (!IsGhostRunner(character)) player = nullptr;
}

void Underground_Platform::ApplyImpact(float impact, PlayerZabu& hero) {
    LevelEntity::ApplyImpact(impact, hero);
    // A jump sets the tilt at once instead of easing it. One unit right of centre, with a half
    // width of 2 and a jumpOffEffect of 2, alpha becomes 1.
    if (hero.CurrentState() == ZabuState::Jump)
        alpha = jumpOffEffect * (hero.position().x - position().x) / HalfWidth();
}

void Underground_Platform::FixedUpdate() {
    if (!player) {
        // A character who dashes or is in the air leaves alpha unchanged, yet Rotate goes on
        // tipping by it.
        NoPlayer();
    } else if (!player->isDashing() && player->controller().collidingWithGround()) {
        PlayerOnPlatform(*player);
    }
    Rotate();
}

void Underground_Platform::PlayerOnPlatform(PlayableCharacter& character) {
    // Runs from -1 at the left edge to 1 at the right: one unit right of centre with a half width
    // of 2 gives 0.5.
    const float r = (character.position().x - position().x) / HalfWidth();
    alpha += (r - alpha) * Clamp01(kTiltFollow * Time::kFixedStep);
    // The sound starts once per visit; NoPlayer clears the flag after the character leaves.
    if (triggered) return;
    triggered = true;
    if (sfx) sfx->Play();
}

void Underground_Platform::NoPlayer() {
    // Fades toward zero six times more slowly than the tilt follows a character, so the platform
    // keeps moving for a while after he is gone.
    alpha += (0 - alpha) * Clamp01(Time::kFixedStep);
    triggered = false;
}

void Underground_Platform::Rotate() {
    // At rest it stays tipped the way it was left.
    const float step = Time::kFixedStep;
    // Weight on the left turns it toward plus 30 degrees, weight on the right toward minus 30. The
    // farther out the character stands, the faster it goes: alpha -0.5 with a step of 0.02 covers
    // 4 percent of the remaining turn.
    if (alpha < 0) {
        rotator->SetLocalRotation(
            Slerp(rotator->localRotation(), Euler(0, 0, kTiltDegrees), step * kTiltRateLeft * std::abs(alpha)));
    } else if (alpha > 0) {
        rotator->SetLocalRotation(
            Slerp(rotator->localRotation(), Euler(0, 0, -kTiltDegrees), step * kTiltRateRight * std::abs(alpha)));
    }
    // The sound fades along with the force behind the tipping.
    if (sfx) sfx->volume = std::abs(alpha);
}

void Underground_Platform::OnReset() {
    LevelEntity::OnReset();
    rotator->SetRotation(startRotation);
    player = nullptr;
    triggered = false;
    alpha = 0;
}

// ---------------------------------------------------------------------------------------------------------------------

void Underground_CollapsePlatform::OnCreate() {
    LevelEntity::OnCreate();
    // Hangs the anchor on the follow point, so that it moves along with it.
    if (damagedAnchor && anchorFollowPoint) damagedAnchor->SetParent(anchorFollowPoint);
    animStartPosition = anim->localPosition();
    animStartRotation = anim->localRotation();
}

void Underground_CollapsePlatform::OnPlayerEnter(PlayableCharacter& character) {
    LevelEntity::OnPlayerEnter(character);
    // Ghosts do not set it off, and the hero does so only once per reset.
    if (!IsHero(character) || state != State::Idle) return;
    state = State::Active;
    // The state is already Active, so this is the only roll: a platform that holds now goes on
    // holding until the reset. A chance of 0.3 makes about three in ten fall.
    if (Random::Value() > chance) return;
    // The fall keeps pace with the run.
    const float pace = Game::info ? std::max(Game::info->globalSpeedModifier(), 0.1f) : 1;
    // At a speed modifier of 1.5, a 3 second fall takes 2. The lower bound of 0.1 on the pace
    // prevents a division by zero.
    const float duration = fallDuration / pace;
    // The turn and the drop start together, but the turn is over after 35 percent of the time: 0.7
    // seconds of a 2 second fall.
    fall = Tweens::Group(this)
               .Append(Tweens::LocalRotate(anim, {0, 0, fallTurn}, duration * 0.35f).WithEase(Ease::OutBack))
               .Join(Tweens::LocalMoveY(anim, animStartPosition.y - fallDepth, duration).WithEase(Ease::InQuad));
    if (shake) shake->Fire();
    if (animator) animator->SetBool(kBreak, true);
    if (FX_Collapse) FX_Collapse->Play();
    Report(ObjectiveEvent::Hit_SnapRope);
}

void Underground_CollapsePlatform::OnReset() {
    LevelEntity::OnReset();
    state = State::Idle;
    // The tween has to stop before the pose is restored, or it would go on moving the platform
    // down.
    fall.Kill();
    anim->SetLocalPose(animStartPosition, animStartRotation, anim->localScale());
    if (animator) animator->SetBool(kBreak, false);
    if (FX_Collapse) FX_Collapse->Stop(true, ParticleStop::StopEmittingAndClear);
}

// ---------------------------------------------------------------------------------------------------------------------

void Underground_BreakableBlock::Kill(PlayableCharacter* player) {
    LevelEntity::Kill(player);
    // Plays whoever broke the block, as the player may be null here and is not looked at.
    if (FX_Hit) FX_Hit->Play();
    if (!SFX_Hit.isBlank()) Play3D(SFX_Hit, position());
}

void Underground_BreakableBlock::OnReset() {
    LevelEntity::OnReset();
    if (FX_Hit) FX_Hit->Stop(true, ParticleStop::StopEmittingAndClear);
}

// ---------------------------------------------------------------------------------------------------------------------

bool Underground_Updraft::Lifts(const PlayerZabu& hero) const {
    // Only a gliding hero is carried up; running or jumping through has no effect.
    return hero.CurrentState() == ZabuState::Glide;
}

// ---------------------------------------------------------------------------------------------------------------------

void UndergroundCrystals::Start() {
    for (const Ref<Renderer>& renderer : renderers) {
        // Each renderer draws its own offset, so crystals that share a material need not look
        // alike.
        if (renderer) renderer->SetFloat(MaterialKey<float>("_Offset"), Random::Range(0.0f, 10.0f));
    }
}
