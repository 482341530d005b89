#pragma once

#include <string_view>

#include "engine/base/DateTime.h"
#include "foundation/events/GameEvents.h"
#include "foundation/events/RunEvents.h"
#include "game/Manager.h"
#include "metagame/missions/MissionConfig.h"

/// Runs the weekly events: a day opens at each 04:00 local time and is missed at the next, and a new event may start a
/// week after the last one did.
class EventMissionsManager : public Manager {
public:
    void Initialize() override;

    /// The running event and the day being played; either may be null.
    EventMissionsInfo* activeEventInfo() const { return _activeEventInfo; }
    EventMission* activeEventMission() const { return _activeEventMission; }
    bool isEventActive() const { return _activeEventInfo; }
    bool isEventMissionActive() const { return _activeEventMission; }
    bool isEventMissionActiveWithLostGiftbox() const;

    bool isEventsUnlocked() const;
    bool hasStartedAnyEvent() const;
    bool hasFinishedAllEvents() const;
    /// Whether there is something new to play: an event, or today's mission.
    bool canStartNewEvent() const;
    bool canPlayEventMission() const;
    bool CanStartEventMission(int index) const;
    /// The event that may be started now, or null.
    EventMissionsInfo* TryGetNextAvailableEvent() const;
    /// The running event's first day that is open and not done; -1 when there is none.
    int GetFirstAvailableDay() const;
    /// These two are empty when there is no such day.
    std::string_view GetFirstAvailableEventMissionId() const;
    std::string_view GetPausedEventMissionId() const;

    /// Starts the next event, unless one is running, and then its first available day. True when a day has started.
    bool TryStartNextEvent();
    bool TryStartNextEventMission();
    void PauseActiveEvent();
    /// Leaves the day as it is and returns to adventure mode.
    void CancelActiveEventMission();
    /// Catches up with the clock, without saving.
    void CheckEventProgress();
    /// Marks the days whose time has passed as missed, and returns how many.
    int SkipmissionsPastTimeThreshold();

    static DateTime GetTimeNow() { return WallClock::Now(); }
    /// These two are "never" until an event has been started.
    DateTime GetTimeLastEventStart() const;
    DateTime GetTimeLastEventFinish() const;

    void Load();
    void Save();

    Asset<MissionConfig> missionConfig;
    AUTHORED(Manager, Required(missionConfig))

private:
    void Start() override;

    void OnPlayerStartRun(const PlayerStartRunEvent&);
    void OnObjectiveProgress(const ObjectiveProgressEvent& event);
    void OnGameRestart(const GameRestartEvent&) { Objective::IgnoreEventMissions(false); }
    void OnSaveDataChanged(const SaveDataChangedEvent&);
    HANDLES(Manager, (OnPlayerStartRun, VeryHigh), OnObjectiveProgress, OnGameRestart, OnSaveDataChanged)

    void TryActivateStartedEvent();
    void DropEventIfOver();
    EventMissionsInfo* FirstEventThatCanStart() const;
    bool HasDayOpened(int index) const;
    int dayCount() const;
    void BeginDay(EventMission& mission, const Objective& goal, int day);
    void ReportResumed(const std::string& pausedId, const std::string& startedId) const;

    EventMissionsInfo* _activeEventInfo = nullptr;  ///< Always has a record.
    EventMission* _activeEventMission = nullptr;
};
