/*
 * Runs one event at a time, day by day, judged by the wall clock. Load ties the saved records to
 * the configured events, and the running event must have a record, because the day methods read it
 * without a test. Starting a day first closes the overdue ones, then gives the mission a fresh
 * copy of its goal and switches the game mode; progress events feed that copy from then on.
 * Changes of state live in the shared records until Save or SaveGameData is called.
 */
#include "metagame/events/EventMissionsManager.h"

#include <algorithm>

#include "data/objectives/ObjectivesManager.h"
#include "data/save/SaveDataSystem.h"
#include "data/stats/StatsManager.h"
#include "foundation/events/MetagameEvents.h"
#include "game/Game.h"
#include "metagame/events/PlaylistManager.h"
#include "metagame/missions/MissionsManager.h"
#include "metagame/shop/ShopManager.h"
#include "services/Analytics.h"

REGISTER(EventMissionsManager);

namespace {

constexpr std::chrono::hours kEventDayTurnsAt{4};
constexpr const char* kMissionThatOpensEvents = "M-00005";
constexpr int kMissionsBeforeEvents = 5;
constexpr std::string_view kLostGiftboxDays = "EM-W5-D";

// Counts from the date of the start, not its hour. An event started on the 1st at 15:00 has day 0
// open since 04:00 that day and opens day 1 on the 2nd at 04:00.
DateTime OpeningOfEventDay(DateTime eventStart, int day) {
    return eventStart.date() + std::chrono::days(day) + kEventDayTurnsAt;
}

using Analytics::EventType;

/// The first time that the player does something, the dashboards also hear of it as a first.
bool IsFirst(StatId count) {
    // Callers report the progress before they ask, so the present occasion may already be counted;
    // hence 1 still passes as the first.
    return Game::stats->GetStatCount(count) <= 1;
}

auto CountStartedEvents() {
    // Save stores a null entry for an event that was never started, so entries are tested before
    // use. Finished events count too.
    return std::ranges::count_if(Game::save->data.eventMissions,
                                 [](const auto& event) { return event && event->eventState > EventState::None; });
}

}  // namespace

void EventMissionsManager::Initialize() {
    for (EventMissionsInfo& event : missionConfig->events) event.data = nullptr;
    Game::Register(this);
    Game::eventMissions = this;
}

// The order matters: Load supplies the records by which the running event is found, skipping works
// on that event, and skipping may finish it, so the drop comes last.
void EventMissionsManager::Start() {
    Load();
    TryActivateStartedEvent();
    if (SkipmissionsPastTimeThreshold() > 0) Game::save->SaveGameData();
    DropEventIfOver();
    Tavrin::EventSystem::Register(this);
}

void EventMissionsManager::Load() {
    const auto& saved = Game::save->data.eventMissions;
    for (EventMissionsInfo& event : missionConfig->events) {
        // Matched by id rather than by position, so the order of events in the config may differ
        // from that in the save.
        const auto record =
            std::ranges::find_if(saved, [&](const auto& data) { return data && data->eventId == event.eventId; });
        event.data = record == saved.end() ? nullptr : *record;
    }
    // An event that lost its record cannot stay active, since dayCount and HasDayOpened read the
    // record directly. The day being played goes with it.
    if (_activeEventInfo && !_activeEventInfo->data) {
        _activeEventInfo = nullptr;
        if (_activeEventMission) CancelActiveEventMission();
    }
}

void EventMissionsManager::Save() {
    auto& saved = Game::save->data.eventMissions;
    // The list is rebuilt in config order. Clearing it does not destroy the records of configured
    // events, because each event holds a shared pointer to its own.
    saved.clear();
    for (const EventMissionsInfo& event : missionConfig->events) saved.push_back(event.data);
    Game::save->SaveGameData();
}

void EventMissionsManager::TryActivateStartedEvent() {
    const auto running = std::ranges::find_if(missionConfig->events, [](const EventMissionsInfo& event) {
        return event.data && event.data->eventState == EventState::Started && !event.isFinished();
    });
    // When none is found the active event is left as it was, so a finished one stays until
    // DropEventIfOver removes it.
    if (running != missionConfig->events.end()) _activeEventInfo = &*running;
}

