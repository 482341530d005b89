/*
 * Keeps a short window of past events and a send queue, and puts each report through two passes
 * over the window. The first drops the oldest events, turning unclaimed spawns into skipped
 * events; the second lets the report claim a spawn or copy details from a death. Only then does
 * the report join both lists, so it never matches itself.
 */
#include "services/AnalyticsEventManager.h"

#include "services/AnalyticsEvents.h"

void AnalyticsEventManager::Add(std::shared_ptr<Analytics::IEvent> e) {
    recentEvents.push_back(e);
    eventsToSend.push_back(std::move(e));
}

void AnalyticsEventManager::ProcessEvents(std::shared_ptr<Analytics::IEvent> e) {
    const bool isDeath = e->Type() == Analytics::EventType::GameOverMeta;
    // Trimming comes before the report joins, so the window can hold six afterwards. A skipped
    // event joins it too: with six held and an unclaimed pet in front, adding makes seven, and two
    // are dropped to reach five. A death empties the window whatever its size.
    while (static_cast<int>(recentEvents.size()) > EVENT_STORAGE_SIZE || (isDeath && !recentEvents.empty())) {
        // A copy of the pointer, not a reference, since Add may reallocate the window's storage.
        const std::shared_ptr<Analytics::IEvent> oldest = recentEvents.front();
        if (const auto* pet = dynamic_cast<Analytics::PetSpawnedEvent*>(oldest.get()); pet && !pet->handled) {
            Add(std::make_shared<Analytics::PetSkippedEvent>(pet->petType));
        } else if (const auto* teleport = dynamic_cast<Analytics::TeleportSpawnedEvent*>(oldest.get());
                   teleport && !teleport->handled) {
            Add(std::make_shared<Analytics::TeleportSkippedEvent>(teleport->teleportType));
        }
        recentEvents.erase(recentEvents.begin());
    }

    MetaEventFlag found = MetaEventFlag::None;
    const auto has = [&found](MetaEventFlag flag) { return (found & flag) != MetaEventFlag::None; };
    const bool isRide = EnumName(e->Type()).find("Ride") != std::string_view::npos;
    // Newest first, so a ride claims only the latest unclaimed pet, and a level start the latest
    // unclaimed teleport.
    for (auto it = recentEvents.rbegin(); it != recentEvents.rend(); ++it) {
        Analytics::IEvent* earlier = it->get();
        if (auto* pet = dynamic_cast<Analytics::PetSpawnedEvent*>(earlier); pet && !has(MetaEventFlag::PetEvent)) {
            if (isRide && !pet->handled) {
                pet->handled = true;
                found = found | MetaEventFlag::PetEvent;
            }
        } else if (auto* teleport = dynamic_cast<Analytics::TeleportSpawnedEvent*>(earlier);
                   teleport && !has(MetaEventFlag::TeleportEvent)) {
            if (e->Type() == Analytics::EventType::LevelStart && !teleport->handled) {
                teleport->handled = true;
                found = found | MetaEventFlag::TeleportEvent;
            }
        } else if (auto* death = dynamic_cast<Analytics::GameOverEvent*>(earlier);
                   death && !has(MetaEventFlag::PrevDeathEvent)) {
            if (auto* revive = dynamic_cast<Analytics::ReviveUsedEvent*>(e.get())) {
                static_cast<Analytics::DeathDetails&>(*revive) = *death;
                // The position lies outside DeathDetails, so it is copied on its own.
                revive->position = death->position;
            } else if (auto* runEnd = dynamic_cast<Analytics::RunCompletedEvent*>(e.get())) {
                static_cast<Analytics::DeathDetails&>(*runEnd) = *death;
            }
            found = found | MetaEventFlag::PrevDeathEvent;
        }
    }
    Add(std::move(e));
}
