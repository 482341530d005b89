#pragma once

#include <map>
#include "characters/entities/LevelEntity.h"
#include "engine/audio/SoundId.h"

#include "characters/entities/WorldCollider.h"
#include "engine/content/Content.h"

class FXRef;
class RigidBody;

/// A ledge drawn from a start, a middle and an end piece. It joins up with a ledge that touches it on the left, and
/// grows a few random plants along its top.
class LevelPlatform : public LevelObject {
public:
    /// A decoration, and how often it is picked.
    struct Prop {
        Template<Object> prop;
        int _change = 1;
        int chance() const { return _change; }
        AUTHORED_STRUCT(prop, _change)
    };

    void OnReset() override;
    /// Reads the looks it grows, so that none is first read far into a run.
    void ReadProps() const;
    void SetStartClosed(bool closed);
    void SetEndClosed(bool closed);
    bool CheckForNeighbour();

private:
    Sequence SpawnProps();

    Ref<Object> startPiece;
    Ref<Object> centerPiece;
    Ref<Object> endPiece;
    std::vector<Prop> props;
    int spawningPercentage = 50;
    AUTHORED(LevelObject, startPiece, centerPiece, endPiece, props, spawningPercentage)
};

/// A ledge of loose bricks that crumbles from where the hero breaks it, at his pace, and hands the crumbling on to
/// the breakable ledges beside it.
class LevelPlatformBreakable : public LevelEntity {
public:
    NESTED_ENUM(State, Idle, DestroyOverTime, Destroyed);

    void OnReset() override;
    void OnPlayerEnter(PlayableCharacter& player) override;
    void OnPlayerUpdate(PlayableCharacter& player) override;
    virtual void CalculateGrowSpeed();

    void StartDestroyOverTime(float centerX, float impactForce);
    State currentState() const { return state; }
    const Bounds& crumblingZone() const { return boundsDestroy; }
    LevelPlatformBreakable* left() const { return leftNeighbour; }
    LevelPlatformBreakable* right() const { return rightNeighbour; }

private:
    void OnCreate() override;
    void Start() override;
    void FixedUpdate() override;
    void FindNeighbours();
    void RefreshCollisionBoxes();
    Sequence FallingBrick(RigidBody& brick, Vec3 force, Vec3 torque);
    bool InZone(float x) const;

    bool triggeredByWalking = false;
    bool triggeredByRange = false;
    float range = 10;
    Ref<FXRef> FX_Collapse;
    SoundId SFX_Collapse;
    SoundId SFX_Impact;
    std::vector<Ref<BoxCollider>> collisionBoxes;
    std::vector<Ref<WorldCollider>> worldColliders;
    std::vector<Ref<RigidBody>> brickBodies;
    AUTHORED(LevelEntity, triggeredByWalking, triggeredByRange, range, FX_Collapse, SFX_Collapse, SFX_Impact,
             collisionBoxes, worldColliders, brickBodies)

    State state = State::Idle;
    LayerMask layerMask;
    Ref<LevelPlatformBreakable> leftNeighbour;
    Ref<LevelPlatformBreakable> rightNeighbour;
    struct Pose {
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };
    std::vector<Pose> startPoses;
    Ref<Object> target;
    Ref<BoxCollider> triggerBox;
    Bounds boundsDestroy;
    float growSpeed = 0;
    float destructionSpeed = 3;
    std::vector<SequenceHandle> brickSequences;
    bool neighboursFound = false;
};
