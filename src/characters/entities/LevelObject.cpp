/*
 * Looks up the owning segment on first request and keeps it; setting null makes the next request
 * search again.
 */
#include "characters/entities/LevelObject.h"

#include "level/generation/LevelSegment.h"

LevelSegment* LevelObject::GetParentLevelSegment() {
    if (!_parentLevelSegment) _parentLevelSegment = GetComponentInParent<LevelSegment>(Search::IncludeInactive);
    return _parentLevelSegment.get();
}

void LevelObject::SetParentLevelSegment(LevelSegment* segment) {
    _parentLevelSegment = segment;
}
