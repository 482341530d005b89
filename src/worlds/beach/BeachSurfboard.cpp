/*
 * Drives a surfboard that the hero can ride, jump off and land on again. Each fixed step the state
 * machine updates the current state, which first checks for a change of state and then runs the
 * shared physics in UpdatePhysics. Mounting forces Move, a jump sends the board into Follow to
 * keep under the hero, and his death or a full stop leads to Dead. Velocities are in units per
 * fixed step, and the water height comes from the game's water controller, without which the board
 * is never afloat.
 */
#include "worlds/beach/BeachSurfboard.h"

#include "characters/entities/WorldCollider.h"
#include "data/perks/PerksManager.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ParticleEmitter.h"
#include "foundation/ListExtensions.h"
#include "game/GameInfo.h"
#include "game/GameInput.h"
#include "level/entities/EntityRules.h"
#include "level/entities/WaterController.h"

REGISTER(Beach_Surfboard);
REGISTER(Beach_SurfboardConfig);

using namespace EntityRules;

namespace {

constexpr float kSurfFloatDepth = 0.5f;     ///< Below the surface, where its origin rides.
constexpr float kSurfOnWaterMargin = 0.1f;  ///< Above its floating line, it still counts as on the water.
constexpr float kSurfJumpHeight = 3;        ///< Its own hop.
constexpr float kSurfRiderJumpHeight = 6.5f;
constexpr float kSurfWreckBounce = 2;
constexpr float kSurfRiderSpeedSeconds = 1;  ///< He keeps the board's pace this long after a jump.
const AnimationName kSurfVelocity{"Velocity"};
const AnimationName kSurfRandom{"Random"};
const AnimationName kSurfJump{"Jump"};

PlayerZabu* SurfHero() {
    return Game::player.get();
}

}  // namespace

using SurfId = Beach_Surfboard::State;
using SurfStateBase = StateMachine<SurfId>::State;

// Common part of the states: Enter starts the state's animation if it has one, and Update moves
// the board. A derived Update has to call this one at its end, or the board stops moving in that
// state.
class Beach_Surfboard::SurfboardState : public SurfStateBase {
public:
    SurfboardState(Beach_Surfboard& board, SurfId id, std::optional<std::string_view> anim)
        : SurfStateBase(id),
          surfboard(board),
          stateAnim(anim ? AnimationName(*anim) : AnimationName()),
          hasAnim(anim.has_value()) {}
    void Enter() override {
        timeInState.Reset();
        if (hasAnim && surfboard.animator) surfboard.animator->CrossFade(stateAnim, 0.1f);
    }
    void Update(float) override { surfboard.UpdatePhysics(); }

protected:
    bool HeroIsDead() const { return SurfHero() && SurfHero()->isDead(); }

    Beach_Surfboard& surfboard;
    Timer timeInState{Timer::FixedTime};
    AnimationName stateAnim;
    bool hasAnim;
};

class Beach_Surfboard::StateIdle : public SurfboardState {
public:
    explicit StateIdle(Beach_Surfboard& board) : SurfboardState(board, SurfId::Idle, "Idle") {}
    void Update(float dt) override {
        if (HeroIsDead()) {
            surfboard.ChangeState(SurfId::Dead);
        } else if (surfboard.startAction == StartAction::FollowPlayer && SurfHero() && surfboard.attachTarget &&
                   SurfHero()->position().x > surfboard.attachTarget->position().x) {
            surfboard.ChangeState(SurfId::Follow);
        }
        SurfboardState::Update(dt);
    }
};

class Beach_Surfboard::StateMove : public SurfboardState {
public:
    explicit StateMove(Beach_Surfboard& board) : SurfboardState(board, SurfId::Move, "Land") {}
    void Enter() override {
        SurfboardState::Enter();
        surfboard.P_Splash->Play();
        for (ParticleEmitter* wake : surfboard.P_WhileActive) {
            if (wake) wake->Play();
        }
        if (Game::audio) Game::audio->Play_2D("Surfboard_Land");
    }
    // Ends the wake on every way out of Move, whether by a jump or by death.
    void Exit() override {
        for (ParticleEmitter* wake : surfboard.P_WhileActive) {
            if (wake) wake->Stop();
        }
    }
    void Update(float dt) override {
        if (HeroIsDead()) {
            surfboard.ChangeState(SurfId::Dead);
        } else if (WantsJump() && (surfboard.collidingWithWater || surfboard.controller().collidingWithGround())) {
            // Reached only with water or ground under the board, so it can't jump again in
            // mid-air.
            surfboard.JumpOff();
        }
        SurfboardState::Update(dt);
    }

private:
    static bool WantsJump() {
        const PlayerZabu* hero = SurfHero();
        const bool pressed = Game::input && Game::input->Pressed();
        // A press that came slightly too early still counts: with a window of 0.2, an attempt
        // missed 0.15 ago makes the board jump as it touches down.
        return pressed ||
               (hero && hero->timeSinceLastMissedJumpAttempt < hero->config().jumpInputBeforeCollisionDuration);
    }
};

