/*
 * Advances a lifetime count when its event arrives and the conditions hold, and turns it into a
 * percentage or a save entry. Where the new count comes from depends on the achievement: the
 * event's amount, Game::info or Game::stats.
 */
#include "data/objectives/Achievement.h"

#include <algorithm>

#include "data/SaturatingAdd.h"
#include "data/stats/StatsManager.h"
#include "game/Game.h"
#include "game/GameInfo.h"

namespace {

constexpr int kMetresPerMarathonStep = 10;

}  // namespace

void Achievement::ProgressObjective(ObjectiveEvent objectiveEvent, int eventProgressAmount) {
    if (objectiveEvent != progressEvent) return;
    if (!isReached() && AreAllConditionsTrue(conditions)) Advance(eventProgressAmount);
}

void Achievement::Advance(int eventProgressAmount) {
    using enum AchievementGlobalId;
    int& count = data->progress;
    switch (achievementGlobalId) {
        case HUNDRED_BANANAS_COLLECTED:
        case THOUSAND_BANANAS_COLLECTED:
        case TEN_THOUSAND_BANANAS_COLLECTED: SaturatingAdd(count, Game::info->bananasCollected); break;
        case RUN_MARATHON_DISTANCE:
            // Each event's distance is cut to whole steps of 10, so 1239 adds 123 and the 9 left
            // over are dropped.
            SaturatingAdd(count, static_cast<int>(Game::info->distanceTraveledTotal() / kMetresPerMarathonStep));
            break;
        // Assigned, not added, so a repeated event doesn't count twice.
        case RIDE_ALL_ANIMALS: count = Game::stats->GetStatCount(StatId::RideAllPets); break;
        case REACH_ALL_BIOMES: count = Game::stats->GetStatCount(StatId::VisitAllLevels); break;
        default: SaturatingAdd(count, eventProgressAmount);
    }
}

double Achievement::DetermineAchievementPercentage() const {
    // Testing isReached first gives 100 for 0 of 0, with no division.
    return isReached() ? 100 : std::max(100.0 * progress() / target(), 0.0);
}

AchievementData Achievement::GetAchievementData() const {
    AchievementData saved{std::string(EnumName(achievementGlobalId))};
    PackData(saved.progress);
    return saved;
}
