/*
 * Drives a chaser along x behind the hero and breaks what it overlaps when it is near him. The
 * event handlers set the state, the pace or the speed, and FixedUpdate turns these into one move
 * per step. A dead or carried hero overrides the state, so those cases are handled before it is
 * looked at. OnReset leaves the chaser idle, so a handler that starts it must set Move after the
 * reset.
 */
#include "level/entities/MovingHazard.h"

#include "engine/physics/RigidBody.h"
#include "game/GameInfo.h"
#include "level/entities/EntityRules.h"

REGISTER(MovingHazard);
REGISTER(MovingHazardConfig);

using namespace EntityRules;

namespace {

constexpr float kClearPathDistance = 20;
constexpr float kStartBehind = 200;  ///< Out of sight at the start, whatever the gap it keeps.
constexpr float kBackOffSpeed = -10;
constexpr float kTutorialGap = 17.5f;

bool Contains(const std::vector<Ref<LevelEntity>>& list, const LevelEntity* entity) {
    return std::ranges::any_of(list, [entity](const Ref<LevelEntity>& item) { return item.get() == entity; });
}

}  // namespace

void MovingHazard::OnCreate() {
    LevelEntity::OnCreate();
    bulkEventRegistration = Tavrin::EventSystem::Register(this);
}

void MovingHazard::OnDestroy() {
    if (bulkEventRegistration) bulkEventRegistration->Unregister();
    bulkEventRegistration.reset();
}

void MovingHazard::Start() {
    if (!_player) _player = Game::player;
    playerMoveSpeed = heroBaseMoveSpeed();
}

// With no hero it returns the last stored pace, so playerMoveSpeed keeps its value instead of
// dropping to zero.
float MovingHazard::heroBaseMoveSpeed() const {
    return _player ? _player->baseMoveSpeed() : playerMoveSpeed;
}

Vec3 MovingHazard::bodyPosition() const {
    return RigidBody::PositionOf(body, *this);
}

void MovingHazard::MoveTo(Vec3 position) {
    RigidBody::Move(body, *this, position);
}

void MovingHazard::OnReset() {
    LevelEntity::OnReset();
    Game::movingHazard = this;
    if (!_player) _player = Game::player;
    _velocity = Vec3(0);
    const float heroX = _player ? _player->position().x : position().x;
    // With the hero at x 50 and a maxDistance of 30, the larger value, 200, wins and it starts at
    // x -150.
    MoveTo({heroX - std::max(_config->maxDistance, kStartBehind), 0, 0});
    _state = State::Idle;
    // Both lists are emptied so that an entity it overlapped before the reset counts as newly met
    // afterwards.
    _collidingLevelEntities.clear();
    _remainingLevelEntities.clear();
}

void MovingHazard::OnPlayerUpdate(PlayableCharacter& player) {
    if (player.isTransitioning() || player.isDead()) return;
    player.Kill(CollisionFlag::Hazard, nullptr, this);
    if (IsHero(player)) Report(ObjectiveEvent::Player_Kill_ByBananaMountain);
}

void MovingHazard::OnLevelIntroFinish(LevelIntroFinishEvent&) {
    OnReset();
    _state = State::Move;
}

void MovingHazard::OnLevelInitialized(LevelInitializedEvent&) {
    OnReset();
    if (Game::info && Game::info->isRunActive) _state = State::Move;
}

void MovingHazard::OnGoldenBanana(GoldenBananaPowerupEvent& event) {
    _state = event.active ? State::Idle : State::Move;
}

void MovingHazard::OnPlayerAction(PlayerZabuActionEvent& event) {
    if (!_player) return;
    if (event.action == PlayerZabuAction::Mount) {
        // When the hero is attached to another character, that character sets the pace.
        const PlayableCharacter* mount = _player->attachedToPlayer ? _player->attachedToPlayer.get() : _player.get();
        const float speed =
            mount->hazardFollowSpeed == FollowMoveSpeed::Zabu ? heroBaseMoveSpeed() : mount->baseMoveSpeed();
        playerMoveSpeed = speed;
        // The speed jumps to the new pace at once. On a dismount only the pace changes, and the
        // cap in FixedUpdate brings the speed down.
        _velocity.x = speed;
    } else if (event.action == PlayerZabuAction::Dismount || event.action == PlayerZabuAction::StartRun) {
        playerMoveSpeed = heroBaseMoveSpeed();
    }
}

