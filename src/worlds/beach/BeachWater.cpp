/*
 * Sets the height of the Beach's sea and keeps things afloat on it. While the hero is in a
 * spline's box, the spline's height at his place goes to the controller held in the static
 * instance, which moves and tilts the sea. Floating objects read that height back each frame and
 * add the wave on top. The raft takes its bobbing phase from the FloatingObject beside it and puts
 * its own sinking, rising and springing on a separate spring object, so the two motions add up. A
 * restart or a revive brings the sea back to its first height.
 */
#include "worlds/beach/BeachWater.h"

#include "engine/physics/spline/Spline.h"
#include "foundation/events/GameEvents.h"
#include "foundation/events/RunEvents.h"
#include "game/effects/FXRef.h"
#include "level/entities/Banana.h"
#include "level/entities/EntityRules.h"
#include "level/entities/WaterController.h"
#include "worlds/beach/BeachCrab.h"
#include "worlds/beach/BeachSmallEntities.h"

REGISTER(Beach_WaterHeightController);
REGISTER(Beach_WaterHeightSpline);
REGISTER(Beach_WaterHeightObjects);
REGISTER(FloatingObject);
REGISTER(Beach_FloatingPlatform);

using namespace EntityRules;

Bounds SplineExtensions::GetBounds(const Spline& spline) {
    const std::span<const Vec3> points = spline.points();
    if (points.empty()) return {};
    // Starts from the first point with no size, so the origin is not drawn into a box that lies
    // far from it.
    Bounds bounds{points[0], Vec3(0)};
    for (size_t i = 1; i < points.size(); ++i) bounds.Encapsulate(points[i]);
    return bounds;
}

void Beach_WaterHeightController::OnCreate() {
    instance = this;
    originalHeight = position().y;
    restartRegistration = GameRestartEvent::Register<&Beach_WaterHeightController::OnGameReset>(this);
    reviveRegistration = PlayerMovedToSafePositionEvent::Register<&Beach_WaterHeightController::OnPlayerRevive>(this);
}

void Beach_WaterHeightController::OnDestroy() {
    restartRegistration.Unregister();
    reviveRegistration.Unregister();
    // A newer controller may have taken the instance already; only the present holder clears it.
    if (instance.get() == this) instance = nullptr;
}

// The tilt is rebuilt from no rotation and the full height above the first, so repeated calls do
// not add up. At a ratio of 0.68, a sea 5 units above its first height tilts by 3.4 degrees, and
// going back to that height levels it.
void Beach_WaterHeightController::SetWaterHeight(float height) {
    SetPosition(position() + Vec3(0, height - position().y, 0));
    object().SetRotation(Quat(1, 0, 0, 0));
    object().SetRotation(AngleAxis(heightToRotateRatio * (position().y - originalHeight), kRight));
}

void Beach_WaterHeightController::OnGameReset(GameRestartEvent&) {
    SetWaterHeight(originalHeight);
}

void Beach_WaterHeightController::OnPlayerRevive(PlayerMovedToSafePositionEvent&) {
    SetWaterHeight(originalHeight);
}

void Beach_WaterHeightSpline::OnCreate() {
    LevelEntity::OnCreate();
    UpdateCollision();
}

void Beach_WaterHeightSpline::UpdateCollision() {
    Bounds bounds = SplineExtensions::GetBounds(*splineComputer);
    // Both added points lie at the centre's x, so they widen only the height and depth; the length
    // along x stays the spline's own, which the share in OnPlayerUpdate relies on.
    bounds.Encapsulate(Vec3(bounds.center.x, 20, 2.5f));
    bounds.Encapsulate(Vec3(bounds.center.x, -20, -2.5f));
    boxCollider->SetCenter(bounds.center);
    boxCollider->SetSize(bounds.size());
}

void Beach_WaterHeightSpline::OnPlayerUpdate(PlayableCharacter& player) {
    LevelEntity::OnPlayerUpdate(player);
    if (!IsHero(player) || Game::player->isExtededDashing()) return;
    Beach_WaterHeightController* controller = Beach_WaterHeightController::instance.get();
    if (!controller) return;
    const Bounds bounds = boxCollider->bounds();
    // The hero's share of the box along x, held to 0 to 1. With the centre at 100 and a half
    // length of 20, a hero at 90 gives (90 - 80) / 40 = 0.25.
    const float t = Clamp01((player.position().x - (bounds.center.x - bounds.extents.x)) / (bounds.extents.x * 2));
    controller->SetWaterHeight(splineComputer->Evaluate(t).position.y);
}

void Beach_WaterHeightObjects::Start() {
    beach_WaterHeightController = Beach_WaterHeightController::instance;
}

void Beach_WaterHeightObjects::Update() {
    if (!beach_WaterHeightController) return;
    // Counted from the initial position, not the present one, so the offset does not grow from
    // frame to frame. A sea at height 5 and a ratio of 0.68 give 3.4 units.
    SetLocalPosition(
        initialLocalPosition +
        Vec3(0, beach_WaterHeightController->currentHeight() * beach_WaterHeightController->heightToRotateRatio, 0));
}

void Beach_WaterHeightObjects::OnReset() {
    LevelEntity::OnReset();
    RestoreInitialPose();
}

void FloatingObject::OnCreate() {
    startYPos = localPosition().y;
}

void FloatingObject::Start() {
    waterController = Game::waterController;
}

