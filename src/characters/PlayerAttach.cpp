/*
 * Picks a place on the hero at random among those that match, and empties places again.
 */
#include "characters/PlayerAttach.h"

REGISTER(PlayerAttach);

void PlayerAttach::AttachmentInfo::Remove(const IPlayerAttachable* levelEntity) {
    if (attachedLevelEntity.get() == levelEntity) attachedLevelEntity = nullptr;
}

// The result points into attachmentPositions, so it must not be kept once that vector gains or
// loses a place.
PlayerAttach::AttachmentInfo* PlayerAttach::Pick(PositionFlag position, bool mustBeFree) {
    tempList.clear();
    for (AttachmentInfo& slot : attachmentPositions) {
        if (HasAll(slot.positionType, position) && (!mustBeFree || !slot.attachedLevelEntity)) {
            tempList.push_back(&slot);
        }
    }
    if (tempList.empty()) return nullptr;
    if (tempList.size() == 1) return tempList.front();
    return tempList[Random::Range(0, static_cast<int>(tempList.size()))];
}

void PlayerAttach::Clear() {
    for (AttachmentInfo& slot : attachmentPositions) slot.attachedLevelEntity = nullptr;
}
