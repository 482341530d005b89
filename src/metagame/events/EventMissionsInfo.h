#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/save/GameData.h"
#include "metagame/missions/MissionReward.h"

/// A day's reward, determined, and the way in which it is paid.
struct EventReward {
    std::shared_ptr<MissionReward> reward;
    EventMissionRewardType rewardType = EventMissionRewardType::None;
};

/// A seven-day event with its rewards and its trophy, and what the save remembers of it.
class EventMissionsInfo {
public:
    static constexpr int kDays = 7;

    static bool IsDone(EventMissionState state) { return state > EventMissionState::Paused; }

    bool canBeStarted() const;
    bool isStarted() const { return data && data->eventState != EventState::None; }
    /// Every day is completed or missed.
    bool isFinished() const;
    /// Every day is completed.
    bool isCompleted() const;
    bool hasTrophy() const;

    /// Makes a new record, which EventMissionsManager::Save puts into the game data.
    void StartEvent();

    /// A day that the event does not have, or any before the start, reads as `None` and cannot be set.
    EventMissionState GetMissionState(int index) const;
    EventMissionRewardType GetRewardedType(int index) const;
    void SetMissionState(int index, EventMissionState eventMissionState);
    void SetEventRewardType(int index, EventMissionRewardType rewardType);

    /// The day's reward, made payable again. A coupon with nothing left to discount gives way to a capsule.
    std::optional<EventReward> GetEventReward(int index);
    /// Which of the five coupon steps a day is, when missed days are not counted.
    int GetRewardIndex(int index) const;

    std::string localizedTitle() const;
    /// The name of a weekday; 0 and 7 are Sunday. Empty for a negative remainder.
    static std::string GetLocalizedMissionDay(int dayIndex);

    std::string eventId;
    std::string locTermTitle, debugTitle;
    std::vector<std::string> eventMissionIds;             ///< By day.
    std::vector<std::shared_ptr<MissionReward>> rewards;  ///< By day.
    Resource<Sprite> iconTrophy;
    std::shared_ptr<MissionReward> rewardTrophy = std::make_shared<MissionReward>();

    std::shared_ptr<EventMissionsData> data;  ///< Shared with the game data; null when never started.

private:
    bool HasDayIn(int index, const auto& savedDays) const;
};