class Beach_Surfboard::StateFollow : public SurfboardState {
public:
    // Has no animation of its own, so the jump animation that JumpOff starts isn't replaced on
    // entering.
    explicit StateFollow(Beach_Surfboard& board) : SurfboardState(board, SurfId::Follow, std::nullopt) {}
    void Update(float dt) override {
        if (HeroIsDead()) {
            surfboard.ChangeState(SurfId::Dead);
        } else if (SurfHero() && surfboard.attachTarget) {
            // Uses the gap along x as the speed: a hero at 10 with the attach point at 9.6 gives
            // 0.4, enough to close it in one step before UpdatePhysics adjusts it.
            surfboard.controller().SetVelocityForward(SurfHero()->position().x - surfboard.attachTarget->position().x);
        }
        SurfboardState::Update(dt);
    }
};

class Beach_Surfboard::StateDead : public SurfboardState {
public:
    explicit StateDead(Beach_Surfboard& board) : SurfboardState(board, SurfId::Dead, "Dead") {}
    void Enter() override {
        SurfboardState::Enter();
        for (ParticleEmitter* wake : surfboard.P_WhileActive) {
            if (wake) wake->Stop();
        }
    }
};

void Beach_Surfboard::OnCreate() {
    PlayableCharacter::OnCreate();
    _fsm.AddState<StateIdle>(*this);
    _fsm.AddState<StateMove>(*this);
    _fsm.AddState<StateFollow>(*this);
    _fsm.AddState<StateDead>(*this);
    // The states have to be registered before one can be forced.
    _fsm.ForceState(State::Idle);
}

void Beach_Surfboard::Start() {
    Initialize();
}

void Beach_Surfboard::Initialize() {
    PlayableCharacter::Initialize();
    _fsm.ForceState(State::Idle);
    controller().ResetVelocity();
    hazardFollowSpeed = FollowMoveSpeed::Zabu;
    collidingWithWater = false;
}

void Beach_Surfboard::FixedUpdate() {
    PlayableCharacter::FixedUpdate();
    _fsm.UpdateState(Time::kFixedStep);
    // Read after the state's update, so the animator sees this step's speed.
    if (animator) animator->SetFloat(kSurfVelocity, controller().velocity().x);
}

// Moves the board one fixed step. It first moves freely through the controller; if that step turns
// out to be over water, the move is replaced by one from the old position with the velocity the
// water allows.
void Beach_Surfboard::UpdatePhysics() {
    const Beach_SurfboardConfig& tuning = boardConfig();
    Vec3 v = controller().velocity();
    const float run = RunSpeed();
    const float goal = isMoving() ? baseMoveSpeed() * run : 0;
    // Approaches the goal without overshooting: at 0.25 with goal 0.3 and acceleration 0.1 it
    // becomes 0.3, and at 0.5 with deceleration 0.05 it becomes 0.45.
    v.x = goal > v.x ? std::min(goal, v.x + tuning.acceleration) : std::max(goal, v.x - tuning.deceleration);
    v.y = controller().collidingWithGround() ? 0 : v.y + tuning.gravity;

    // Over the water one step carries it from where it was, held up at its floating line.
    Vec3 p = controller().motor().position();
    const Vec3 moved = v;
    Vec3 step = moved;
    controller().MoveBy(step);
    collidingWithWater = CheckWaterCollision(v, p);
    if (!collidingWithWater) return;
    controller().SetVelocity(v);
    controller().MoveTo(p + v);
    controller().ForceNotGroundedState();
    // Only an idle board tilts with the waves; in the other states it is laid flat while on the
    // water.
    const float angle = isIdle() && Game::waterController ? Game::waterController->GetSurfaceAngle(p.x) : 0;
    controller().rigidbody().SetRotation(AngleAxis(angle, kForward));
    object().SetRotation(AngleAxis(angle, kForward));
}

bool Beach_Surfboard::CheckWaterCollision(Vec3& velocity, Vec3& position) const {
    if (!Game::waterController) return false;
    // Height above the floating line, which lies 0.5 under the surface. With the surface at 2 the
    // line is at 1.5, so a board at 1.3 gives -0.2 and one at 1.55 gives 0.05.
    const float d = position.y - Game::waterController->GetSurfaceHeight(position.x) + kSurfFloatDepth;
    // A board sinking below the line is lifted onto it and stops falling: from 1.3 it is set to
    // 1.5.
    if (d < 0 && velocity.y < 0) {
        velocity.y = 0;
        position.y -= d;
    } else if (velocity.y < -d) {
        // Limits the step so that it ends on the line: at 0.05 above it, a fall of 0.2 is cut to
        // 0.05. A board below the line that rises too slowly is sped up to reach it in this step.
        velocity.y = -d;
    }
    return d < kSurfOnWaterMargin;
}

