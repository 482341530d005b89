#pragma once

#include "engine/core/Component.h"

/// Keeps its object level with another, or with the level's camera, along the chosen axes.
class PositionFollower : public Component {
public:
    /// At once, rather than at the end of the frame.
    void MoveToTarget();

    Ref<Object> target;

private:
    void Start() override;

    bool followCamera = false;
    bool followX = false;
    bool followY = false;
    bool followZ = false;
    AUTHORED(Component, target, followCamera, followX, followY, followZ)
};

/// For an object that is easier to author away from where it belongs.
class ResetLocalPositionOnStart : public Component {
    void Start() override { SetLocalPosition({}); }
};
