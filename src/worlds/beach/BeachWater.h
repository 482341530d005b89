#pragma once

#include "characters/entities/LevelEntity.h"
#include "engine/animation/Tween.h"
#include "engine/audio/SoundId.h"
#include "foundation/events/Event.h"

class FXRef;
class Spline;
class WaterController;
struct GameRestartEvent;
struct PlayerMovedToSafePositionEvent;

namespace SplineExtensions {
/// The box along the axes around a spline's control points, in the spline's own space.
Bounds GetBounds(const Spline& spline);
}  // namespace SplineExtensions

/// Raises, lowers and tilts the Beach's whole sea, as the height profiles of the segments ask. It sits on the sea's
/// object, and puts the sea back level at its first height after a restart or a revive.
class Beach_WaterHeightController : public Component {
public:
    /// The one made last; none in a scene without one.
    static inline Ref<Beach_WaterHeightController> instance;

    /// Moves the sea to that world height, tilted about x by `heightToRotateRatio` for each unit above the first.
    void SetWaterHeight(float height);
    float currentHeight() const { return position().y; }

    float heightToRotateRatio = 0.68f;  ///< Degrees per unit.
    float originalHeight = 0;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnGameReset(GameRestartEvent& event);
    void OnPlayerRevive(PlayerMovedToSafePositionEvent& event);

    AUTHORED(Component, heightToRotateRatio)

    Tavrin::EventRegistration restartRegistration, reviveRegistration;
};

/// A box in a segment over which the sea's height follows a spline: where the hero is along the box, the sea stands
/// at the spline's height at that share of it.
class Beach_WaterHeightSpline : public LevelEntity {
public:
    void OnPlayerUpdate(PlayableCharacter& player) override;
    /// Sizes the box from the spline: its length along x, and at least 40 high and 5 deep.
    void UpdateCollision();

private:
    void OnCreate() override;

    Ref<Spline> splineComputer;
    Ref<BoxCollider> boxCollider;
    AUTHORED(LevelEntity, Required(splineComputer), Required(boxCollider))
};

/// Rises with the sea: by its height times the tilt ratio, from where it was placed.
class Beach_WaterHeightObjects : public LevelEntity {
public:
    void OnReset() override;

private:
    void Start() override;
    void Update() override;

    Ref<Beach_WaterHeightController> beach_WaterHeightController;
};

/// Bobs and rocks its object on the wave where it floats, at the sea's present height.
class FloatingObject : public Component {
public:
    /// The bobbing phase at its x, from -1 to 1.
    float alpha() const { return _alpha; }

    float rotationAmount = 0;  ///< How hard it rocks.
    float currentPositionAmount = 0;
    float currentRotationAmount = 0;  ///< Degrees.

private:
    void OnCreate() override;
    void Start() override;
    void Update() override;

    AUTHORED(Component, rotationAmount)

    float _alpha = 0;
    float startYPos = 0;
    Ref<WaterController> waterController;
};

/// A raft that floats on the sea and springs under the hero. One that starts hidden lies under the water until he
/// comes near, then bobs up. Crabs, bananas and frogs set on it ride along.
class Beach_FloatingPlatform : public LevelEntity {
public:
    NESTED_ENUM(State, Visible, Hidden, Unhiding);

    void OnPlayerEnter(PlayableCharacter& player) override;
    void OnPlayerExit(PlayableCharacter& player) override;
    void OnReset() override;

    /// Adopts what stands on it.
    void CheckForPassengers();
    void Hide();
    void SpringEffect(PlayableCharacter& hero, float force);
    State currentState() const { return state; }
    Object& springObject() const { return *spring; }

    Vec3 passengerCheckPosition() const { return position() + Vec3(0, 1.5f, 0); }
    static constexpr Vec3 passengerCheckRange{5.8f, 1.5f, 1};

protected:
    void OnCreate() override;
    void Update() override;

private:
    Sequence Unhide();

    bool startHidden = false;
    bool randomStartRotation = false;
    Ref<Object> spring;
    Ref<Object> visuals;
    Ref<FXRef> FX_Splash;
    SoundId SFX_Appear;
    SoundId SFX_PlayerLand;
    float range = 20;
    AUTHORED(LevelEntity, startHidden, randomStartRotation, Required(spring), Required(visuals), Required(FX_Splash),
             SFX_Appear, SFX_PlayerLand, range)

    State state = State::Visible;
    bool reachedTop = false;
    Ref<FloatingObject> floatingObject;
    TweenHandle sequence;
    Ref<Object> target;
};
