#pragma once

#include "characters/entities/LevelEntity.h"
#include "engine/audio/SoundId.h"

class RigidBody;

/// A springy block or plank that sags under a character, dips hard when the hero lands on it or jumps off, swings
/// back on a damped spring, and throws higher a jump made while it swings up.
class SpringPlatform : public LevelEntity {
public:
    NESTED_ENUM(Movement, Single, Double);
    NESTED_ENUM(BounceState, down, up, done);

    void OnReset() override;
    void OnPlayerEnter(PlayableCharacter& player) override;
    void OnPlayerUpdate(PlayableCharacter& player) override;
    void OnPlayerExit(PlayableCharacter& player) override;
    void ApplyImpact(float impact, PlayerZabu& player) override;
    float ModifyJump(float origJump) override;

    void Trigger(PlayableCharacter& player);

    bool isTriggered() const { return triggered; }
    bool isBonusWindowOpen() const { return firstBounce; }
    /// Of the platform, or of its two ends on average: its height, vertical velocity and target height.
    Vec3 heightVelocityTarget() const;

protected:
    void OnCreate() override;
    void FixedUpdate() override;

private:
    /// One end of a plank, in world space.
    struct End {
        Vec3 rest, target, position, velocity;
    };

    float PressWeight(Vec3 point) const;
    Vec3 PressedSingle(Vec3 offset) const;
    void PressDouble(Vec3 offset, float weight, float keep);
    void SpringStep(Vec3& position, Vec3 target, Vec3& velocity) const;
    void TrackFirstBounce(float verticalVelocity);
    Vec3 startLocalPosition() const { return initialLocalPosition; }

    Ref<RigidBody> body;
    Ref<BoxCollider> collider;
    Movement movement = Movement::Single;
    float jumpBonus = 0.1f;         ///< Units per step, for a jump while it rises.
    float perfectJumpBonus = 0.2f;  ///< Instead, for one at the top of its swing.
    float perfectJumpMinVel = 0.025f;
    float perfectJumpOffset = 0.01f;
    float lowImpactReponse = -0.1f;  ///< How far a standing character presses it.
    float highImpactResponse = -1;   ///< How far a landing or a take-off does.
    float tension = 10;
    float friction = 10;
    float mass = 100;
    SoundId sfxPlayerTrigger;
    AUTHORED(LevelEntity, body, Required(collider), movement, jumpBonus, perfectJumpBonus, perfectJumpMinVel,
             perfectJumpOffset, lowImpactReponse, highImpactResponse, tension, friction, mass, sfxPlayerTrigger)

    Vec3 impactTarget;
    Vec3 target;
    BounceState firstBounceState = BounceState::done;
    bool triggered = false;
    bool firstBounce = false;
    Vec3 targetLocalPosition;
    Vec3 velocity;  ///< Units per step.
    End left, right;
};
