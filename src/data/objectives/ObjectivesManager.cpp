/*
 * Passes progress on as an event and keeps no count of its own, so counting is left to the
 * listeners.
 */
#include "data/objectives/ObjectivesManager.h"

#include "foundation/events/RunEvents.h"
#include "game/Game.h"

REGISTER(ObjectivesManager);

void ObjectivesManager::Initialize() {
    Game::Register(this);
    Game::objectives = this;
}

void ObjectivesManager::Progress(ObjectiveEvent objectiveEvent, int amount) {
    ObjectiveProgressEvent{.objectiveEvent = objectiveEvent, .amount = amount}.CallEvent();
}
