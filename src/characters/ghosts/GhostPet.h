#pragma once

#include "characters/PlayableCharacter.h"
#include "foundation/StateMachine.h"

class ParticleEmitter;

/// A see-through copy of a pet, made for a ghost runner that touched the real one, which stays for the hero. It
/// moves by itself, carries its rider for a while, then leaves and fades away with it. It pays the hero for
/// overtaking it, and touches nothing else of the run: no distance, pickups, free hits, banana bonus or sounds.
class GhostPet : public PlayableCharacter {
public:
    /// It leaves once it has carried its rider this long, unless the hero is riding a pet meanwhile.
    static constexpr float rideSeconds = 2;

    bool isPet() const override { return true; }
    bool isGhost() const override { return true; }
    bool isGhostPet() const override { return true; }
    /// Whether the manager should keep it.
    virtual bool isInView() const = 0;

    /// Its own colliders only notice what they meet: nothing stands on a ghost or is pushed by it.
    void Initialize() override;

    /// Dies where it is, and throws its rider off. Letting the rider go kills it again, before its death has begun:
    /// that second call does nothing.
    void Kill(CollisionFlag collisionFlags, WorldCollider* worldCollider, LevelEntity* levelEntity) final;
    /// Takes the rider's own speed. Unlike a real pet's ride, this one is no part of the run.
    void AttachPlayer(PlayableCharacter& playableCharacter) override;
    /// Lets the rider go, and tells it so.
    void DetachPlayer(PlayableCharacter& playableCharacter, DetachType detachType, bool sendEvent) override;
    /// Fades away where it is, with a ghost runner that rides it.
    void Dissolve();
    /// Takes in what it touches where it is placed, before anyone rides it, as the real pet did while it waited:
    /// otherwise the ground that the pet stood on would count as a hit at once.
    void TouchWhatIsHere() { CheckCollisions(); }

    float globalSpeedModifier = 1;  ///< Drawn at its placing, then its rider's.
    Ref<ParticleEmitter> particleDisolve;
    AUTHORED(PlayableCharacter, particleDisolve)

protected:
    /// Enters its own state of having faded away.
    virtual void EnterDissolve() = 0;
    /// Primes its own dead state.
    virtual void PrimeDeath() = 0;
    /// Its dead state is primed, and comes at the next step.
    virtual bool isDying() const = 0;
    /// Its rider has been on long enough, and the hero rides no pet.
    bool isRideOver() const;
    /// Its own moves, each fixed step.
    virtual void Step(float deltaTime) = 0;

private:
    void FixedUpdate() final;
};

/// The ghost of a pet whose moves are the states `StateId`, tuned by the real pet's `Config`: what such a ghost tells
/// of itself from its state alone.
template <class StateId, class Config>
class GhostPetWith : public GhostPet {
public:
    using State = StateId;

    const Config& config() const { return static_cast<const Config&>(*_config); }

    bool isDashing() const override { return IsIn(State::Dash); }
    bool isDead() const override { return IsIn(State::Dead) || IsIn(State::DeadDissolveGhost); }
    bool isReady() const override { return !isDead(); }
    bool isControlling() const override { return !IsIn(State::Idle) && !isDead(); }
    bool isIdle() const { return IsIn(State::Idle); }
    State CurrentState() const { return fsm.CurrentStateID(); }

protected:
    bool isDying() const override { return fsm.NextStateID() == State::Dead; }
    bool IsIn(State state) const { return fsm.CurrentStateID() == state; }

    StateMachine<State> fsm;
};
