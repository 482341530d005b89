#pragma once

#include "level/SegmentRun.h"

/// The hero on one of the Underground's segments, laid alone at the start of the track.
class UndergroundSegment : public SegmentRun {
protected:
    UndergroundSegment() : SegmentRun("underground") {}

    /// An object written in place, with the hero where he starts a segment, reset as a placed segment would be.
    Object& Put(std::string_view yaml) {
        Object& object = engine.Spawn(yaml);
        for (LevelObject* levelObject : object.GetComponentsInChildren<LevelObject>(Search::IncludeInactive)) {
            levelObject->OnReset();
        }
        return object;
    }
};
