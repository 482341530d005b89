/*
 * Declares the special things a hero can run into in a level: power-ups, banana bursts, a rainbow
 * to chase, name letters and mission items. The first four classes react through OnPlayerEnter,
 * while the letter and the mission items implement IPickup and react through OnPickup. References
 * and settings chosen in advance are listed in the AUTHORED lines; counters, distances, flags and
 * event objects are left out of them and belong to the run. The mission items share one base,
 * which leaves it to the subclass to name the objective and to say whether the item is present.
 */
#pragma once

#include "characters/IPickup.h"
#include "characters/entities/LevelEntity.h"
#include "engine/animation/Gradient.h"
#include "foundation/GameEnums.h"
#include "foundation/ObjectiveEvent.h"
#include "foundation/events/LevelEvents.h"

// Names are enough here because the classes hold these types only through Ref; a source file that
// calls into one needs its full header.
class FXRef;
class ParticleEmitter;
class ParticlePickup;
class Renderer;
class SplineFollower;

/// Starts the golden-banana power-up: faster, unstoppable, and every banana counts.
class PickupGoldenBanana : public LevelEntity {
public:
    void OnReset() override;
    void OnPlayerEnter(PlayableCharacter& player) override;

private:
    Ref<Object> graphics;
    Ref<ParticleEmitter> pIdleSparks;
    Ref<ParticleEmitter> pIdleBeams;
    Ref<ParticleEmitter> pComplete;
    AUTHORED(LevelEntity, Required(graphics), Required(pIdleSparks), Required(pIdleBeams), Required(pComplete))

    SpecialItemCollectedEvent pickupEvent;
};

/// Switches on the banana magnet for a while.
class PickupMagnet : public LevelEntity {
public:
    void OnReset() override;
    void OnPlayerEnter(PlayableCharacter& player) override;

private:
    Ref<Object> visuals;
    Ref<FXRef> FX_Idle;
    Ref<FXRef> FX_IdleBeams;
    Ref<FXRef> FX_Pickup;
    AUTHORED(LevelEntity, Required(visuals), Required(FX_Idle), Required(FX_IdleBeams), Required(FX_Pickup))

    SpecialItemCollectedEvent pickupEvent;
};

/// Throws a shower of bananas at whoever takes it.
class PickupRainbowBurst : public LevelEntity {
public:
    static constexpr int burstBananas = 20;

    void OnReset() override;
    void OnPlayerEnter(PlayableCharacter& player) override;

private:
    void OnCreate() override;

    Ref<Object> graphics;
    Ref<ParticleEmitter> pIdleSparks;
    Ref<ParticleEmitter> pIdleBeams;
    Ref<ParticleEmitter> pComplete;
    Ref<ParticlePickup> pickupBurst;
    AUTHORED(LevelEntity, Required(graphics), Required(pIdleSparks), Required(pIdleBeams), Required(pComplete),
             Required(pickupBurst))

    float initialStartSpeedMin = 0;
    // Not in the AUTHORED list, so it starts at 0, like the minimum, until code sets it.
    float initialStartSpeedMax = 0;
    SpecialItemCollectedEvent pickupEvent;
};

/// A rainbow that flies ahead of the hero along a spline and drops bananas behind it; taking nine in ten of them
/// earns a burst at the end.
class PickupRainbowPath : public LevelEntity {
public:
    NESTED_ENUM(State, Idle, Move, Complete);
    // At the default speed of 10 units per second, 2 units go by in 0.2 seconds.
    static constexpr float pickupSpacing = 2;
    static constexpr int burstBananas = 30;

    void OnReset() override;
    void OnPlayerEnter(PlayableCharacter& player) override;
    void OnComplete();
    void OnPickupCollected();
    void TryBurst();

    State state = State::Idle;
    // Spawned and collected counts belong together: with 50 spawned, nine in ten means 45
    // collected. Resetting only one of them would mix two runs in that share.
    int pickupsSpawned = 0;
    int pickupsCollected = 0;

private:
    void OnCreate() override;
    void FixedUpdate() override;

