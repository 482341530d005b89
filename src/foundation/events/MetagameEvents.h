#pragma once

#include "foundation/GameEnums.h"
#include "foundation/events/Event.h"

class EventMission;
class LevelSegment;
class Mission;
class ShopItem;

/// Raised from inside the ObjectiveProgressEvent that completed it.
struct MissionCompletedEvent : Tavrin::Event<MissionCompletedEvent> {
    Mission* mission = nullptr;
};

struct ShopItemPurchasedEvent : Tavrin::Event<ShopItemPurchasedEvent> {
    ShopItem* shopItem = nullptr;
};

/// An event mission's run starts; its playlist is already active.
struct EventMissionStartRunEvent : Tavrin::Event<EventMissionStartRunEvent> {};

/// The hero has reached the finish line.
struct EventMissionFinishRunEvent : Tavrin::Event<EventMissionFinishRunEvent> {};

/// Raised from inside the ObjectiveProgressEvent that completed it.
struct EventMissionCompletedEvent : Tavrin::Event<EventMissionCompletedEvent> {
    EventMission* eventMission = nullptr;
};

struct EventMissionCheckpointEvent : Tavrin::Event<EventMissionCheckpointEvent> {
    LevelSegment* levelSegment = nullptr;
};

/// The main menu has finished showing.
struct EventMissionStartNewEvent : Tavrin::Event<EventMissionStartNewEvent> {
    bool canStartNewEvent = false;
};

struct DailyGiftboxStateChangeEvent : Tavrin::Event<DailyGiftboxStateChangeEvent> {
    GiftboxState state = GiftboxState::None;
};
