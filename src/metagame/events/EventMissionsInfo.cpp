/*
 * Reads and changes the saved record of one event, which holds a state and a reward type for each
 * day, and works out how a day is paid. Setting a day's state reports it to the objectives and
 * then tests whether the event as a whole is now finished or completed. Nothing here writes the
 * save; that is left to the caller.
 */
#include "metagame/events/EventMissionsInfo.h"

#include <algorithm>

#include "data/objectives/ObjectivesManager.h"
#include "data/save/SaveDataSystem.h"
#include "engine/base/Log.h"
#include "engine/ui/Localization.h"
#include "game/Game.h"
#include "metagame/missions/MissionsManager.h"
#include "services/Analytics.h"

namespace {

constexpr const char* kBonusEventId = "EVENT-B1";
constexpr int kLastCouponStep = 4;
constexpr std::array kFallbackWeekdays = {"Sunday", "Monday", "Tuesday", "Wendesday", "Thursday", "Friday", "Saturday"};

// A day that is merely started reports nothing.
void ReportDayState(EventMissionState state) {
    using enum ObjectiveEvent;
    if (state == EventMissionState::Completed) Game::objectives->Progress(EventMission_Completed_Mission);
    if (state == EventMissionState::Skipped) Game::objectives->Progress(EventMission_Skipped_Mission);
    if (state == EventMissionState::Paused) Game::objectives->Progress(EventMission_Paused_Mission);
}

}  // namespace

bool EventMissionsInfo::HasDayIn(int index, const auto& savedDays) const {
    // The saved lists can differ in length from the event's own, so an index must lie within both.
    // With 7 ids and 5 saved days, index 5 is refused.
    return index >= 0 && index < std::min(std::ssize(eventMissionIds), std::ssize(savedDays));
}

bool EventMissionsInfo::canBeStarted() const {
    // An event that has ended still counts as started, so it cannot be started a second time.
    return !isStarted() && (eventId != kBonusEventId || Game::missions->hasCompletedAllMissions());
}

bool EventMissionsInfo::isFinished() const {
    return data && std::ranges::all_of(data->eventMissionsState, IsDone);
}

bool EventMissionsInfo::isCompleted() const {
    return data && std::ranges::all_of(data->eventMissionsState,
                                       [](EventMissionState day) { return day == EventMissionState::Completed; });
}

bool EventMissionsInfo::hasTrophy() const {
    return rewardTrophy->hasPredeterminedReward() &&
           Game::save->HasDataById(rewardTrophy->predeterminedReward.gameDataId);
}

void EventMissionsInfo::StartEvent() {
    data = std::make_shared<EventMissionsData>(eventId, EventState::Started, WallClock::Now());
    // The lists get their length here, one entry for each day the event has now; HasDayIn refuses
    // days beyond it.
    data->eventMissionsState.resize(eventMissionIds.size());
    data->rewardsState.resize(eventMissionIds.size());
}

EventMissionState EventMissionsInfo::GetMissionState(int index) const {
    return data && HasDayIn(index, data->eventMissionsState) ? data->eventMissionsState[index]
                                                             : EventMissionState::None;
}

EventMissionRewardType EventMissionsInfo::GetRewardedType(int index) const {
    return data && HasDayIn(index, data->rewardsState) ? data->rewardsState[index] : EventMissionRewardType::None;
}

void EventMissionsInfo::SetMissionState(int index, EventMissionState eventMissionState) {
    if (data && HasDayIn(index, data->eventMissionsState)) {
        data->eventMissionsState[index] = eventMissionState;
        ReportDayState(eventMissionState);
    }
    // Tested after the new state is stored, so that the last day counts. isFinished is false
    // without a record, so data is not null inside. Six completed days and one skipped make the
    // event finished but not completed.
    if (isFinished()) {
        data->eventState = EventState::Finished;
        Game::objectives->Progress(ObjectiveEvent::EventMission_Finished_Event);
        Analytics::Send(Analytics::EventType::EventFinish, "EventId", eventId);
    }
    if (isCompleted()) {
        Game::objectives->Progress(ObjectiveEvent::EventMission_Completed_Event);
        Analytics::Send(Analytics::EventType::EventComplete, "EventId", eventId);
    }
}

void EventMissionsInfo::SetEventRewardType(int index, EventMissionRewardType rewardType) {
    if (data && HasDayIn(index, data->rewardsState)) data->rewardsState[index] = rewardType;
}

std::optional<EventReward> EventMissionsInfo::GetEventReward(int index) {
    using Paid = EventMissionRewardType;
    if (index < 0 || index >= std::ssize(rewards)) {
        Log::Error("invalid event mission index");
        return std::nullopt;
    }
    const std::shared_ptr<MissionReward>& reward = rewards[index];
    reward->isGiven = reward->isDummy = false;
    reward->TryDetermineReward();

    const Paid recorded = GetRewardedType(index);
    // A recorded way of payment wins before the shop is asked, so a day recorded as a coupon stays
    // one even if nothing is left to discount.
    if (recorded == Paid::Coupon || recorded == Paid::Capsule || recorded == Paid::Item) return {{reward, recorded}};
    // Missed goes on like None; any other value is logged and then treated the same way.
    if (recorded != Paid::None && recorded != Paid::Missed) Log::Error("unexpected reward type ({0})", recorded);

    if (!reward->isCoupon()) return {{reward, reward->isRandomCapsule() ? Paid::Capsule : Paid::Item}};
    if (reward->couponFirstAvailableShopItem()) return {{reward, Paid::Coupon}};
    // The capsule is a new reward object, so the coupon in rewards stays as it is for a later
    // call.
    auto capsule = std::make_shared<MissionReward>(reward->rewardType);
    capsule->TryDetermineReward();
    return {{capsule, Paid::Capsule}};
}

int EventMissionsInfo::GetRewardIndex(int index) const {
    if (index > kLastCouponStep || !data) return index;
    int step = index;
    // Each missed day up to and including this one takes off a step. Index 3 with only day 1
    // missed gives 2; with days 0 to 3 all missed it would be -1 and is raised to 0.
    for (int day = 0; day <= index; ++day) step -= GetRewardedType(day) == EventMissionRewardType::Missed;
    return std::max(step, 0);
}

std::string EventMissionsInfo::localizedTitle() const {
    return Localization::Get("Events/" + locTermTitle, debugTitle);
}

std::string EventMissionsInfo::GetLocalizedMissionDay(int dayIndex) {
    // The remainder keeps the sign of dayIndex: 8 gives 1, Monday, while -1 stays -1 and gives the
    // empty name.
    const int weekday = dayIndex % static_cast<int>(kFallbackWeekdays.size());
    if (weekday < 0) return "";
    return Localization::Get(Format("Events/EVENTMISSION_MISSION_DAY{0}", weekday), kFallbackWeekdays[weekday]);
}
