#pragma once

#include "characters/ghosts/PlayerZabuGhost.h"
#include "characters/hero/states/CarriedStates.h"
#include "characters/hero/states/DeathStates.h"

/// What only a ghost runner does; everything else it does in the hero's own states. Its rides are plain ones: the
/// ghost pet carries it.
class PlayerZabuGhostState : public PlayerZabuState {
public:
    PlayerZabuGhostState(ZabuState id, PlayerZabuGhost& player) : PlayerZabuState(id, player), _ghost(player) {}

protected:
    PlayerZabuGhost& _ghost;
};

/// Its flight after a ghost pet has thrown it off: far ahead and down to the track's level, where it dies.
class PlayerZabuGhostState_PetDismount : public PlayerZabuGhostState {
public:
    using PlayerZabuGhostState::PlayerZabuGhostState;
    void Enter() override;
    void Update(float deltaTime) override;

private:
    float duration = 1;
    Vec3 splinePoints[3];
};

/// Swinging on a ghost vine. It lets go at a moment of the swing that it draws as it grabs, between half-way and
/// the vine's drop, and gets the boost of a well-timed release if the window is open by then.
class PlayerZabuGhostState_Swing : public PlayerZabuState_Swing {
public:
    using PlayerZabuState_Swing::PlayerZabuState_Swing;
    void Enter() override;

    float normalizedSwingRelease = 1;

private:
    bool WantsToLetGo() const override { return vine && vine->normalizedSwingTime() > normalizedSwingRelease; }
};

/// Knocked out of the treetops, below the world: it lies still.
class PlayerZabuGhostState_DeadTreeTops : public PlayerZabuState_Dead {
public:
    using PlayerZabuState_Dead::PlayerZabuState_Dead;
    void Update(float deltaTime) override;
};

/// Unseen and still until the manager takes it back.
class PlayerZabuGhostState_DeadDissolveGhost : public PlayerZabuState_Dead {
public:
    PlayerZabuGhostState_DeadDissolveGhost(ZabuState id, PlayerZabuGhost& player);
    void Enter() override;
    void Update(float /*deltaTime*/) override {}
    void Exit() override;

private:
    PlayerZabuGhost& _ghost;
};