void Beach_Surfboard::JumpOff() {
    controller().SetVelocityUp(CalculateJumpVelocityForHeight(kSurfJumpHeight, boardConfig().gravity));
    controller().ForceNotGroundedState();
    Report(ObjectiveEvent::Player_Jump);
    PlayerZabu* hero = SurfHero();
    // The hero is launched only if he is riding this very board. He is released from the attach
    // point before he jumps, then takes over the board's forward speed.
    if (hero && hero->attachedToPlayer.get() == this) {
        hero->attachedToTarget = nullptr;
        hero->Jump(kSurfRiderJumpHeight);
        hero->runController->SetVelocityForward(controller().velocity().x);
        hero->runController->SetConfigModifier(
            RunControllerConfigModifier{.moveSpeedOverride = baseMoveSpeed(), .duration = kSurfRiderSpeedSeconds});
    }
    if (animator) {
        static constexpr std::array kJumpAnimations{0, 1, 2};
        lastJumpAnimation = Tavrin::ListExtensions::GetRandom(kJumpAnimations, lastJumpAnimation);
        animator->SetInt(kSurfRandom, lastJumpAnimation);
        animator->CrossFade(kSurfJump, 0.1f);
    }
    ChangeState(State::Follow);
    P_Splash->Play();
    if (Game::audio) Game::audio->Play_2D("Surfboard_Jump");
    // TryUsePerk comes last in the condition, so the perk is only tried on an actual jump.
    if (Game::perks && Game::perks->TryUsePerk(PerkId::BANANA_ON_JUMP)) AddPickup(1, positionCenter(), true);
}

void Beach_Surfboard::AttachPlayer(PlayableCharacter& rider) {
    // An idle board is moved so that its attach point is under the rider: for a rider at x 20 and
    // an offset of 0.5 it goes to 19.5. Height and depth stay. This comes before the base class
    // attaches him.
    if (isIdle() && attachTarget) {
        const Vec3 offset = attachTarget->rotation() * attachTarget->localPosition();
        const Vec3 at = controller().motor().position();
        controller().Teleport({rider.position().x - offset.x, at.y, at.z});
    }
    PlayableCharacter::AttachPlayer(rider);
    _fsm.ForceState(State::Move);
    // The rider's speed carries over if it is higher, but the board never starts below its base
    // speed.
    controller().SetVelocityForward(std::max(baseMoveSpeed(), rider.velocity().x));
}

void Beach_Surfboard::ThrowOff(DetachType detachType) {
    // A dead rider isn't detached here; the sounds play either way.
    if (attachedPlayer && !attachedPlayer->isDead()) DetachPlayer(*attachedPlayer, detachType, false);
    if (Game::audio) {
        Game::audio->Play_2D("Surfboard_Hit");
        Game::audio->Play_2D("Zabu_Voice_Surfboard_Exit");
    }
}

void Beach_Surfboard::OnHit(WorldCollider& worldCollider) {
    PlayableCharacter::OnHit(worldCollider);
    if (worldCollider.HasFlag(CollisionFlag::Ground | CollisionFlag::DeathFullStop)) {
        controller().SetVelocityForward(0);
        ChangeState(State::Dead);
        ThrowOff(isMoving() ? DetachType::Jump : DetachType::None);
    }
    // From here on only a moving board matters. Traversable ground counts as a hit only while the
    // board is on the water, so on land it can run over it.
    if (!isMoving()) return;
    if (worldCollider.HasFlag(CollisionFlag::Hazard) ||
        (worldCollider.HasFlag(CollisionFlag::Traversable) && collidingWithWater)) {
        Kill(worldCollider.collisionFlags(), &worldCollider, nullptr);
    }
}

// A hit on the board is passed on to its rider and the board itself doesn't change state. Without
// a rider, or while he can't be hit, nothing happens and the ride goes on.
void Beach_Surfboard::Kill(CollisionFlag, WorldCollider* worldCollider, LevelEntity*) {
    PlayerZabu* hero = dynamic_cast<PlayerZabu*>(attachedPlayer.get());
    if (!hero || !IsHero(*hero) || !hero->canBeHit()) return;
    // Given before the hero is killed and detached, so he is thrown upwards as he leaves the
    // board.
    hero->runController->SetVelocityUp(0.5f);
    hero->Kill(CollisionFlag::Hazard, worldCollider, nullptr);
    DetachPlayer(*hero, DetachType::None, false);
    if (Game::audio) {
        Game::audio->Play_2D("Surfboard_Hit");
        Game::audio->Play_2D("Zabu_Voice_Surfboard_Exit");
    }
}

void Beach_Surfboard::OnHit(PlayableCharacter& other) {
    PlayableCharacter::OnHit(other);
    // A wrecked board gives a living hero who touches it a small hop.
    if (isDead() && !other.isDead() && IsHero(other)) Game::player->Jump(kSurfWreckBounce);
}

void Beach_Surfboard::OnLevelEntityEnter(LevelEntity& levelEntity, Collider& collider) {
    PlayableCharacter::OnLevelEntityEnter(levelEntity, collider);
    // The board names itself as the killer, so entities that ignore a kill without a character,
    // such as the barrel and the snake, do react to it.
    levelEntity.Kill(this);
}
