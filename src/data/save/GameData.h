#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/save/OrderedMap.h"
#include "data/save/SaveDataContainer.h"
#include "data/stats/StatId.h"
#include "engine/base/DateTime.h"

ENUM(EventState, None, Started, Finished, Count);
/// The state of one day of an event. Above `Paused` the day is done.
ENUM(EventMissionState, None, Started, Paused, Skipped, Completed, Count);
/// How a day's reward was paid.
ENUM(EventMissionRewardType, None, Coupon, Capsule, Item, Missed, Count);

/// The count of one node of an objective tree.
struct ObjectiveData {
    std::string objectiveId;
    int progress = 0;
};

/// The records of a tree, depth first.
using PackedObjective = std::vector<std::shared_ptr<ObjectiveData>>;

/// How often each thing has happened to one mission.
struct MissionMetaData {
    int given = 0;
    int tries = 0;
    int completed = 0;
    int skipped = 0;
    int suspended = 0;

    bool isFinishedOrSkipped() const { return int64_t(completed) + skipped > 0; }
};

struct MissionData {
    std::string missionId;
    PackedObjective progress;
};

struct ShopItemData {
    bool unlocked = false;  ///< By a mission.
    bool isNew = false;
};

struct StatData {
    StatId statId = StatId::None;
    std::string statIdName;
    PackedObjective progress;
};

struct AchievementData {
    std::string achievementGlobalId;
    PackedObjective progress;
};

/// An event that has been started.
struct EventMissionsData {
    std::string eventId;
    EventState eventState = EventState::None;
    DateTime timeStartEvent;  ///< Local time.
    std::vector<EventMissionState> eventMissionsState;
    std::vector<EventMissionRewardType> rewardsState;

    int64_t progress() const;
};

/// Everything the player has earned.
///
/// A record behind a `shared_ptr` is the very object that a live objective, shop item or event changes, so any save
/// writes its current state, and it stays valid for its holders when the cloud copy replaces all of this.
class GameData : public SaveDataContainer {
public:
    static constexpr int kZabuLevelLimit = 9;

    int version() const override { return 7; }
    Json WriteJson() const override;
    void ReadJson(const Json& json) override;

    /// How far this save has come; decides between the local copy and the cloud's.
    int64_t progress() const;

    OrderedMap<MissionMetaData> missionsMetaData;
    OrderedMap<int> gameData;                        ///< The amount held of each id; above 0 means owned.
    std::vector<MissionData> activeMissionProgress;  ///< In slot order.
    double longestDistanceTraveledReal = 0;
    OrderedMap<std::shared_ptr<ShopItemData>> shopItemData;
    std::vector<StatData> statsData;
    std::vector<AchievementData> achievementData;
    std::vector<std::shared_ptr<EventMissionsData>> eventMissions;  ///< Null for an event never started.
    int zabuLevelLimit = kZabuLevelLimit;                           ///< The cap this save was last migrated to.
    int64_t championScoreRecord = 0;
    DateTime timeLastDailyGiftbox;  ///< UTC.
    int totalGivenDailyGiftboxes = 0;
};
