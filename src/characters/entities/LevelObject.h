#pragma once

#include "engine/core/Component.h"

class LevelSegment;

/// Anything in a level segment that must be put in order each time the segment is used.
class LevelObject : public Component {
public:
    /// An override calls this first.
    virtual void OnReset() { interactedWithPlayer = false; }
    /// Only in a linked segment: it has been reset and placed ahead of the hero.
    virtual void OnLevelSegmentPlaced(LevelSegment& /*segment*/) {}
    /// Only in a linked segment: it has caught up and joined the track.
    virtual void OnLevelSegmentLinked(LevelSegment& /*segment*/) {}

    /// The one that was set, or else the nearest on this object or above it.
    LevelSegment* GetParentLevelSegment();
    void SetParentLevelSegment(LevelSegment* segment);

    bool initialized = false;           ///< OnCreate has run; segments reset only such objects.
    bool interactedWithPlayer = false;  ///< Since the last reset.

protected:
    /// An override calls this first.
    void OnCreate() override { initialized = true; }

private:
    Ref<LevelSegment> _parentLevelSegment;
};
