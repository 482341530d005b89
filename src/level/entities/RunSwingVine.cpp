/*
 * Lets a runner grab a vine made of capsule segments, then moves an attach target down those
 * segments while the swing animation plays. OnPlayerUpdate looks for the grab, swaps the runner
 * into its swing state and links the two by pointers; FixedUpdate then carries the slide on. The
 * hanging point is held as a segment index plus a height below that segment's upper end. Animation
 * events raise the bonus and drop flags, which the rider's state can read through the vine's
 * interface. The hero's and the ghosts' vines differ in who may grab, the speed used and the lane
 * offset.
 */
#include "level/entities/RunSwingVine.h"

#include "characters/ghosts/PlayerZabuGhost.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Clip.h"
#include "game/GameInfo.h"
#include "level/entities/Banana.h"
#include "level/entities/EntityRules.h"

REGISTER(RunSwingVine);
REGISTER(RunSwingVineGhost);
REGISTER(SwingVineConfig);

using namespace EntityRules;

namespace {

const AnimationName kActivated{"Activated"};
const AnimationName kSpeed{"Speed"};
const AnimationName kActive{"Active"};

/// The segment's length, along its own x from its upper end.
float LengthOf(const CapsuleCollider& segment) {
    return segment.height();
}

Vec3 UpperEnd(const CapsuleCollider& segment) {
    return segment.position();
}

Vec3 Axis(const CapsuleCollider& segment) {
    return segment.object().right();
}

}  // namespace

ISwingVine::Release SwingVine::release() const {
    return {.jumpHeight = config->JumpHeight,
            .jumpHeightAutoRelease = config->JumpHeightAutoRelease,
            .releaseSpeedMultiplier = config->releaseSpeedMultiplier,
            .boostSpeedMultiplier = config->boostSpeedMultiplier,
            .boostDuration = config->boostDuration};
}

void SwingVine::OnReset() {
    LevelEntity::OnReset();
    // The rider's pointer is cleared only if it still names this vine, so a link to another vine
    // survives.
    if (rider && rider->vine == this) rider->vine = nullptr;
    rider = nullptr;
    isSwinging = false;
    attachedColliderIndex = -1;
    animator->SetBool(kActivated, false);
    ShouldDropPlayer = BonusActivated = false;
}

void SwingVine::OnDestroy() {
    if (rider && rider->vine == this) rider->vine = nullptr;
}

// The flags stay up after their events; OnReset takes them down for the next swing.
void SwingVine::OnAnimationEvent(const ClipEvent& event) {
    if (event.text == "bonus") BonusActivated = true;
    if (event.text == "drop") ShouldDropPlayer = true;
}

void RunSwingVine::OnReset() {
    SwingVine::OnReset();
    if (reward) reward->SetActive(false);
}

bool RunSwingVine::CanGrab(const PlayableCharacter& player) const {
    return IsHero(player);
}

float RunSwingVine::speedFactor() const {
    return Game::info ? Game::info->globalSpeedModifier() : 1;
}

void RunSwingVine::ShowReward(Vec3 position) {
    if (!reward) return;
    reward->SetPosition(position);
    reward->SetActive(true);
    for (auto banana = pickups.rbegin(); banana != pickups.rend(); ++banana) {
        if (*banana) (*banana)->OnReset();
    }
}

// Adds up the lengths of the segments before the given one; a null segment counts as 0.
float SwingVine::Above(int segment) const {
    float top = 0;
    for (int i = 0; i < segment; ++i) top += colliders[i] ? LengthOf(*colliders[i]) : 0;
    return top;
}

// Keeps the whole distance from the top within maxVineLength: with 8 above the segment, a height
// of 3 and a limit of 10, the result is 2.
float SwingVine::LimitLength(int segment, float height) const {
    const float top = Above(segment);
    return top + height > config->maxVineLength ? config->maxVineLength - top : height;
}

void SwingVine::OnPlayerUpdate(PlayableCharacter& player) {
    if (!CanGrab(player) || isSwinging || player.isTransitioning() || player.isDashing()) return;
    // Must come before the grab: a ghost's vine takes the ghost's speed here, and both the
    // animation speed and the first slide step below use it.
    OnTouch(player);
    if (TryGrab(player)) {
        isSwinging = true;
        animator->SetBool(kActivated, true);
        animator->SetFloat(kSpeed, speedFactor());
        auto* runner = dynamic_cast<ZabuRunner*>(&player);
        rider = runner ? runner->ChangeState<PlayerZabuState_Swing>(ZabuState::Swing) : nullptr;
        if (rider) rider->vine = this;
    }
    // Places the attach target in the same update as the grab; without a grab it returns at once.
    UpdateHangingPoint();
}

