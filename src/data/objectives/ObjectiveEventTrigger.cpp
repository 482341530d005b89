/*
 * Reports an objective event when a character crosses the area in the authored direction. The
 * condition is tested at the moment of contact, and a contact that fails it is dropped.
 */
#include "data/objectives/ObjectiveEventTrigger.h"

#include "characters/PlayableCharacter.h"
#include "data/objectives/ObjectivesManager.h"
#include "game/Game.h"

REGISTER(ObjectiveEventTrigger);

void ObjectiveEventTrigger::Report(TriggerType contact, const PlayableCharacter& player) const {
    if (contact != triggerType || !object().activeInHierarchy() || player.typeName() == "PlayerZabuGhost") return;
    ObjectivesManager* objectives = Game::objectives.get();
    if (objectives && ObjectiveConditions::IsConditionTrue(objectiveCondition)) objectives->Progress(objectiveEvent);
}
