#pragma once

#include "characters/entities/LevelEntity.h"
#include "characters/entities/LevelEntityConfig.h"
#include "engine/core/Sequence.h"
#include "foundation/Timer.h"
#include "foundation/events/GameEvents.h"
#include "foundation/events/LevelEvents.h"
#include "level/entities/LevelVent.h"
#include "level/entities/ObstacleStatic.h"

class Animator;
class FXRef;
class PositionFollower;
class RigidBody;

/// A vent in the ice that warns with a wisp, then blows a column of steam that lifts the hero.
class Snow_Geyser : public LevelVent {
    AUTHORED(LevelVent)
};

/// A seal dozing on the ice: land on it and it tosses the hero up, once; the penguin too. If the ice it lies on
/// drifts away it flops off into the water.
class Snow_Seal : public LevelEntity {
public:
    NESTED_ENUM(State, Idle, Bounce, Falling);

    void OnPlayerEnter(PlayableCharacter& player) override;
    void OnPlayerPassed(PlayableCharacter& player) override;
    void OnReset() override;
    State state() const { return _state; }

    /// The push that sends it tumbling off when the ground goes.
    static inline const Vec3 fallImpulse{0, 20, 2};
    static inline const Vec3 fallTorque{-4, 0, 0};

private:
    void OnCreate() override;
    void FixedUpdate() override;
    void Bounced();

    Asset<JumpPadConfig> _config;
    Ref<Animator> animator;
    Ref<Object> _visuals;  ///< Turned and mirrored at each reset.
    Ref<RigidBody> body;   ///< Kinematic until it falls.
    Ref<FXRef> _fxBounce;
    AUTHORED(LevelEntity, Required(_config), animator, _visuals, Required(body), _fxBounce)

    State _state = State::Idle;
    LayerMask groundLayerMask;
};

/// A snowman in the way. Jump so that his hat is knocked off and he stands; run into him and he is flattened.
class Snow_ObstacleStatic_Snowman : public ObstacleStatic {
public:
    void OnPlayerEnter(PlayableCharacter& player) override;
    void OnPlayerPassed(PlayableCharacter& player) override;
    void Kill(PlayableCharacter* player) override;
    void OnReset() override;
    bool hasHat() const { return visuals_Hat && visuals_Hat->activeSelf(); }

private:
    Ref<Collider> collider_Hat;
    Ref<Object> visuals_Hat;
    Ref<FXRef> FX_Hat;
    AUTHORED(ObstacleStatic, Required(collider_Hat), Required(visuals_Hat), FX_Hat)

    std::optional<CastHit> raycastHit;  ///< The last sweep's hit on the hat.
};

/// A whirl of snow that sets off toward the hero as he comes near, and freezes him solid if he lingers in it.
class Snow_Tornado : public LevelEntity {
public:
    void OnPlayerEnter(PlayableCharacter& player) override;
    void OnPlayerUpdate(PlayableCharacter& player) override;
    void OnReset() override;
    bool isTriggered() const { return triggered; }

private:
    void OnCreate() override;
    void FixedUpdate() override;

    float speed = 3;  ///< Units a second, along its own -x.
    float range = 20;
    float freezeDelayDuration = 0.2857f;  ///< Seconds inside it at a run speed of 1.
    AUTHORED(LevelEntity, speed, range, freezeDelayDuration)

    bool triggered = false;
    Ref<Object> player;  ///< The hero.
    Timer timePlayerInside{Timer::FixedTime};
    bool frozePlayer = false;
};

/// A whale that surfaces under the track: whoever lands on it is thrown high by its spout.
class Snow_Whale : public LevelEntity {
public:
    void OnPlayerEnter(PlayableCharacter& player) override;
    void ApplyImpact(float impact, PlayerZabu& player) override;
    void OnPlayerPassed(PlayableCharacter& player) override;
    void OnReset() override;

    static constexpr float kBounceEffectStart = 0.2f;

private:
    void TouchedByHero();

    Asset<JumpPadConfig> _config;
    Ref<FXRef> FX_Bounce;
    Ref<Animator> animator;
    AUTHORED(LevelEntity, Required(_config), FX_Bounce, animator)

    bool playerTouched = false;
};

/// The snow that falls over the whole world, blown along in gusts that come and go.
class Snow_SnowFX : public Component {
public:
    float currentVelocity() const { return snowVelocity; }

private:
    void Start() override;
    void OnDestroy() override;
    void Update() override;

    void OnGameRestart(GameRestartEvent&) { Reset(); }
    void OnLevelInitialized(LevelInitializedEvent&) { Reset(); }
    void OnCameraChange(VirtualCameraChangeEvent&) { Reset(); }
    void Reset();
    Sequence Restart();

    Ref<FXRef> FX_Snow;
    Ref<PositionFollower> positionFollower;
    AUTHORED(Component, Required(FX_Snow), positionFollower)
    HANDLES(Component, OnGameRestart, OnLevelInitialized, OnCameraChange)

    std::optional<Tavrin::BulkEventRegistration> bulkEventRegistration;
    float timer = 0;
    float timerSpeed = 1;
    float snowVelocity = 0;
    float snowVelocityTarget = 5;
};