void EventMissionsManager::DropEventIfOver() {
    // A finished event remains active until its week is over, even if its last day was done early.
    if (_activeEventInfo && _activeEventInfo->isFinished() && GetTimeLastEventFinish() <= GetTimeNow()) {
        _activeEventInfo = nullptr;
    }
}

bool EventMissionsManager::isEventMissionActiveWithLostGiftbox() const {
    return _activeEventMission && _activeEventMission->missionId.starts_with(kLostGiftboxDays);
}

bool EventMissionsManager::isEventsUnlocked() const {
    // This mission alone is enough. Otherwise both the number of missions and some purchase are
    // needed, the latter shown either by the stat or by the shop.
    if (Game::missions->IsMissionGivenOrFinished(kMissionThatOpensEvents)) return true;
    return Game::missions->IsAmountOfMissionsFinishedOrSkipped(kMissionsBeforeEvents) &&
           (Game::stats->GetStatCount(StatId::Purchased_Any) > 0 || Game::shop->HasPurchasedAnyItemOrUpgrade());
}

bool EventMissionsManager::hasStartedAnyEvent() const {
    return isEventActive() || CountStartedEvents() > 0;
}

bool EventMissionsManager::hasFinishedAllEvents() const {
    return std::ranges::all_of(missionConfig->events, [](const EventMissionsInfo& event) {
        return event.data && event.data->eventState == EventState::Finished;
    });
}

bool EventMissionsManager::canStartNewEvent() const {
    return TryGetNextAvailableEvent() || (!isEventMissionActive() && canPlayEventMission());
}

bool EventMissionsManager::canPlayEventMission() const {
    return isEventActive() && (isEventMissionActive() || GetFirstAvailableDay() >= 0);
}

bool EventMissionsManager::CanStartEventMission(int index) const {
    // Days can only be taken in order. The test for 0 is needed because GetFirstAvailableDay gives
    // -1 for none, which an index of -1 would match.
    return index >= 0 && index == GetFirstAvailableDay();
}

EventMissionsInfo* EventMissionsManager::TryGetNextAvailableEvent() const {
    if (isEventActive() || !isEventsUnlocked() || GetTimeLastEventFinish() > GetTimeNow()) return nullptr;
    return FirstEventThatCanStart();
}

EventMissionsInfo* EventMissionsManager::FirstEventThatCanStart() const {
    const auto found = std::ranges::find_if(missionConfig->events, &EventMissionsInfo::canBeStarted);
    return found == missionConfig->events.end() ? nullptr : &*found;
}

int EventMissionsManager::dayCount() const {
    // Giving 0 without an event keeps the loops over days from touching a null pointer.
    if (!_activeEventInfo) return 0;
    return static_cast<int>(
        std::min(_activeEventInfo->eventMissionIds.size(), _activeEventInfo->data->eventMissionsState.size()));
}

// Needs an active event. The index may be one past the last day, which is how the end of that day
// is found. At exactly 04:00 the day is not open yet.
bool EventMissionsManager::HasDayOpened(int index) const {
    return OpeningOfEventDay(_activeEventInfo->data->timeStartEvent, index) < GetTimeNow();
}

int EventMissionsManager::GetFirstAvailableDay() const {
    for (int day = 0; day < dayCount(); ++day) {
        if (!EventMissionsInfo::IsDone(_activeEventInfo->GetMissionState(day)) && HasDayOpened(day)) return day;
    }
    return -1;
}

std::string_view EventMissionsManager::GetFirstAvailableEventMissionId() const {
    const int day = GetFirstAvailableDay();
    // The view points into the event's own id string and is valid only as long as that is
    // unchanged.
    return day < 0 ? std::string_view() : _activeEventInfo->eventMissionIds[day];
}

std::string_view EventMissionsManager::GetPausedEventMissionId() const {
    for (int day = 0; day < dayCount(); ++day) {
        if (_activeEventInfo->GetMissionState(day) == EventMissionState::Paused) {
            return _activeEventInfo->eventMissionIds[day];
        }
    }
    return {};
}