bool SwingVine::TryGrab(PlayableCharacter& player) {
    const Vec3 centre = player.positionCenter();
    attachedColliderIndex = -1;
    float nearest = kInfinity;
    // Runs from the bottom up with a strict comparison, so of two equally near segments the lower
    // one wins.
    for (int i = static_cast<int>(colliders.size()) - 1; i >= 0; --i) {
        if (!colliders[i]) continue;
        const Vec3 closest = colliders[i]->ClosestPoint(centre);
        const float distance = Dot(closest - centre, closest - centre);
        if (distance < nearest) {
            nearest = distance;
            attachedColliderIndex = i;
        }
    }
    if (attachedColliderIndex < 0) return false;
    const CapsuleCollider& segment = *colliders[attachedColliderIndex];
    const Vec3 d = centre - UpperEnd(segment) + laneOffset();
    const Vec3 a = Axis(segment);
    const float along = Length(a) < 1e-5f ? 0 : Dot(d, Normalized(a));
    const Vec3 across = d - (Length(a) < 1e-5f ? Vec3(0) : Normalized(a) * along);
    const float radius = player.config().colliderRadius;
    const Vec3 step = player.velocity();
    // The reach is the larger of the collider's radius and the length of the velocity, compared as
    // squares. With a radius of 0.5 and a velocity of 0.8, a player up to 0.8 from the axis can
    // grab, so a fast one is not missed.
    if (Dot(across, across) >= std::max(radius * radius, Dot(step, step))) {
        attachedColliderIndex = -1;
        return false;
    }
    // The axis points up, so a player below the upper end has a negative distance along it; the
    // height is kept positive.
    attachmentHeight = LimitLength(attachedColliderIndex, std::abs(along));
    return true;
}

void SwingVine::FixedUpdate() {
    UpdateHangingPoint();
}

void SwingVine::UpdateHangingPoint() {
    if (!isSwinging || attachedColliderIndex < 0) return;
    const int last = static_cast<int>(colliders.size()) - 1;
    float top = Above(attachedColliderIndex);
    attachmentHeight +=
        config->playerSlideDownSpeed.Evaluate(top + attachmentHeight) * Time::kFixedStep * speedFactor();
    // Carries the excess into the next segment: a height of 2.1 on a segment 2 long becomes 0.1 on
    // the one below. One step crosses at most one joint, and the last segment has none to cross.
    if (attachedColliderIndex < last && colliders[attachedColliderIndex] &&
        attachmentHeight > LengthOf(*colliders[attachedColliderIndex])) {
        attachmentHeight -= LengthOf(*colliders[attachedColliderIndex]);
        ++attachedColliderIndex;
    }
    const CapsuleCollider* segment = colliders[attachedColliderIndex];
    if (!segment) return;
    attachmentHeight = LimitLength(attachedColliderIndex, std::min(attachmentHeight, LengthOf(*segment)));
    // Turns local up onto the segment's axis, with the camera's side facing it.
    const Quat frame = LookRotation(Axis(*segment), -kForward) * Euler(90, 0, 0);
    // Local up lies along the segment's axis, so subtracting the height moves down from the upper
    // end. The lane offset that TryGrab added is taken off again, which keeps a ghost in its own
    // lane.
    _attachTarget->SetPosition(UpperEnd(*segment) -
                               frame * (Vec3(0, attachmentHeight, 0) + config->playerPositionOffset) - laneOffset());
    _attachTarget->SetRotation(frame * Euler(config->playerRotationOffset));
}

void RunSwingVineGhost::OnReset() {
    SwingVine::OnReset();
    visuals->SetActive(false);
}

bool RunSwingVineGhost::CanGrab(const PlayableCharacter& player) const {
    return typeid(player) == typeid(PlayerZabuGhost);
}

void RunSwingVineGhost::OnTouch(const PlayableCharacter& player) {
    // The cast relies on CanGrab having passed first, as OnPlayerUpdate makes sure.
    globalSpeedModifier = static_cast<const PlayerZabuGhost&>(player).globalSpeedModifier();
    visuals->SetActive(true);
}

float RunSwingVineGhost::normalizedSwingTime() const {
    const AnimationState playing = animator->currentState();
    if (playing.name != kActive) return 0;
    // Scaled so that the drop mark gives 1: a normalized time of about 0.154 gives 0.5, and later
    // times stay at 1.
    return Clamp(playing.normalizedTime / animTimeDropEvent, 0.0f, 1.0f);
}