void FloatingObject::Update() {
    if (!waterController) return Log::Warning("Missing WaterController");
    const float x = position().x;
    _alpha = waterController->FloatingObjectsPositionAlpha(x);
    currentPositionAmount = _alpha * waterController->wavesHeight;
    // Rocking grows with both the height and the number of the waves: a rotation alpha of 1, a
    // rotationAmount of 10, waves 0.5 high and a wavesAmount of 2 give 10 * 0.5 = 5 degrees.
    currentRotationAmount = waterController->FloatingObjectsRotationAlpha(x) * rotationAmount *
                            (waterController->wavesHeight * waterController->wavesAmount * 0.5f);
    const Beach_WaterHeightController* heights = Beach_WaterHeightController::instance.get();
    const float base = heights ? heights->currentHeight() : startYPos;
    // A wave that is not a number leaves the last pose standing, since writing it would lose the
    // object's position.
    if (std::isnan(currentPositionAmount)) return;
    const Vec3 local = localPosition();
    object().SetLocalPosition({local.x, base + currentPositionAmount, local.z});
    object().SetLocalRotation(AngleAxis(currentRotationAmount, kForward));
}

void Beach_FloatingPlatform::OnCreate() {
    LevelEntity::OnCreate();
    floatingObject = GetComponent<FloatingObject>();
    CheckForPassengers();
    if (startHidden) Hide();
}

void Beach_FloatingPlatform::CheckForPassengers() {
    std::array<Collider*, 32> found{};
    // OverlapBox takes half sizes, hence the 0.5: the box reaches from 0.75 to 2.25 above the
    // raft. The array limits one check to 32 colliders.
    for (Collider* collider : Physics::OverlapBox(passengerCheckPosition(), passengerCheckRange * 0.5f, found)) {
        Object& passenger = collider->object();
        // Skips what already hangs on the raft, so a passenger with two colliders on its object is
        // adopted once.
        if (passenger.parent() == &object()) continue;
        LevelEntity* entity = LevelEntity::Of(passenger);
        if (!entity) continue;
        // A crab of exactly this kind; bananas and frogs of any.
        const bool crab = typeid(*entity) == typeid(Beach_Crab);
        if (!crab && !dynamic_cast<Banana*>(entity) && !dynamic_cast<Beach_Frog*>(entity)) continue;
        entity->object().SetParent(&object(), Keep::WorldPose);
        // It starts again from here: its resets bring it back onto the raft.
        entity->initialLocalPosition = entity->localPosition();
        entity->initalLocalRotation = entity->object().localRotation();
    }
}

void Beach_FloatingPlatform::Hide() {
    state = State::Hidden;
    // Sinks the spring from where it is now, so a second call without putting it back first would
    // sink it twice as deep.
    spring->SetLocalPosition(spring->localPosition() + Vec3(0, -4, 0));
}

void Beach_FloatingPlatform::Update() {
    // The target is set in OnReset, so a hidden raft waits for the first reset. With a range of
    // 20, one at x 100 rises once the hero is past 80.
    if (state == State::Hidden && target && position().x - target->position().x < range) StartSequence(Unhide());
    if (state != State::Visible || !floatingObject) return;
    const float alpha = floatingObject->alpha();
    // The flag allows one splash for each high wave. A phase of 0.9 clears it, the fall to 0.65
    // splashes and sets it, and later passes through the band stay silent until the phase is above
    // 0.8 again.
    if (!reachedTop && alpha > 0.3f && alpha < 0.7f) {
        reachedTop = true;
        FX_Splash->Play();
    }
    if (reachedTop && alpha > 0.8f) reachedTop = false;
}

Sequence Beach_FloatingPlatform::Unhide() {
    // Leaving Hidden is what stops Update from starting this sequence again.
    state = State::Unhiding;
    sequence.Kill();
    sequence = Tweens::LocalMove(spring.get(), Vec3(0), 1).WithEase(Ease::OutElastic, 0.3f);
    co_await NextFrame();
    state = State::Visible;
    FX_Splash->Play();
    if (!SFX_Appear.isBlank()) Play3D(SFX_Appear, position());
}

void Beach_FloatingPlatform::SpringEffect(PlayableCharacter& hero, float force) {
    sequence.Kill();
    // Tilts more the farther from the centre he stands, up to 3 units. At 1.5 units off and a
    // force of 0.6, the punch is 0.5 * 10 * 0.6 = 3 degrees.
    const float side = Clamp((position().x - hero.position().x) / 3, -1.0f, 1.0f);
    sequence = Tweens::Group(this)
                   .Insert(0, Tweens::PunchPosition(spring.get(), Vec3(0, -0.5f * force, 0), 0.5f, 7, 1))
                   .Insert(0, Tweens::PunchRotation(spring.get(), Vec3(0, 0, side * 10 * force), 0.5f, 7, 1));
    FX_Splash->Play();
}

void Beach_FloatingPlatform::OnPlayerEnter(PlayableCharacter& player) {
    LevelEntity::OnPlayerEnter(player);
    if (!IsHero(player)) return;
    if (Game::player->isFalling()) {
        SpringEffect(player, 0.6f);
        if (!SFX_PlayerLand.isBlank()) Play3D(SFX_PlayerLand, position());
    } else {
        SpringEffect(player, 0.4f);
    }
}

void Beach_FloatingPlatform::OnPlayerExit(PlayableCharacter& player) {
    LevelEntity::OnPlayerExit(player);
    if (IsHero(player) && player.isJumping()) SpringEffect(player, 1);
}

void Beach_FloatingPlatform::OnReset() {
    LevelEntity::OnReset();
    target = Game::player ? &Game::player->object() : nullptr;
    FX_Splash->Stop(true, ParticleStop::StopEmittingAndClear);
    // The tween has to end before the spring is put back, or it would go on moving it; and the
    // spring has to be at zero before Hide lowers it by 4.
    sequence.Kill();
    spring->SetLocalPosition(Vec3(0));
    if (startHidden) Hide();
    if (randomStartRotation) visuals->SetLocalRotation(Euler(0, Random::Range(0.0f, 360.0f), 0));
}
