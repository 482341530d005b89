#pragma once

#include "data/objectives/Objective.h"

/// The names are the achievements' ids with the game services, and in the save.
ENUM(AchievementGlobalId, ONE_PREMIUM_COIN, ONE_GOLDEN_HEART, HUNDRED_BANANAS_COLLECTED, THOUSAND_BANANAS_COLLECTED,
     TEN_THOUSAND_BANANAS_COLLECTED, RUN_MARATHON_DISTANCE, RIDE_FIRST_ANIMAL, RIDE_ALL_ANIMALS, REACH_NEW_BIOME,
     REACH_ALL_BIOMES, SWING_1_VINE, SWING_1000_VINES, RIDE_ANIMAL_100_TIMES, EVENT_FINISH_ONE_MISSION, EVENT_COMPLETED,
     NumAchievementGlobalIds);

/// A lifetime goal of one node, which is never reset and reports its percentage to the game services.
class Achievement : public Objective {
public:
    Achievement(AchievementGlobalId id, ObjectiveRules rules) : Objective(std::move(rules)), achievementGlobalId(id) {}

    bool isReached() const override { return data->progress >= valueToReach; }
    int progress() const override { return data->progress; }
    int target() const override { return valueToReach; }
    void ProgressObjective(ObjectiveEvent objectiveEvent, int eventProgressAmount) override;
    void ResetProgress() override {}

    /// 0 to 100.
    double DetermineAchievementPercentage() const;
    AchievementData GetAchievementData() const;

    AchievementGlobalId achievementGlobalId;

private:
    void Advance(int eventProgressAmount);
};
