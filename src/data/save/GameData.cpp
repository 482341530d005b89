/*
 * Boils a save down to one number for comparison, in which an id outweighs many missions and a
 * mission outweighs any credited distance.
 */
#include "data/save/GameData.h"

#include <algorithm>

#include "engine/base/Format.h"

namespace {

constexpr int64_t kProgressPerId = 1'000'000'000;
constexpr int64_t kProgressPerMission = 1'000'000;
constexpr double kMostProgressByDistance = 10'000;

}  // namespace

int64_t EventMissionsData::progress() const {
    // The enum values serve as points: a started event with one day completed and one paused gives
    // 1 + 4 + 2 = 7.
    auto sum = static_cast<int64_t>(eventState);
    for (const EventMissionState day : eventMissionsState) sum += static_cast<int64_t>(day);
    return sum;
}

int64_t GameData::progress() const {
    int64_t sum = std::ssize(gameData) * kProgressPerId;
    for (const auto& [missionId, counters] : missionsMetaData) {
        if (counters.isFinishedOrSkipped()) sum += kProgressPerMission;
    }
    for (const auto& event : eventMissions) {
        if (event) sum += event->progress() * kProgressPerMission;
    }
    for (const MissionData& mission : activeMissionProgress) {
        for (const auto& record : mission.progress) sum += record ? record->progress : 0;
    }
    // The test also turns away NaN, which has no integer value to cast to.
    if (longestDistanceTraveledReal > 0) {
        sum += static_cast<int64_t>(std::min(longestDistanceTraveledReal, kMostProgressByDistance));
    }
    return sum;
}
