#pragma once

#include "engine/animation/Tween.h"
#include "engine/core/Component.h"

class RigidBody;

/// Blows the pieces of a broken thing apart, and puts them together again for its next use.
class ForceObjects : public Component {
public:
    /// Notes the pose to which each piece is put back.
    void Initialize();
    void ForceObjs();
    void ResetObjects();

private:
    struct Piece {
        Ref<RigidBody> body;
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };

    void OnLoaded(const LoadContext&) override;
    void OnCreate() override { Initialize(); }
    bool WasInitialized();
    void Blast(RigidBody& body) const;

    std::vector<Ref<RigidBody>> objects;
    float radius = 5;
    Vec3 forceOrigin;         ///< From each piece.
    float scaleOverTime = 1;  ///< What the pieces' scale becomes within a second.
    /// Each is a range to draw from.
    Vec2 force{20, 30};
    Vec2 upForce{2, 5};
    Vec2 torquePower{-360, 360};
    AUTHORED(Component, objects, radius, forceOrigin, scaleOverTime, force, upForce, torquePower)
    CALLABLE(Component, ForceObjs, ResetObjects)

    std::vector<Piece> pieces;
    TweenGroup tween;
    bool initialized = false;
};
