#pragma once

#include <vector>

#include "characters/entities/LevelEntity.h"
#include "characters/entities/LevelEntityConfig.h"

class Animator;
class FXRef;
class Renderer;
class RigidBody;
class SplineFollower;

/// A current through the water: a swimmer who enters it is carried along at its height, faster, and the bananas it
/// was hiding show.
class Underwater_Boost : public LevelEntity {
public:
    void OnReset() override;
    void OnPlayerEnter(PlayableCharacter& player) override;
    void OnPlayerExit(PlayableCharacter& player) override;
    void OnPlayerPassed(PlayableCharacter& player) override;
    void ShowReward();

private:
    Asset<MoveSpeedModifierConfig> config;
    Ref<Object> reward;  ///< Hidden until someone swims into the current.
    AUTHORED(LevelEntity, Required(config), reward)

    bool touched = false;
};

/// A rock that works loose as the hero comes near: it sinks and tumbles, and breaks on the sea floor.
class Underwater_FallingObstacle : public LevelEntity {
public:
    void OnReset() override;
    void Kill(PlayableCharacter* player) override;
    bool isHazard() const override { return true; }
    bool isDestroyed() const { return _isDestroyed; }

private:
    void FixedUpdate() override;

    Ref<RigidBody> body;
    Ref<FXRef> fxDestroy;
    std::vector<Ref<Object>> hideOnDestroy;
    float fallStartDistance = 2;  ///< It starts to sink once the hero is this near.
    float fallSpeed = 0.2f;       ///< Units a second.
    AUTHORED(LevelEntity, body, fxDestroy, hideOnDestroy, fallStartDistance, fallSpeed)

    bool _isDestroyed = false;
    Quat randomRotation;  ///< Its turn in each step while it sinks.
};

/// Weed that sways: no two sway together, and about half of them face the other way.
class Underwater_Seaweed : public LevelEntity {
public:
    void OnReset() override;

private:
    Ref<Renderer> renderer;
    AUTHORED(LevelEntity, renderer)
};

/// A chest on the sea floor that opens when something swims into it, and pays bananas every time it is touched anew.
class Underwater_TreasureChest : public LevelEntity {
public:
    NESTED_ENUM(UniqueMissionReward, None, NorthPoleTicket, TreasureMap);

    void OnReset() override;
    void OnPlayerEnter(PlayableCharacter& player) override;

private:
    Ref<Animator> animator;
    Ref<FXRef> FX_Triggered;
    UniqueMissionReward uniqueMissionReward = UniqueMissionReward::None;
    AUTHORED(LevelEntity, animator, FX_Triggered, uniqueMissionReward)
};

/// Two or more paths through a stretch of reef: the ridden turtle that swims in is taken along one of them, another
/// than last time when it can be.
class Underwater_TurtlePath : public LevelEntity {
public:
    void OnReset() override;
    void OnPlayerEnter(PlayableCharacter& player) override;
    /// A draw below `max`, drawn again while it is `exclude`, eleven draws at most.
    static int GetRandomIndex(int max, int exclude);

    /// Shared by every path, and kept from run to run.
    static inline int lastPathIndex = -1;

private:
    std::vector<Ref<SplineFollower>> splines;
    AUTHORED(LevelEntity, splines)
};
