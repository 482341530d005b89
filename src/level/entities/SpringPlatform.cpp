/*
 * Moves a platform on damped springs that give way under players and lend height to a well-timed
 * jump. Contact and impacts only set targets and bounce state; FixedUpdate moves the platform
 * toward those targets. Single movement runs one spring in local space, while Double runs one at
 * each end in world space and derives the platform's middle and tilt from them. A landing impact
 * opens a first bounce, followed from its downward to its upward phase, and ModifyJump grants its
 * bonuses only during that bounce.
 */
#include "level/entities/SpringPlatform.h"

#include "engine/physics/RigidBody.h"
#include "level/entities/EntityRules.h"

REGISTER(SpringPlatform);

using namespace EntityRules;

namespace {

/// The fraction of the way that a target moves in one step.
float StepFraction() {
    // Clamped so that a long step can't carry a target past its goal.
    return Clamp01(Time::kFixedStep);
}

Vec3 CentreOf(const PlayableCharacter& player) {
    return player.object().TransformPoint(player.config().colliderOffset);
}

}  // namespace

void SpringPlatform::OnCreate() {
    LevelEntity::OnCreate();
    target = {0, lowImpactReponse, 0};
    impactTarget = {0, highImpactResponse, 0};
}

// Gives 0 at the left end and 1 at the right. On a platform 4 wide, a point 1 to the right of the
// centre gives (2 + 1) / 4 = 0.75. A zero width returns early to avoid dividing by zero.
float SpringPlatform::PressWeight(Vec3 point) const {
    const float half = collider->size().x * 0.5f;
    if (half == -half) return 0;
    const Vec3 centre = collider->object().TransformPoint(collider->center());
    return Clamp01((half + Dot(point - centre, object().right())) / (2 * half));
}

Vec3 SpringPlatform::PressedSingle(Vec3 offset) const {
    return localRotation() * (startLocalPosition() + offset);
}

// Shares the offset between the ends: a weight of 0.75 gives the right end three quarters and the
// left one quarter. What remains of the distance from the old target is set by keep, so 0 moves
// the target there at once.
void SpringPlatform::PressDouble(Vec3 offset, float weight, float keep) {
    const Vec3 pressedLeft = left.rest + offset * (1 - weight);
    const Vec3 pressedRight = right.rest + offset * weight;
    left.target = pressedLeft + (left.target - pressedLeft) * keep;
    right.target = pressedRight + (right.target - pressedRight) * keep;
}

void SpringPlatform::Trigger(PlayableCharacter& player) {
    triggered = true;
    if (movement == Movement::Double) {
        PressDouble(target, PressWeight(CentreOf(player)), 0);
    } else {
        targetLocalPosition = PressedSingle(target);
    }
    if (!sfxPlayerTrigger.isBlank()) Play3D(sfxPlayerTrigger, position());
}

void SpringPlatform::OnPlayerEnter(PlayableCharacter& player) {
    LevelEntity::OnPlayerEnter(player);
    if (!IsGhostRunner(player) && player.controller().collidingWithGround()) Trigger(player);
}

void SpringPlatform::OnPlayerUpdate(PlayableCharacter& player) {
    LevelEntity::OnPlayerUpdate(player);
    if (IsGhostRunner(player) || !player.controller().collidingWithGround()) return;
    // Covers a player who entered in the air and touches ground later, which OnPlayerEnter passes
    // over.
    if (!triggered) {
        Trigger(player);
        return;
    }
    const float k = StepFraction();
    if (movement == Movement::Double) {
        PressDouble(target, PressWeight(CentreOf(player)), k);
    } else {
        targetLocalPosition += (PressedSingle(target) - targetLocalPosition) * k;
    }
}

void SpringPlatform::OnPlayerExit(PlayableCharacter& player) {
    LevelEntity::OnPlayerExit(player);
    if (!IsGhostRunner(player)) triggered = false;
}

void SpringPlatform::ApplyImpact(float impact, PlayerZabu& player) {
    LevelEntity::ApplyImpact(impact, player);
    firstBounce = true;
    firstBounceState = BounceState::down;
    // Makes sure the platform starts downward, while a faster fall is kept. If it were still
    // rising, the bounce tracking would take that for the rebound.
    if (movement == Movement::Single && velocity.y > -0.05f) velocity.y = -0.05f;
    // Keeps the next contact update from calling Trigger, which would replace this target with the
    // lighter one.
    triggered = true;
    if (movement == Movement::Double) {
        PressDouble(impactTarget, PressWeight(static_cast<PlayableCharacter&>(player).position()), 0);
    } else {
        targetLocalPosition = PressedSingle(impactTarget);
    }
}

