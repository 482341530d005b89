#pragma once

#include "characters/entities/LevelEntity.h"

/// A trigger for trying the hero and the pets out: whoever runs into it jumps, dashes, dies or loses his rider.
class DebugPlayerAction : public LevelEntity {
public:
    NESTED_ENUM(Action, None, Jump, Dash, Kill, Detach);

    void OnPlayerEnter(PlayableCharacter& player) override;

private:
    Action action = Action::None;
    AUTHORED(LevelEntity, action)
};
