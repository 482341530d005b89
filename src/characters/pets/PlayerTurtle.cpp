#include "characters/pets/PlayerTurtle.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "characters/PlayerPickupAttractor.h"
#include "characters/entities/LevelEntity.h"
#include "characters/entities/WorldCollider.h"
#include "data/GameDataUtil.h"
#include "data/perks/PerksManager.h"
#include "data/save/SaveDataSystem.h"
#include "engine/animation/Animator.h"
#include "engine/animation/CameraRig.h"
#include "engine/animation/ParticleEmitter.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/physics/spline/SplineFollower.h"
#include "engine/render/MeshRenderer.h"
#include "game/Game.h"
#include "game/GameConfig.h"
#include "game/GameInfo.h"
#include "game/GameInput.h"
#include "game/camera/LevelCamera.h"
#include "game/camera/VirtualCameraManager.h"
#include "level/generation/LevelSegment.h"
#include "level/generation/LevelSegmentController.h"
#include "ui/hud/UIHud.h"

REGISTER(PlayerTurtleConfig);
REGISTER(PlayerTurtleVisuals);
REGISTER(PlayerTurtle);

namespace {

/// The boost's minimum of the run's speed: a slower run is made up to it for the rest of the ride.
constexpr float kTurtleMountSpeed = 1.25f;
constexpr float kTurtleStraightenPerStep = 5;  ///< Degrees.
constexpr float kTurtleDiveArrival = 0.05f;
constexpr float kTurtleDiveLongest = 1.5f;
constexpr float kTurtleDashRolls = 720;            ///< Degrees over a dash.
constexpr float kTurtleAttachNear = 0.010000001f;  ///< Squared: within 0.1 units it joins its path.
constexpr float kTurtleApproachLongest = 0.5f;
constexpr float kTurtleIdleBob = 0.02f;

float TurtleDefaultInvulnerability() {
    return Game::config ? Game::config->defaultInvulnerableDurationInSeconds : 0.25f;
}

const GameInput& TurtleInput() {
    static const GameInput none;
    return Game::input ? *Game::input : none;
}

int TurtleFreeHitsForUpgrade(std::string_view upgrade) {
    return upgrade == "Upgrade_Turtle_3" || upgrade == "Upgrade_Turtle_4" ? 1 : 0;
}

void TurtleFollowWithCamera(Object* target) {
    if (Game::levelCamera && Game::levelCamera->virtualCamera) Game::levelCamera->virtualCamera->follow = target;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------------------

void PlayerTurtleVisuals::OnCreate() {
    if (renderer) startMaterial = renderer->material;
}

const PlayerTurtleVisuals::Upgrade* PlayerTurtleVisuals::GetUpgradeWithEffect(Effects effect) const {
    const auto found =
        std::ranges::find_if(allUpgrades, [effect](const Upgrade& part) { return HasAll(part.effect, effect); });
    return found == allUpgrades.end() ? nullptr : &*found;
}

void PlayerTurtleVisuals::Initialize() {
    const int i = Game::save ? Game::save->userSettings.turtleVisualId : -1;
    SetEffect(i >= 0 && i < static_cast<int>(combinations.size()) ? Combination(i) : Effects::None);
}

void PlayerTurtleVisuals::SetEffect(Effects effect) {
    tween.Kill();
    tween = Tweens::Group(this);
    _shown = effect;
    bool coloured = false;
    for (const Effects each :
         {Effects::Mohawk, Effects::Spikes, Effects::RedShell, Effects::Crystals, Effects::Bow, Effects::PinkShell}) {
        const Upgrade* part = GetUpgradeWithEffect(each);
        if (!part) continue;
        const bool on = HasAll(effect, each);
        Object* punched = part->overrideBone ? part->overrideBone.get() : part->upgradeObject.get();
        if (on && punched) tween.Insert(0, Tweens::PunchScale(punched, Vec3(1.1f), 0.5f, 7, 0.25f));
        if (!part->overrideMaterial) {
            if (part->upgradeObject) part->upgradeObject->SetActive(on);
        } else if (on) {
            if (renderer) renderer->material = part->overrideMaterial;
            coloured = true;
        }
    }
    if (!coloured && renderer) renderer->material = startMaterial;
}

void PlayerTurtleVisuals::RandomizeVisualEffect() {
    const int count = static_cast<int>(combinations.size());
    const int stored = Game::save ? Game::save->userSettings.turtleVisualId : -1;
    int i = stored;
    for (int draw = 0; draw < 11 && i == stored; ++draw) i = Random::Range(0, count);
    if (Game::save) {
        Game::save->userSettings.turtleVisualId = i;
        Game::save->SaveUserSettings();
    }
    SetEffect(Combination(i));
}

// ---------------------------------------------------------------------------------------------------------------------

const PetRideInfo PlayerTurtle::rideInfo{.type = PetRideType::Turtle,
                                         .soundPrefix = "Turtle",
                                         .analyticsName = "RideTurtle",
                                         .mountStat = StatId::Mount_Pet_Turtle,
                                         .passObjective = ObjectiveEvent::Pass_Turtle,
                                         .rideObjective = ObjectiveEvent::Ride_Turtle,
                                         .riderState = ZabuState::RideTurtle,
                                         .hudFlag = static_cast<int>(UIHud::LayoutStyleFlag::Turtle)};

void PlayerTurtle::OnLoaded(const LoadContext& context) {
    PlayableCharacter::OnLoaded(context);
    RequireConfig<PlayerTurtleConfig>(context, "a turtle", "PlayerTurtleConfig");
}

void PlayerTurtle::OnCreate() {
    PlayerPet::OnCreate();
    _fsm.CreateState(
        State::Idle,
        [this](float dt) {
            runController->SetVelocityUp(kTurtleIdleBob * std::sin(2 * timeInState));
            Physics(dt);
        },
        [this] { EnterState(State::Idle); });
    _fsm.CreateState(
        State::Swim, [this](float dt) { UpdateSwim(dt); }, [this] { EnterSwim(); });
    _fsm.CreateState(
        State::Down, [this](float dt) { UpdateDown(dt); }, [this] { EnterDown(); },
        [this] { runController->SetVelocityUp(0); });
    _fsm.CreateState(
        State::Dash, [this](float dt) { UpdateDash(dt); }, [this] { EnterDash(); }, [this] { ExitDash(); });
    _fsm.CreateState(
        State::Boost, [this](float dt) { UpdateBoost(dt); }, [this] { EnterBoost(); },
        [this] { SetInvulnerable(true, TurtleDefaultInvulnerability(), true); });
    _fsm.CreateState(
        State::Dead, [this](float dt) { Physics(dt); },
        [this] {
            EnterState(State::Dead);
            runController->SetVelocity(Vec3(0));
        });
    _fsm.CreateState(
        State::FollowPath, [this](float dt) { UpdateFollowPath(dt); }, [this] { EnterFollowPath(); },
        [this] { ExitFollowPath(); });
    _fsm.CreateState(State::Transition);
    ForceState(State::Idle);
}

void PlayerTurtle::Start() {
    Initialize();
}

float PlayerTurtle::baseMoveSpeed() const {
    const RunControllerConfig* swim = config().GetPhysicsConfig(State::Swim);
    return swim ? swim->moveSpeed : 0;
}

float PlayerTurtle::speedModifier() const {
    return Game::info ? Game::info->globalSpeedModifier() : 1;
}

void PlayerTurtle::EnterState(State state) {
    timeInState.Reset();
    runController->config = config().GetPhysicsConfig(state);
    if (animator) animator->SetInt(playerStateAnimHash, static_cast<int>(state));
}

void PlayerTurtle::ChangeState(State state) {
    _fsm.ChangeState(state);
}

void PlayerTurtle::ForceState(State state) {
    _fsm.ForceState(state);
}

void PlayerTurtle::FollowPath(SplineFollower& tracer) {
    splineTracer = &tracer;
    ChangeState(State::FollowPath);
}

void PlayerTurtle::Initialize() {
    PlayerPet::Initialize();
    if (visuals) visuals->Initialize();
    ForceState(State::Idle);
    if (pTriggered) pTriggered->StopAndClear();
    ResetRide(Game::save ? TurtleFreeHitsForUpgrade(GameDataUtil::HighestTurtleUpgrade()) : 0);
    visualsRotationAdd = Quat(1, 0, 0, 0);
    splineTracer = nullptr;
}

void PlayerTurtle::FixedUpdate() {
    PlayableCharacter::FixedUpdate();
    _fsm.UpdateState(Time::kFixedStep);
    if (isControlling()) UpdatePickupCollisions();
    if (isIdle()) CheckPassedWhileWaiting();
    UpdateTilt();
}

void PlayerTurtle::UpdateTilt() {
    float angle = 0;
    const Vec3 v = runController->velocity();
    if (!isFollowingPath() && config().rotateTowardsDirection && LengthSquared(v) > 0.0000001f) {
        const Vec2 band = config().rotateMinMaxAngleInDegrees;
        angle = Clamp(SignedAngle(v, kRight, kForward), band.x, band.y);
    }
    const Quat target = AngleAxis(angle, kBack) * visualsRotationAdd;
    visualsTransform->SetLocalRotation(
        Slerp(visualsTransform->localRotation(), target, config().rotationSpeed * Time::kFixedStep));
}

void PlayerTurtle::Update() {
    // The tow point trails it by a fixed distance on the line from where it was.
    const Vec3 at = position();
    const Vec3 d = at - _attachPosition;
    const float tow = std::abs(attachPositionOffset.x);
    if (Length(d) > tow) {
        _attachPosition = at + attachPositionOffset.x * (Length(d) > 0.00001f ? Normalized(d) : Vec3(0));
    }
    if (!attachTarget) return;
    const Quat look = LengthSquared(d) > 0 ? LookRotation(d, rotation() * kUp) : Quat(1, 0, 0, 0);
    attachTarget->SetPosition(_attachPosition);
    attachTarget->SetRotation(look * Euler(0, -90, 0) * visualsRotationAdd);
}

void PlayerTurtle::EnterSwim() {
    EnterState(State::Swim);
    hasPressed = TurtleInput().Down();
}

void PlayerTurtle::UpdateSwim(float deltaTime) {
    const PlayerTurtleConfig& tuning = config();
    RunControllerK2D& motor = *runController;
    float v = motor.velocity().y;

    // Back to the track's depth, and level again.
    const RunControllerConfig* swim = tuning.GetPhysicsConfig(State::Swim);
    const float pull = (swim ? swim->acceleration : 0.004f) * speedModifier();
    Vec3 velocity = motor.velocity();
    velocity.z = Clamp(0 - motor.motor().position().z, -pull, pull);
    motor.SetVelocity(velocity);
    if (std::abs(glm::dot(rotation(), Quat(1, 0, 0, 0))) <= 0.999999f) {
        SetRotation(RotateTowards(rotation(), Quat(1, 0, 0, 0), kTurtleStraightenPerStep));
    }

    const GameInput& input = TurtleInput();
    if (input.SwipeRight() && canDash()) {
        hasPressed = false;
        if (Game::info) Game::info->ConsumeDash();
        ChangeState(State::Dash);
    } else if (input.SwipeDown()) {
        hasPressed = false;
        ChangeState(State::Down);
    } else if (input.Pressed()) {
        hasPressed = true;
        motor.ForceNotGroundedState();
        v = std::min(v + tuning.swimUpPressVelocity, tuning.swimUpMaxVelocity);
        if (Game::perks && Game::perks->TryUsePerk(PerkId::BANANA_ON_JUMP)) AddPickup(1, positionCenter(), true);
    } else if (input.Down() && hasPressed) {
        v = std::min(v + tuning.swimUpHoldVelocity, tuning.swimUpMaxVelocity);
    } else {
        hasPressed = false;
        v = std::max(v + tuning.swimDownVelocity, tuning.swimDownMaxVelocity);
    }
    motor.SetVelocityUp(v + tuning.randomMoveAmount * std::sin(timeInState * tuning.randomMoveFrequency));
    Physics(deltaTime);
    if (motor.collidingWithGround()) motor.SetVelocityUp(0);
}

void PlayerTurtle::EnterDown() {
    EnterState(State::Down);
    const Vec2 band = config().clampHeightTopBottom;
    targetHeight = Clamp(height() - config().downDistance, band.y, band.x);
}

void PlayerTurtle::UpdateDown(float deltaTime) {
    const float depth = config().downDistance;
    const float progress = depth > 0 ? 1 - std::abs(targetHeight - height()) / depth : 1;
    runController->SetVelocityUp(config().downVelocityCurve.Evaluate(progress));
    if (height() - targetHeight < kTurtleDiveArrival || runController->collidingWithGround() ||
        timeInState > kTurtleDiveLongest) {
        runController->SetVelocityUp(0);
        ChangeState(State::Swim);
    }
    Physics(deltaTime);
}

void PlayerTurtle::EnterDash() {
    EnterState(State::Dash);
    SetInvulnerable(true, -1, true);
    runController->SetVelocityUp(0);
    if (pOnDash) pOnDash->Play();
    Report(ObjectiveEvent::Player_Dash);
    PlaySound("Dash");
}

void PlayerTurtle::UpdateDash(float deltaTime) {
    const float duration = config().dashDurationInSeconds;
    if (timeInState > duration) ChangeState(State::Swim);
    visualsRotationAdd = AngleAxis(duration > 0 ? timeInState / duration * kTurtleDashRolls : 0, kRight);
    Physics(deltaTime);
}

void PlayerTurtle::ExitDash() {
    visualsRotationAdd = Quat(1, 0, 0, 0);
    SetInvulnerable(true, TurtleDefaultInvulnerability(), true);
}

void PlayerTurtle::EnterBoost() {
    EnterState(State::Boost);
    SetInvulnerable(true, -1, true);
    positionStart = position();
    const Vec2 band = config().boostHeightTopBottom;
    heightHalf = (band.x - band.y) / 2;
    heightCenter = band.y + heightHalf;
    frequencyOffset = heightHalf != 0 ? (height() - heightCenter) / heightHalf : 0;
}

void PlayerTurtle::UpdateBoost(float deltaTime) {
    const PlayerTurtleConfig& tuning = config();
    const float travelled = position().x - positionStart.x;
    const float t = tuning.boostDistance != 0 ? Clamp01(travelled / tuning.boostDistance) : 0;
    const float c = std::sin(frequencyOffset + timeInState * tuning.boostFrequency);
    const float k = tuning.boostMovementCurve.Evaluate(t);
    if (travelled >= tuning.boostDistance) ChangeState(State::Swim);
    runController->SetVelocityUp(heightCenter + k * heightHalf * c - height());
    Physics(deltaTime);
}

void PlayerTurtle::EnterFollowPath() {
    EnterState(State::FollowPath);
    positionOnSpline = 0;
    attachedToSpline = false;
    runController->SetVelocityUp(0);
    VirtualCameraManager::Activate(VirtualCameraId::TurtleChoice);
}

void PlayerTurtle::UpdateFollowPath(float /*deltaTime*/) {
    if (!splineTracer) return ChangeState(State::Swim);
    const Spline& path = splineTracer->spline();
    Vec3 v = runController->velocity();
    runController->CalculateVelocity(v, speedModifier());
    runController->SetVelocity({v.x, 0, 0});
    const Quat offset = Euler(0, -90, 0);

    if (attachedToSpline) {
        const double previous = positionOnSpline;
        positionOnSpline = path.Travel(positionOnSpline, v.x);
        splineResult = path.Evaluate(positionOnSpline);
        runController->MoveTo(splineResult.position);
        SetRotation(splineResult.rotation() * offset);
        if (positionOnSpline + (positionOnSpline - previous) >= 1) ChangeState(State::Swim);
        return;
    }
    splineResult = path.Project(position());
    const Vec3 d = splineResult.position - position();
    if (LengthSquared(d) <= kTurtleAttachNear || timeInState > kTurtleApproachLongest) {
        attachedToSpline = true;
        positionOnSpline = splineResult.percent;
        runController->MoveTo(splineResult.position);
        SetRotation(splineResult.rotation() * offset);
        return;
    }
    const Vec3 toward = Length(d) > 0.00001f ? Normalized(d) * v.x : Vec3(v.x, 0, 0);
    const Vec3 h = Slerp(v, toward, std::min(static_cast<float>(timeInState), kTurtleApproachLongest));
    runController->MoveTo(position() + h);
    SetRotation(Euler(h));
}

void PlayerTurtle::ExitFollowPath() {
    runController->MoveTo(splineResult.position);
    const float forward = runController->velocity().x;
    runController->SetVelocity({forward, 0, 0});
    VirtualCameraManager::Activate(VirtualCameraId::None);
}

void PlayerTurtle::OnLevelEntityEnter(LevelEntity& levelEntity, Collider& collider) {
    PlayerPet::OnLevelEntityEnter(levelEntity, collider);
    levelEntity.Kill(this);
    AddPickup(1, position(), true);
}

void PlayerTurtle::OnHit(WorldCollider& worldCollider) {
    if (!attachedPlayer || isDead() || isInvulnerable() || isDashing()) return;
    PlayableCharacter::OnHit(worldCollider);
    if (!worldCollider.HasFlag(CollisionFlag::Hazard)) return;
    if (freeHit.TryConsume()) {
        SetInvulnerable(true, TurtleDefaultInvulnerability(), true);
    } else {
        Kill(worldCollider.collisionFlags(), &worldCollider, nullptr);
    }
    if (pOnHit) pOnHit->Play();
    PlayHitFeedback();
}

void PlayerTurtle::Kill(CollisionFlag collisionFlags, WorldCollider* /*worldCollider*/, LevelEntity* /*levelEntity*/) {
    if (isDead()) return;
    ChangeState(State::Dead);
    Die(collisionFlags, false);
}

void PlayerTurtle::AttachPlayer(PlayableCharacter& playableCharacter) {
    PlayerPet::AttachPlayer(playableCharacter);
    const float global = speedModifier();
    const float m = std::max(kTurtleMountSpeed / (global > 0 ? global : 1), 1.0f);
    if (m > 1) {
        runController->SetConfigModifier(RunControllerConfigModifier{.moveSpeedMultiply = m, .duration = FLT_MAX});
    } else {
        runController->SetConfigModifier(std::nullopt);
    }
    TurtleFollowWithCamera(&object());
    runController->SetVelocityUp(playableCharacter.velocity().y);
    ChangeState(State::Boost);
    StartRide();
    if (pTriggered) pTriggered->Play();
}

void PlayerTurtle::DetachPlayer(PlayableCharacter& playableCharacter, DetachType detachType, bool sendEvent) {
    if (!attachedPlayer) return;
    PlayerPet::DetachPlayer(playableCharacter, detachType, sendEvent);
    TurtleFollowWithCamera(&playableCharacter.object());
    if (!isDead()) Kill(CollisionFlag::Hazard, nullptr, nullptr);
    EndRide();
    if (pTriggered) pTriggered->Stop();
}

void PlayerTurtle::OnPickNextLevelSegment(LevelPickNextSegmentEvent& /*event*/) {
    if (!isControlling() || !Game::level) return;
    const LevelSegment* last = Game::level->lastPlacedsegment();
    const bool choose = last && last->conditions.Has(LevelSegmentCondition::Flag::PetChoosePath);
    const bool finish = shouldPlacePetFinish();
    if (finish && !choose) {
        Log::Info("Placed pet finish after {0:0.00} seconds. Target: {1}s",
                  static_cast<float>(timeSinceLastAttachedPlayer), Game::info ? Game::info->petRideDuration() : 0);
        Game::level->PlacePetRideFinish();
    } else if (!Game::level->isPetFinishPlaced() && !choose) {
        Game::level->PlaceChoosePathSegment();
    }
}