DateTime EventMissionsManager::GetTimeLastEventStart() const {
    DateTime latest;
    for (const auto& event : Game::save->data.eventMissions) {
        if (event) latest = std::max(latest, event->timeStartEvent);
    }
    return latest;
}

DateTime EventMissionsManager::GetTimeLastEventFinish() const {
    const DateTime start = GetTimeLastEventStart();
    // Day 7 is the first after the event: a start on the 1st gives the 8th at 04:00. "Never" is
    // passed through, so no days are added to it.
    return start.isNever() ? start : OpeningOfEventDay(start, EventMissionsInfo::kDays);
}

int EventMissionsManager::SkipmissionsPastTimeThreshold() {
    int skipped = 0;
    for (int day = 0; day < dayCount(); ++day) {
        // A day is over once the next one has opened. In an event started on the 1st, day 2 opens
        // on the 3rd and is skipped after 04:00 on the 4th, even if it was started or paused.
        if (EventMissionsInfo::IsDone(_activeEventInfo->GetMissionState(day)) || !HasDayOpened(day + 1)) continue;
        _activeEventInfo->SetMissionState(day, EventMissionState::Skipped);
        _activeEventInfo->SetEventRewardType(day, EventMissionRewardType::Missed);
        ++skipped;
    }
    // Reached only by a call that skipped something, so a finished event is not paid again by each
    // check. Skipped days do not cost the trophy.
    if (skipped > 0 && _activeEventInfo->isFinished() && !_activeEventInfo->hasTrophy()) {
        const MissionReward& trophy = *_activeEventInfo->rewardTrophy;
        // hasTrophy is also false when no reward is predetermined, so that case is ruled out here.
        if (trophy.hasPredeterminedReward()) Game::save->AddTransaction(trophy.predeterminedReward);
    }
    return skipped;
}

void EventMissionsManager::CheckEventProgress() {
    // Days close in order, so if the day being played is not done, it is among those skipped.
    if (SkipmissionsPastTimeThreshold() > 0) CancelActiveEventMission();
    DropEventIfOver();
}

bool EventMissionsManager::TryStartNextEvent() {
    if (isEventActive()) return TryStartNextEventMission();
    _activeEventInfo = FirstEventThatCanStart();
    if (!_activeEventInfo) return false;

    // The record must exist before a day is started, because the search for an open day reads it.
    _activeEventInfo->StartEvent();
    const bool hasDayStarted = TryStartNextEventMission();
    Analytics::Send(EventType::EventStart, "EventId", _activeEventInfo->eventId);
    // The count reads the saved list, which the new record enters through the Save in
    // TryStartNextEventMission, so it has to come after that call.
    if (CountStartedEvents() == 1) Analytics::Send(EventType::EventStartFirst, "EventId", _activeEventInfo->eventId);
    return hasDayStarted;
}

bool EventMissionsManager::TryStartNextEventMission() {
    if (!_activeEventInfo || _activeEventInfo->isFinished()) return false;
    // Copied before the skipping, which may turn the paused day into a skipped one and so lose its
    // id.
    const std::string pausedId(GetPausedEventMissionId());
    // Overdue days are closed first; otherwise the first available day could be one whose time has
    // passed.
    const bool hasSkipped = SkipmissionsPastTimeThreshold() > 0;

    const int day = GetFirstAvailableDay();
    EventMission* mission =
        day < 0 ? nullptr : missionConfig->GetEventMissionById(_activeEventInfo->eventMissionIds[day]);
    const Objective* goal = mission ? missionConfig->GetObjectiveById(mission->objectiveId) : nullptr;
    if (goal) {
        BeginDay(*mission, *goal, day);
        if (hasSkipped || !pausedId.empty()) ReportResumed(pausedId, mission->missionId);
    }
    // Skipping changes the record too, so it is saved even when no day could be started.
    if (goal || hasSkipped) Save();
    return goal;
}

void EventMissionsManager::BeginDay(EventMission& mission, const Objective& goal, int day) {
    mission.Reset();
    // Progress is counted on a copy, which leaves the config's objective untouched and drops the
    // progress of an earlier attempt.
    mission.objective = goal.Copy(*missionConfig);
    mission.dayIndex = day;
    _activeEventInfo->SetMissionState(day, EventMissionState::Started);
    _activeEventMission = &mission;
    Game::SetGameMode(GameMode::DailyEvent);
    Game::missions->IncreaseMissionMetaData(mission.missionId, {.given = 1});
}

