#pragma once

#include "characters/entities/LevelEntity.h"
#include "foundation/GameEnums.h"

/// A gate, bought in the shop, that stands at the start of a run: the hero who runs into it may pick any world to
/// go on in.
class WarpGate : public LevelEntity {
public:
    void OnReset() override;
    void OnPlayerEnter(PlayableCharacter& player) override;

    /// What the world picker answers: a world paid for, or `None`.
    void OnScenePicked(SceneId scene);

private:
    AUTHORED(LevelEntity)
};