void SpringPlatform::SpringStep(Vec3& position, Vec3 goal, Vec3& springVelocity) const {
    // Velocity is per step, with no time factor, so the feel depends on the fixed step's length.
    // With mass 1, tension 0.1 and friction 0.2, a spring at rest 1 above its goal gets velocity
    // -0.1 and moves to 0.9, then -0.17 and 0.73. Mass must not be 0.
    springVelocity += (-friction * springVelocity - (position - goal) * tension) / mass;
    position += springVelocity;
}

// Goes from down to up when the platform starts to rise, and from up to done when it sinks again,
// which closes the jump bonus. A velocity of exactly 0 changes nothing.
void SpringPlatform::TrackFirstBounce(float verticalVelocity) {
    if (!firstBounce) return;
    if (firstBounceState == BounceState::up && verticalVelocity < 0) {
        firstBounceState = BounceState::done;
        firstBounce = false;
    } else if (firstBounceState == BounceState::down && verticalVelocity > 0) {
        firstBounceState = BounceState::up;
    }
}

void SpringPlatform::FixedUpdate() {
    const float k = StepFraction();
    // Pulls the target back toward rest at each step, against the pull of a standing player in
    // OnPlayerUpdate.
    targetLocalPosition += (localRotation() * startLocalPosition() - targetLocalPosition) * k;
    if (movement == Movement::Single) {
        Vec3 at = localPosition();
        SpringStep(at, targetLocalPosition, velocity);
        TrackFirstBounce(velocity.y);
        SetLocalPosition(at);
        return;
    }
    SpringStep(left.position, left.target, left.velocity);
    SpringStep(right.position, right.target, right.velocity);
    const Vec3 middle = (left.position + right.position) * 0.5f;
    // Its own x runs from the left end to the right one.
    const Quat facing = LookRotation(right.position - left.position, kUp) * Euler(0, -90, 0);
    if (body) {
        body->MovePosition(middle);
        body->MoveRotation(facing);
    } else {
        SetPosition(middle);
        SetRotation(facing);
    }
    TrackFirstBounce((left.velocity.y + right.velocity.y) * 0.5f);
}

// Packs three heights and speeds into one vector: x is the current height, y the vertical
// velocity, z the target height. Double movement uses the mean of its ends.
Vec3 SpringPlatform::heightVelocityTarget() const {
    if (movement == Movement::Single) return {localPosition().y, velocity.y, targetLocalPosition.y};
    return {(left.position.y + right.position.y) * 0.5f, (left.velocity.y + right.velocity.y) * 0.5f,
            (left.target.y + right.target.y) * 0.5f};
}

float SpringPlatform::ModifyJump(float origJump) {
    if (!firstBounce) return origJump;
    const Vec3 state = heightVelocityTarget();
    // Perfect means near or above the target and rising fast enough: with a target of 2 and an
    // offset of 0.1, the height must exceed 1.9. Tested before the plain bonus, which needs only a
    // rise.
    if (state.x > state.z - perfectJumpOffset && state.y > perfectJumpMinVel) return origJump + perfectJumpBonus;
    if (state.y > 0) return origJump + jumpBonus;
    return origJump;
}

void SpringPlatform::OnReset() {
    LevelEntity::OnReset();
    // The ends are simulated in world space, so the local start is taken through the parent if
    // there is one.
    const Vec3 start =
        object().parent() ? object().parent()->TransformPoint(startLocalPosition()) : startLocalPosition();
    SetLocalPosition(initialLocalPosition);
    SetLocalRotation(initalLocalRotation);
    triggered = false;
    firstBounce = false;
    firstBounceState = BounceState::done;
    targetLocalPosition = startLocalPosition();
    velocity = Vec3(0);
    const float half = collider->size().x * 0.5f;
    // Each end starts with its position, rest and target at the same point and no velocity, so
    // neither spring pulls until something presses. A width of 4 puts them 2 to either side.
    left = {start - kRight * half, start - kRight * half, start - kRight * half, Vec3(0)};
    right = {start + kRight * half, start + kRight * half, start + kRight * half, Vec3(0)};
}
