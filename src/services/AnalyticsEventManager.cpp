#include "services/AnalyticsEventManager.h"

#include "services/AnalyticsEvents.h"

using namespace Analytics;

void AnalyticsEventManager::Add(std::shared_ptr<IEvent> e) {
    recentEvents.push_back(e);
    eventsToSend.push_back(std::move(e));
}

void AnalyticsEventManager::ProcessEvents(std::shared_ptr<IEvent> e) {
    const bool isDeath = e->Type() == EventType::GameOverMeta;
    while (static_cast<int>(recentEvents.size()) > EVENT_STORAGE_SIZE || (isDeath && !recentEvents.empty())) {
        const std::shared_ptr<IEvent> oldest = recentEvents.front();
        if (const auto* pet = dynamic_cast<PetSpawnedEvent*>(oldest.get()); pet && !pet->handled) {
            Add(std::make_shared<PetSkippedEvent>(pet->petType));
        } else if (const auto* teleport = dynamic_cast<TeleportSpawnedEvent*>(oldest.get());
                   teleport && !teleport->handled) {
            Add(std::make_shared<TeleportSkippedEvent>(teleport->teleportType));
        }
        recentEvents.erase(recentEvents.begin());
    }

    MetaEventFlag found = MetaEventFlag::None;
    const auto has = [&found](MetaEventFlag flag) { return (found & flag) != MetaEventFlag::None; };
    const bool isRide = EnumName(e->Type()).find("Ride") != std::string_view::npos;
    for (auto it = recentEvents.rbegin(); it != recentEvents.rend(); ++it) {
        IEvent* earlier = it->get();
        if (auto* pet = dynamic_cast<PetSpawnedEvent*>(earlier); pet && !has(MetaEventFlag::PetEvent)) {
            if (isRide && !pet->handled) {
                pet->handled = true;
                found = found | MetaEventFlag::PetEvent;
            }
        } else if (auto* teleport = dynamic_cast<TeleportSpawnedEvent*>(earlier);
                   teleport && !has(MetaEventFlag::TeleportEvent)) {
            if (e->Type() == EventType::LevelStart && !teleport->handled) {
                teleport->handled = true;
                found = found | MetaEventFlag::TeleportEvent;
            }
        } else if (auto* death = dynamic_cast<GameOverEvent*>(earlier); death && !has(MetaEventFlag::PrevDeathEvent)) {
            if (auto* revive = dynamic_cast<ReviveUsedEvent*>(e.get())) {
                static_cast<DeathDetails&>(*revive) = *death;
                revive->position = death->position;
            } else if (auto* runEnd = dynamic_cast<RunCompletedEvent*>(e.get())) {
                static_cast<DeathDetails&>(*runEnd) = *death;
            }
            found = found | MetaEventFlag::PrevDeathEvent;
        }
    }
    Add(std::move(e));
}
