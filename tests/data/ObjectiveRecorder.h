#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/Ref.h"
#include "foundation/events/RunEvents.h"

/// Every objective the game reports while it lives, in order, once a report.
struct ObjectiveRecorder : Referent {
    int Count(ObjectiveEvent event) const { return static_cast<int>(std::ranges::count(events, event)); }

    std::vector<ObjectiveEvent> events;

private:
    void OnProgress(ObjectiveProgressEvent& event) { events.push_back(event.objectiveEvent); }
    Tavrin::EventRegistration registration = ObjectiveProgressEvent::Register<&ObjectiveRecorder::OnProgress>(this);
};
