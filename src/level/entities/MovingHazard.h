#pragma once

#include "characters/PlayableCharacter.h"
#include "characters/entities/LevelEntity.h"
#include "characters/entities/LevelEntityConfig.h"
#include "foundation/events/CharacterEvents.h"
#include "foundation/events/GameEvents.h"
#include "foundation/events/LevelEvents.h"
#include "foundation/events/RunEvents.h"

class RigidBody;

/// How the chaser closes in. Speeds are units per step.
class MovingHazardConfig : public Record {
public:
    float acceleration = 0.0015f;
    float deceleration = -0.003f;
    float maxDistance = 30;  ///< It never falls further behind a hero in play.
    float deadDistance = 15;
    float deadDeceleration = -0.003f;
    float transitionDistance = 15;
    float transitionDeceleration = -0.005f;
    bool disappearDownwards = true;  ///< Sinks away, rather than stopping, while the hero is dead or carried.
    float disappearDeceleration = -0.005f;
    float disappearDownSpeed = -0.05f;
    Curve moveSpeedModifier = Curve::Constant(1);  ///< On its top speed, over the gap.
    AUTHORED(Record, acceleration, deceleration, maxDistance, deadDistance, deadDeceleration, transitionDistance,
             transitionDeceleration, disappearDownwards, disappearDeceleration, disappearDownSpeed, moveSpeedModifier)
};

/// The chaser: a heap that rolls after the hero, never more than `maxDistance` behind, kills whoever it touches and
/// flattens whatever lies in its path while it is close.
class MovingHazard : public LevelEntity {
public:
    NESTED_ENUM(State, Idle, Move, Tutorial_KeepDistance, Tutorial_CatchUp);
    using FollowMoveSpeed = ::FollowMoveSpeed;

    static constexpr int maxColliders = 32;

    void OnReset() override;
    bool isHazard() const override { return true; }
    void OnPlayerUpdate(PlayableCharacter& player) override;

    void ChangeState(State state) { _state = state; }
    State state() const { return _state; }
    Vec3 velocity() const { return _velocity; }
    const MovingHazardConfig& config() const { return *_config; }

private:
    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void ClearPath();
    void MoveTo(Vec3 position);
    Vec3 bodyPosition() const;
    float heroBaseMoveSpeed() const;

    void OnGameRestart(GameRestartEvent&) { OnReset(); }
    void OnLevelIntroFinish(LevelIntroFinishEvent&);
    void OnLevelInitialized(LevelInitializedEvent&);
    void OnGoldenBanana(GoldenBananaPowerupEvent& event);
    void OnPlayerAction(PlayerZabuActionEvent& event);

    Asset<MovingHazardConfig> _config;
    Ref<RigidBody> body;
    Ref<PlayerZabu> _player;
    std::vector<Ref<SphereCollider>> colliders;  ///< What it flattens.
    AUTHORED(LevelEntity, Required(_config), body, _player, colliders)
    HANDLES(LevelEntity, OnGameRestart, OnLevelIntroFinish, OnLevelInitialized, OnGoldenBanana, OnPlayerAction)

    State _state = State::Idle;
    Vec3 _velocity;  ///< Units per step.
    float playerMoveSpeed = 0.2f;
    std::optional<Tavrin::BulkEventRegistration> bulkEventRegistration;
    std::array<Collider*, maxColliders> _tempColliders{};
    std::vector<Ref<LevelEntity>> _collidingLevelEntities, _remainingLevelEntities;
};