    Ref<Object> graphics;
    Ref<Renderer> graphicsRenderer;
    Ref<ParticleEmitter> pComplete;
    Ref<ParticlePickup> pickupTrail;
    Ref<ParticlePickup> pickupBurst;
    Ref<SplineFollower> _spline;
    float speed = 10;  ///< Units per second.
    Gradient gradient;
    // graphicsRenderer is the one reference here without Required, so code has to allow for it
    // being empty.
    AUTHORED(LevelEntity, Required(graphics), graphicsRenderer, Required(pComplete), Required(pickupTrail),
             Required(pickupBurst), Required(_spline), speed, gradient)

    float movedDistance = 0;
    float placeDistance = 0;
    float totalDistance = 0;
    float endDistance = 0;
};

/// One letter of the hero's name, to be found in champion mode: one a world, Z, A, B and U in turn.
class PickupZABULetter : public LevelEntity, public IPickup {
public:
    struct LetterInfo {
        ZABULetter letter = ZABULetter::None;
        Ref<Object> model;
        AUTHORED_STRUCT(letter, model)
    };

    void OnReset() override;
    void OnPickup(PlayableCharacter& playableCharacter) override;
    void SetVisible(bool visible);
    // Answers from the flag, not from the visuals, so the two must change together; switching the
    // visuals directly would leave this answer stale.
    bool isVisible() const { return _isVisible; }
    void OnPickupZABULetter(PickupZABULetterEvent& event);

    ZABULetter currentLetter = ZABULetter::None;

private:
    void OnDestroy() override;

    Ref<FXRef> fxPickup;
    Ref<FXRef> fxIdle;
    Ref<Object> visuals;
    Ref<Collider> collider;
    // A plain list, not a map: the type does not stop a letter from appearing twice or being left
    // out.
    std::vector<LetterInfo> letterInfos;
    AUTHORED(LevelEntity, fxPickup, fxIdle, Required(visuals), Required(collider), letterInfos)
    HANDLES(LevelEntity, OnPickupZABULetter)

    PickupZABULetterEvent pickupEvent;
    // Empty until a registration is stored. Clearing the optional destroys the registration, so it
    // can end before the letter itself does.
    std::optional<Tavrin::BulkEventRegistration> bulkEventRegistration;
    bool _isVisible = false;
};

/// A thing that only missions count: it pays nothing, and each life counts once.
class MissionCollectible : public LevelEntity, public IPickup {
public:
    void OnReset() override;
    void OnPickup(PlayableCharacter& player) override;
    // The active flag of the visuals doubles as the collected state, so no second flag has to be
    // kept in step. In return, hiding the visuals for another reason also reads as collected.
    bool isCollected() const { return !visuals->activeSelf(); }

protected:
    // Pure virtual, so a mission item needs a subclass to exist. The overrides below are private,
    // yet a call through this base declaration still reaches them.
    virtual ObjectiveEvent objective() const = 0;
    /// Whether it is in this run at all.
    virtual bool isPresent() const { return true; }

private:
    Ref<Object> visuals;
    Ref<FXRef> FX_Idle;
    Ref<FXRef> FX_IdleBeams;
    Ref<FXRef> FX_Pickup;
    AUTHORED(LevelEntity, Required(visuals), Required(FX_Idle), Required(FX_IdleBeams), Required(FX_Pickup))
};

class PickupCandycane : public MissionCollectible {
    ObjectiveEvent objective() const override { return ObjectiveEvent::Pickup_CandyCane; }
    // Replaces the default of true, so a candy cane can be absent from a run; the snow crystal and
    // the diamond keep the default.
    bool isPresent() const override;
    AUTHORED(MissionCollectible)
};

class PickupSnowCrystal : public MissionCollectible {
    ObjectiveEvent objective() const override { return ObjectiveEvent::Pickup_SnowCrystal; }
    AUTHORED(MissionCollectible)
};

class PickupArtifact : public MissionCollectible {
    ObjectiveEvent objective() const override { return ObjectiveEvent::Pickup_TreasureMapArtifact; }
    bool isPresent() const override;
    AUTHORED(MissionCollectible)
};

class PickupDiamond : public MissionCollectible {
    ObjectiveEvent objective() const override { return ObjectiveEvent::Pickup_TreasureMapDiamond; }
    AUTHORED(MissionCollectible)
};

class PickupLostGiftbox : public MissionCollectible {
    ObjectiveEvent objective() const override { return ObjectiveEvent::Pickup_LostGiftbox; }
    bool isPresent() const override;
    AUTHORED(MissionCollectible)
};
