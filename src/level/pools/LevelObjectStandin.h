#pragma once

#include "level/pools/LevelObjectPooler.h"

/// A spot in a segment where a pooled entity stands while the segment is on the track. The settings that its kind
/// does not use are ignored.
struct LevelObjectStandin {
    /// Writes the settings, then the parent and the local pose. The entity takes them through its authored fields:
    /// `value`, `pickupGroupId`, `rewardGroupId`, `rewardThreshold`, `range`, `explodeOffset`, `explodeRadius`, and the
    /// callable methods `SetHidden` and `SetRandomStartRotation`.
    void CopyTo(LevelObject& entity, bool updateHiddenPosition = false) const;
    /// A banana of any other value than 1 is a big one.
    LevelObjectPooler::Pool pool() const;

    LevelObjectPooler::Kind kind = LevelObjectPooler::Kind::Banana;
    int value = 1;
    int groupId = -1;
    int rewardGroupId = -1;
    int rewardThreshold = 0;
    bool hidden = false;               ///< A crab that lies in wait.
    bool randomStartRotation = false;  ///< A boar block.
    float range = 0;                   ///< How far a pufferfish swims.
    Vec3 explodeOffset;
    float explodeRadius = 0;
    Vec3 localScale{1, 1, 1};  ///< Only crabs take it.
    Vec3 localPosition;
    Ref<Object> parent;
    AUTHORED_STRUCT(kind, value, groupId, rewardGroupId, rewardThreshold, hidden, randomStartRotation, range,
                    explodeOffset, explodeRadius, localScale, localPosition, Required(parent))
};

/// Marks where a pooled entity goes; its segment takes it as a stand-in at its own place, and no entity is made here.
/// `use: level/banana` and the like put one down.
class LevelObjectPlaceholder : public Component {
public:
    LevelObjectStandin Standin() const;

    LevelObjectPooler::Kind kind = LevelObjectPooler::Kind::Banana;
    int value = 1;
    int groupId = -1;
    int rewardGroupId = -1;
    int rewardThreshold = 0;
    bool hidden = false;
    bool randomStartRotation = false;
    float range = 0;
    Vec3 explodeOffset;
    float explodeRadius = 0;
    AUTHORED(Component, kind, value, groupId, rewardGroupId, rewardThreshold, hidden, randomStartRotation, range,
             explodeOffset, explodeRadius)
};
