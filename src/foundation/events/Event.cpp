/*
 * Keeps a list of handlers sorted by priority and calls them from a copy, so that a handler may
 * bind, unbind or raise events during a dispatch. Registrations find their handler by id, since
 * positions shift. Dead listeners are dropped when a dispatch meets them, or when a full list is
 * about to grow.
 */
#include "foundation/events/Event.h"

#include <algorithm>
#include <utility>

namespace Tavrin {

void EventRegistration::Unregister() {
    // Clears `list` first, so a second call does nothing.
    if (list) std::exchange(list, nullptr)->Remove(id);
}

bool EventRegistration::isValid() const {
    if (!list) return false;
    const auto handler = std::ranges::find(list->handlers, id, &HandlerList::Handler::id);
    return handler != list->handlers.end() && handler->listener.referent();
}

void BulkEventRegistration::Unregister() {
    for (EventRegistration& registration : eventsRegistered) registration.Unregister();
}

EventRegistration HandlerList::Add(Referent& listener, Call call, EventPriority priority) {
    // An event that is seldom raised would otherwise collect the dead listeners of every scene.
    if (handlers.size() == handlers.capacity()) {
        std::erase_if(handlers, [](const Handler& handler) { return !handler.listener.referent(); });
    }
    // The order is descending and this finds the end of the equals: with High, Medium, Low bound,
    // a new Medium goes in at index 2.
    const auto place = std::ranges::upper_bound(handlers, priority, std::greater{}, &Handler::priority);
    handlers.insert(place, {Ref<Referent>(&listener), call, priority, ++lastId});
    return {*this, lastId};
}

void HandlerList::Remove(uint64_t id) {
    std::erase_if(handlers, [id](const Handler& handler) { return handler.id == id; });
}

void HandlerList::Dispatch(void* event, const bool* isCancelled) {
    // Indices, not iterators, because a nested dispatch appends behind `end` and cuts back to it.
    const size_t first = snapshots.size(), end = first + handlers.size();
    snapshots.insert(snapshots.end(), handlers.begin(), handlers.end());
    for (size_t i = first; i < end; ++i) {
        const Handler handler = snapshots[i];  // A copy, since a nested dispatch may move the list.
        Referent* listener = handler.listener.referent();
        if (!listener) {
            Remove(handler.id);
            continue;
        }
        handler.call(*listener, event);
        if (isCancelled && *isCancelled) break;
    }
    snapshots.resize(first);
}

}  // namespace Tavrin
