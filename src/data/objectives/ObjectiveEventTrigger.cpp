#include "data/objectives/ObjectiveEventTrigger.h"

#include "characters/PlayableCharacter.h"
#include "data/objectives/ObjectivesManager.h"
#include "game/Game.h"

REGISTER(ObjectiveEventTrigger);

void ObjectiveEventTrigger::Report(TriggerType contact, const PlayableCharacter& player) const {
    if (contact != triggerType || !object().activeInHierarchy() || player.typeName() == "PlayerZabuGhost") return;
    if (ObjectiveConditions::IsConditionTrue(objectiveCondition)) Game::objectives->Progress(objectiveEvent);
}
