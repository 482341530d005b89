#pragma once

#include "characters/entities/LevelEntity.h"
#include "data/objectives/ObjectiveConditions.h"
#include "foundation/ObjectiveEvent.h"

/// An unseen area of a segment that reports an event when a character other than a ghost runner enters or leaves it.
class ObjectiveEventTrigger : public LevelEntity {
public:
    NESTED_ENUM(TriggerType, Enter, Exit);

    void OnPlayerEnter(PlayableCharacter& player) override { Report(TriggerType::Enter, player); }
    void OnPlayerExit(PlayableCharacter& player) override { Report(TriggerType::Exit, player); }

private:
    void Report(TriggerType contact, const PlayableCharacter& player) const;

    TriggerType triggerType = TriggerType::Enter;
    ObjectiveEvent objectiveEvent = ObjectiveEvent::None;
    ObjectiveCondition objectiveCondition = ObjectiveCondition::None;
    AUTHORED(LevelEntity, Required(objectiveEvent), triggerType, objectiveCondition)
};
