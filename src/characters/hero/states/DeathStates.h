#pragma once

#include "characters/hero/states/PlayerZabuState.h"

/// Dead, until a revive or a restart. The hero's death hands the run to the revive offer; a ghost's is only a fall.
class PlayerZabuState_Dead : public PlayerZabuState {
public:
    using PlayerZabuState::PlayerZabuState;

    void Enter() override;
    void Update(float deltaTime) override;

    Ref<WorldCollider> hitWorldCollider;  ///< What killed him, where that matters.

protected:
    void KillTouchedEntities();

private:
    bool reviveSequenceStarted = false;
};

/// Skidding to a halt, or off an edge.
class PlayerZabuState_DeadSlide : public PlayerZabuState_Dead {
public:
    using PlayerZabuState_Dead::PlayerZabuState_Dead;

    void Enter() override;
    void Update(float deltaTime) override;
};

/// Flat against a wall.
class PlayerZabuState_DeadFullStop : public PlayerZabuState_Dead {
public:
    using PlayerZabuState_Dead::PlayerZabuState_Dead;

    void Enter() override;
    void Update(float deltaTime) override;

private:
    bool sliding = false;
};

/// Afloat on water or lava.
class PlayerZabuState_DeadDrown : public PlayerZabuState_Dead {
public:
    PlayerZabuState_DeadDrown(ZabuState id, ZabuRunner& player);

    void Enter() override;
    void Update(float deltaTime) override;

private:
    int lastRandomIndex = 0;
};

class PlayerZabuState_DeadUnderwater : public PlayerZabuState_Dead {
public:
    PlayerZabuState_DeadUnderwater(ZabuState id, ZabuRunner& player);

    void Enter() override;
    void Exit() override;
};

/// In the crocodile's jaws.
class PlayerZabuState_DeadCrocodile : public PlayerZabuState_Dead {
public:
    PlayerZabuState_DeadCrocodile(ZabuState id, PlayerZabu& player);

    void Enter() override;
    void Exit() override;
};

/// Knocked out of the treetops during an event, which ends the run.
class PlayerZabuState_DeadTreeTops : public PlayerZabuState_Dead {
public:
    using PlayerZabuState_Dead::PlayerZabuState_Dead;

    void Enter() override;
};

/// Knocked out of the treetops at any other time: he lives, and lands in the Jungle.
class PlayerZabuState_DeadFall : public PlayerZabuState {
public:
    using PlayerZabuState::PlayerZabuState;

    void Enter() override;
    void Update(float deltaTime) override { MotorStep(deltaTime); }
    void Exit() override;
};