void MovingHazard::FixedUpdate() {
    if (!_player) return;
    const MovingHazardConfig& config = *_config;
    Vec3 at = bodyPosition();
    const float gap = _player->position().x - at.x;
    if (gap < kClearPathDistance) ClearPath();

    const bool heroDead = _player->isDead();
    const bool heroCarried = _player->isTransitioning();
    // This case comes first, so the two below it are reached for a dead or carried hero only when
    // disappearDownwards is off.
    if (config.disappearDownwards && (heroDead || heroCarried)) {
        _velocity.x = std::max(_velocity.x + config.disappearDeceleration, 0.0f);
        _velocity.y = config.disappearDownSpeed;
        MoveTo(at + Vec3(_velocity.x, config.disappearDownSpeed, _velocity.z));
        return;
    }
    if (heroDead) {
        const float limit = gap < config.deadDistance ? kBackOffSpeed : 0;
        const float speed = _velocity.x + config.deadDeceleration;
        // Forward motion ends at once, then it backs off. From 0.2 with the default -0.003 the
        // speed goes to 0, then -0.003, then -0.006, until the gap reaches deadDistance and the
        // limit of 0 stops it.
        _velocity.x = speed < limit ? limit : std::min(speed, 0.0f);
        _velocity.y = 0;
        MoveTo(at + Vec3(_velocity.x, 0, _velocity.z));
        return;
    }
    if (heroCarried) {
        const float limit = gap < config.transitionDistance ? kBackOffSpeed : 0;
        // Unlike the dead case it coasts: from 0.2 at -0.005 a step it needs about 40 steps to
        // stop, and it rolls back only while the gap is under transitionDistance.
        _velocity.x = std::max(_velocity.x + config.transitionDeceleration, limit);
        _velocity.y = 0;
        MoveTo(at + Vec3(_velocity.x, 0, _velocity.z));
        return;
    }

    // At a gap of 50 and a maxDistance of 30 it is put 30 behind the hero before this step's
    // velocity is added.
    if (gap > config.maxDistance) at.x = _player->position().x - config.maxDistance;
    switch (_state) {
        case State::Idle: _velocity = Vec3(0); break;
        case State::Move: {
            float limit = playerMoveSpeed;
            const PlayableCharacter& pace = _player->attachedToPlayer ? *_player->attachedToPlayer : *_player;
            if (pace.hazardFollowSpeed != FollowMoveSpeed::None) {
                limit *= config.moveSpeedModifier.Evaluate(gap) * (Game::info ? Game::info->globalSpeedModifier() : 1);
            }
            const float speed = _velocity.x + config.acceleration;
            // It gains speed gradually, about 134 steps from rest to 0.2 at the default
            // acceleration, but a lower limit applies at once.
            _velocity.x = speed < 0 ? 0 : std::min(speed, limit);
            _velocity.y = 0;
            break;
        }
        case State::Tutorial_KeepDistance:
            _velocity.x = playerMoveSpeed * 0.5f;
            _velocity.y = 0;
            break;
        case State::Tutorial_CatchUp: {
            const float speed = playerMoveSpeed;
            const float t = Clamp01(kTutorialGap / gap);
            // Blends from twice the pace when far away to the plain pace at kTutorialGap. At a gap
            // of 35, t is 0.5 and the speed is 1.5 times the pace.
            _velocity.x = 2 * speed + t * (speed - 2 * speed);
            _velocity.y = 0;
            if (_player->isDashing() || _velocity.x >= gap - kTutorialGap) _state = State::Tutorial_KeepDistance;
            break;
        }
    }
    // Y is set, not added to. Each state above leaves the vertical velocity at 0, so a chaser that
    // had sunk comes back to height 0.
    MoveTo({at.x + _velocity.x, _velocity.y, at.z + _velocity.z});
}

void MovingHazard::ClearPath() {
    _collidingLevelEntities.clear();
    for (auto sphere = colliders.rbegin(); sphere != colliders.rend(); ++sphere) {
        if (!*sphere) continue;
        const Vec3 center = bodyPosition() + (*sphere)->center();
        for (Collider* hit : Physics::OverlapSphere(center, (*sphere)->radius(), _tempColliders)) {
            LevelEntity* entity = LevelEntity::Of(hit->object());
            if (!entity) {
                auto* reference = hit->GetComponent<LevelEntityReference>();
                entity = reference ? reference->levelEntity.get() : nullptr;
            }
            if (!entity || entity == this || Contains(_collidingLevelEntities, entity)) continue;
            // Recorded before the check against the last pass. An entity that stays in contact
            // must be in this list, or it would count as new on the next pass and be hit again.
            _collidingLevelEntities.emplace_back(entity);
            if (Contains(_remainingLevelEntities, entity)) continue;
            entity->OnLevelEntityEnter(*this);
            if (entity->isDestroyedByMovingHazard) entity->Kill(nullptr);
        }
    }
    _remainingLevelEntities = _collidingLevelEntities;
}
