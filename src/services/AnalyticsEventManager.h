#pragma once

#include <memory>
#include <vector>

#include "services/Analytics.h"

/// Correlates each report with the few before it: a spawned pet or teleport that nobody took becomes a skipped event
/// when it leaves the window, and a revive or a run end takes its details from the death before it.
class AnalyticsEventManager {
public:
    static constexpr int EVENT_STORAGE_SIZE = 5;

    NESTED_FLAGS(MetaEventFlag, None = 0, PrevDeathEvent = 1, TeleportEvent = 2, PetEvent = 4);

    /// Leaves in the send queue the derived events, oldest first, and then `e`.
    void ProcessEvents(std::shared_ptr<Analytics::IEvent> e);
    void EventTriggered(std::shared_ptr<Analytics::IEvent> e) { ProcessEvents(std::move(e)); }

    const std::vector<std::shared_ptr<Analytics::IEvent>>& GetEventsToSend() const { return eventsToSend; }
    void ClearEventsToSend() { eventsToSend.clear(); }
    const std::vector<std::shared_ptr<Analytics::IEvent>>& window() const { return recentEvents; }

private:
    void Add(std::shared_ptr<Analytics::IEvent> e);

    std::vector<std::shared_ptr<Analytics::IEvent>> recentEvents;  ///< Oldest first.
    std::vector<std::shared_ptr<Analytics::IEvent>> eventsToSend;
};