void EventMissionsManager::ReportResumed(const std::string& pausedId, const std::string& startedId) const {
    Game::objectives->Progress(ObjectiveEvent::EventMission_Resumed_Mission);
    Analytics::Send(EventType::EventMissionResume, "EventMissionId", pausedId);
    if (IsFirst(StatId::EventMission_Resumed_Mission)) {
        Analytics::Send(EventType::EventMissionResumeFirst, "EventMissionId", pausedId);
    }
    // The same id means that the paused day was still open, a different one that play moved on to
    // another day. With nothing paused, the call comes from skipped days alone.
    if (!pausedId.empty()) {
        const EventType same =
            pausedId == startedId ? EventType::EventMissionResumePausedSame : EventType::EventMissionResumePausedNext;
        Analytics::Send(same, "EventMissionId", pausedId);
    } else {
        Analytics::Send(EventType::EventMissionResumeSkipped, "EventMissionId", startedId);
    }
}

void EventMissionsManager::PauseActiveEvent() {
    if (!_activeEventInfo || !_activeEventMission) return;
    // Taken before the cancel clears the pointer. The mission belongs to the config, so the
    // reference stays valid for the reports below.
    const EventMission& paused = *_activeEventMission;
    _activeEventInfo->SetMissionState(paused.index, EventMissionState::Paused);
    CancelActiveEventMission();
    Game::save->SaveGameData();
    Analytics::Send(EventType::EventMissionPause, "EventMissionId", paused.missionId);
    if (IsFirst(StatId::EventMission_Paused_Mission)) {
        Analytics::Send(EventType::EventMissionPauseFirst, "EventMissionId", paused.missionId);
    }
}

void EventMissionsManager::CancelActiveEventMission() {
    _activeEventMission = nullptr;
    Game::SetGameMode(GameMode::Adventure);
}

void EventMissionsManager::OnPlayerStartRun(const PlayerStartRunEvent&) {
    if (!_activeEventMission) return;
    // Setting the playlist also rewinds it, so each run begins at its first entry.
    if (_activeEventMission->playlist) Game::playlist->SetPlaylistActive(_activeEventMission->playlist);
    // Stays in force until OnGameRestart turns it off.
    Objective::IgnoreEventMissions(true);
    EventMissionStartRunEvent{}.CallEvent();
    const std::string& id = _activeEventMission->missionId;
    Analytics::Send(EventType::EventMissionStart, "EventMissionId", id);
    // These tries come from the mission's metadata, not from the tries of the EventMission.
    if (Game::missions->GetMissionMetaData(id).tries == 0) {
        Analytics::Send(EventType::EventMissionStartFirst, "EventMissionId", id);
    }
    Analytics::Send(EventType::level_start);
}

void EventMissionsManager::OnObjectiveProgress(const ObjectiveProgressEvent& event) {
    EventMission* mission = _activeEventMission;
    if (!mission) return;
    const bool wasReached = mission->objective->isReached();
    mission->ProgressObjective(event.objectiveEvent, event.amount);
    // Raised only on the step from not reached to reached, so further progress in the same run
    // does not repeat it. It tells of the goal alone; isCompleted also asks for the finish line.
    if (!wasReached && mission->objective->isReached()) EventMissionCompletedEvent{.eventMission = mission}.CallEvent();
}

void EventMissionsManager::OnSaveDataChanged(const SaveDataChangedEvent&) {
    Load();
    TryActivateStartedEvent();
    TryStartNextEventMission();
    if (!_activeEventMission) return;
    // When no day can be started, the former one is still active, so it is checked against the
    // newly loaded records and left if its event has changed or its day is done.
    const EventMissionsInfo* event = missionConfig->GetEventById(_activeEventMission->eventId);
    if (event != _activeEventInfo || EventMissionsInfo::IsDone(event->GetMissionState(_activeEventMission->index))) {
        CancelActiveEventMission();
    }
}
