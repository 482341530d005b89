#pragma once

#include <map>
#include <string_view>

#include "characters/PlayableCharacter.h"
#include "characters/controller/RunControllerConfig.h"
#include "characters/pets/PlayerFreeHit.h"
#include "data/stats/StatId.h"
#include "foundation/StateMachine.h"

class ParticleEmitter;
class PlayerPickupAttractor;

/// What tells one pet's ride from another's: its names, its statistic, its meter on the HUD.
struct PetRideInfo {
    PetRideType type = PetRideType::None;
    std::string_view soundPrefix;    ///< "Toucan": its sounds are "Toucan_Mount", "Toucan_Hit", ...
    std::string_view analyticsName;  ///< The hero's ride state's name: "RideBird".
    StatId mountStat;
    ObjectiveEvent passObjective;
    ObjectiveEvent rideObjective;
    ZabuState riderState;
    int hudFlag = 0;
};

/// A pet's motor tuning for a state: the state's own entry, or else that of `None`; null when there is neither.
template <class StateId>
const RunControllerConfig* FindPhysicsConfig(const std::map<StateId, RunControllerConfig>& configs, StateId state) {
    if (const auto found = configs.find(state); found != configs.end()) return &found->second;
    if (const auto found = configs.find(StateId::None); found != configs.end()) return &found->second;
    return nullptr;
}

/// What a pet that runs on does once its rider has let go, and the ghost of one alike: the rider keeps its speed, and
/// it dashes off at an event's finish, or else dies where it is.
template <class Pet>
void CarryOnWithoutRider(Pet& pet, PlayableCharacter& rider, PlayableCharacter::DetachType detachType) {
    rider.controller().SetVelocityForward(pet.runController->velocity().x);
    if (detachType == PlayableCharacter::DetachType::EventFinish) {
        pet.ChangeState(Pet::State::Dash);
    } else if (!pet.isDead()) {
        pet.Kill(CollisionFlag::None, nullptr, nullptr);
    }
}

/// An animal that waits in its segment until the hero gets on, then carries him for a while: the ride that every pet
/// has in common. A pet's own class gives its moves and the way its ride starts and ends.
class PlayerPet : public PlayableCharacter {
public:
    bool isPet() const override { return true; }
    std::optional<Mount> mount() const override;

    virtual const PetRideInfo& ride() const = 0;

    Ref<PlayerPickupAttractor> _pickupAttractor;
    Ref<Object> hintPetRide;  ///< Shown to a player who has never ridden this pet.
    AUTHORED(PlayableCharacter, _pickupAttractor, hintPetRide)

    PlayerFreeHit freeHit;

protected:
    /// Waiting again, with the free hits that the pet's upgrades give.
    void ResetRide(int freeHits);
    /// While it waits: whether the hero has just overtaken it.
    void CheckPassedWhileWaiting();
    /// What every pet does once the hero is on; a pet with free hits tells the HUD how many it has.
    void StartRide(bool announceFreeHits = true);
    /// The rider is gone: the HUD's meter goes and the ride is counted.
    void EndRide();
    /// The jolt and sound of a hit, with the pet's own effect played by the caller.
    void PlayHitFeedback();
    /// The shared part of a death, once the pet has primed its dead state: the rider is let go and the magnet goes.
    void Die(CollisionFlag collisionFlags, bool magnetOffLater);
    void OnPickNextLevelSegment(LevelPickNextSegmentEvent& event) override;
    /// At the start of a dash `distance` long: up onto a ledge in the way that is at most `stepUp` higher, or down
    /// under a ceiling that it would hit with its head.
    void StepOverOrDuckUnderOnDash(float distance, float stepUp);

    void PlaySound(std::string_view what) const;
    /// Plays an effect that content may have left out.
    static void PlayEffect(ParticleEmitter* effect);
    static void Report(ObjectiveEvent objectiveEvent);
};

/// A pet whose moves are the states `StateId`, tuned by a `Config`: what such a pet tells of itself from its state.
template <class StateId, class Config>
class PetWith : public PlayerPet {
public:
    using State = StateId;

    const Config& config() const { return static_cast<const Config&>(*_config); }

    bool isDead() const override { return IsIn(State::Dead); }
    bool isReady() const override { return !IsIn(State::Dead); }
    bool isControlling() const override { return !IsIn(State::Idle) && !IsIn(State::Dead); }
    bool isDashing() const override { return IsIn(State::Dash); }
    bool isIdle() const { return IsIn(State::Idle); }
    State CurrentState() const { return _fsm.CurrentStateID(); }

protected:
    bool IsIn(State state) const { return _fsm.CurrentStateID() == state; }

    StateMachine<State> _fsm;
};
