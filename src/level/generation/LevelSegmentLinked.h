#pragma once

#include "engine/content/SceneLoader.h"
#include "level/generation/LevelSegment.h"

class RigidBody;
class LevelSegmentLinkedDummy;

/// A moving piece of track: laid beside the hero, it runs along with him and then docks onto a dummy segment that it
/// has laid at the end of the track.
class LevelSegmentLinked : public LevelSegment {
public:
    SegmentType segmentType() const override { return SegmentType::Linked; }
    void OnReset() override;
    /// Lays the dummy at the end of the track, once.
    void RequestLinkedSegment();

    float distanceToPlayer() const;
    bool isSegmentLinked = false;

private:
    void FixedUpdate() override;
    void MoveBy(Vec3 displacement);

    Ref<RigidBody> _body;
    Ref<LevelSegmentLinkedDummy> _linkedSegment;
    Vec3 _placementOffset;     ///< x from the hero; y and z from where it was laid.
    float _moveSpeed = 0.05f;  ///< The most it closes in on the hero in a step.
    AUTHORED(LevelSegment, _body, Required(_linkedSegment), _placementOffset, _moveSpeed)

    float _defaultMoveSpeed = 0;  ///< His running speed, per step.
    Vec3 _velocity;
    Ref<LevelSegment> _placedSegment;
};

/// The stretch of track that a linked segment docks onto. Only its linked segment lays it.
class LevelSegmentLinkedDummy : public LevelSegment {
public:
    SegmentType segmentType() const override { return SegmentType::None; }
    int chance() const override { return 0; }
};

/// An event day's fixed order of segments, named by their segment ids. Each entry is looked up among the templates of
/// the world the run is in when its turn comes, so a playlist may cross worlds by their teleports.
class LevelSegmentPlaylist : public Record {
public:
    /// Null outside the list, or when the entry's segment is not in the loaded level.
    LevelSegment* GetSegmentByIndex(int index) const;

    int totalAmountOfCheckpoints = 0;
    std::vector<int> entries;
    AUTHORED(Record, totalAmountOfCheckpoints, entries)
};
