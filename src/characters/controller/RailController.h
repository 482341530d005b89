#pragma once

#include <array>

#include "characters/controller/ICharacterController.h"
#include "characters/controller/RunControllerConfig.h"
#include "engine/physics/Collider.h"
#include "engine/physics/spline/Spline.h"

class SnakeRail;

/// The snake's movement: it moves its body by its own velocity and keeps it on the rails. Each move looks for the
/// rail under it, and where the step would carry it below that rail, cuts the fall short so that it ends on the rail.
class RailController : public Component, public ICharacterController {
public:
    static constexpr int maxColliders = 32;

    bool collidingWithGround() const override { return _collidingWithGround; }
    bool collidingWithRunPlatform() const override { return false; }
    void SetClampHeightTopBottom(Vec2 band) override { clampHeightTopBottom = band; }
    RigidBody& rigidbody() const override;

    Vec3 velocity() const override { return _velocity; }
    void SetVelocity(Vec3 velocity) override { _velocity = velocity; }
    void Reset() override;
    void MoveBy(Vec3& velocity) override;
    void MoveTo(Vec3 position) override;
    /// Both arguments are ignored: the step is fixed and the speed factor is the run's.
    void UpdatePhysics(float deltaTime, float globalSpeedModifier) override;
    void ForceNotGroundedState() override {}

    /// Finds the rail under it and cuts this step's fall to end on it. The rail it rides is tried first.
    void CheckCollisions(Vec3& velocity);
    bool CheckRailCollision(SnakeRail& rail, Vec3 pos, Vec3& velocity);
    void CalculateVelocity(Vec3& velocity) const;
    Vec3 position() const;

    bool ignorePlatformCollision = false;
    bool ignoreTraversableRails = false;
    Vec2 clampHeightTopBottom{100, -10};  ///< Kept, but it holds the snake to no band.
    float slopeAngle = 0;                 ///< Degrees; positive where the rail falls to the right.
    float moveSpeedModifier = 0;          ///< Added to the tuning's speed, before the run's factor.
    bool isCollidingWithRail = false;
    bool isCollidingWithTraversableRail = false;
    const RunControllerConfig* config = nullptr;
    Ref<SnakeRail> collidingSnakeRail;
    Vec3 _velocity;  ///< Per step.

    /// The two points, from the body, that look for the rail.
    static constexpr std::array<Vec3, 2> rayOffsets{Vec3(-0.25f, 0.15f, 0), Vec3(0.25f, 0.15f, 0)};

private:
    void OnCreate() override;

    mutable Ref<RigidBody> _rigidbody;
    AUTHORED(Component, _rigidbody)

    bool _collidingWithGround = false;
    std::array<Collider*, maxColliders> _tempColliders{};
    SplineSample _tempSplineSample;
};
