#pragma once

#include "engine/core/Sequence.h"
#include "level/entities/ObstaclePhysics.h"

class Renderer;

/// The explosive block of the boar's ride: it pulses red, and when broken it blows up, breaking the obstacles near it,
/// setting off the other blocks there a moment later and throwing the rest of what it reaches into the air. Rows of
/// them go off one after another.
class ObstaclePhysics_BoarHazard : public ObstaclePhysics {
public:
    NESTED_ENUM(State, Idle, Exploding, Exploded);

    void OnReset() override;
    void OnPlayerEnter(PlayableCharacter& player) override;
    void Kill(PlayableCharacter* player) override;
    /// Another explosion reached it: it goes off a little later.
    void KillByExplosion(PlayableCharacter* player);

    State state() const { return _state; }
    Vec3 GetExplodeOffset() const { return explodeOffset; }
    void SetExplodeOffset(Vec3 offset) { explodeOffset = offset; }
    float GetExplodeRadius() const { return explodeRadius; }
    void SetExplodeRadius(float radius) { explodeRadius = radius; }

    /// Seconds over which an explosion grows to its full radius.
    static constexpr float kGrowSeconds = 1.0f / 3;

private:
    void OnCreate() override;
    void Update() override;
    Sequence DelayedKill(Ref<PlayableCharacter> player);
    Sequence Explodes(Ref<PlayableCharacter> player);

    Vec3 explodeOffset{0, 1, 0};
    float explodeRadius = 6;
    Ref<Renderer> renderer;
    AUTHORED(ObstaclePhysics, explodeOffset, explodeRadius, renderer)

    State _state = State::Idle;
    float randomTimerOffset = 0;
};
