#pragma once

#include "characters/entities/LevelObject.h"

/// A part of a segment that is there only for a player who has earned or equipped something.
class ConditionalActiveObject : public LevelObject {
public:
    NESTED_ENUM(Condition, None, equipedPerkPetRideFailBonus, equipedPerkPetRideFinishBonus, unlockedSnowLevel = 100,
                unlockedWarpGate, upgradePowerBarLvl1 = 200);

    void OnReset() override;

private:
    bool ConditionHolds() const;

    Condition condition = Condition::None;
    AUTHORED(LevelObject, condition)
};
