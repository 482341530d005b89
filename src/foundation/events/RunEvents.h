#pragma once

#include "foundation/GameEnums.h"
#include "foundation/ObjectiveEvent.h"
#include "foundation/events/Event.h"

/// The player has asked for a run and its intro begins. A change of world does not raise it.
struct GameStartRunEvent : Tavrin::Event<GameStartRunEvent> {};

/// The moment in the intro at which the hero sets off.
struct PlayerStartRunEvent : Tavrin::Event<PlayerStartRunEvent> {};

/// Its handlers must not report progress themselves.
struct ObjectiveProgressEvent : Tavrin::Event<ObjectiveProgressEvent> {
    ObjectiveEvent objectiveEvent = ObjectiveEvent::None;
    int amount = 0;
};

struct PlayerDashMeterFilledEvent : Tavrin::Event<PlayerDashMeterFilledEvent> {};

/// At most once in a run, and never in an event mission.
struct PlayerBeatDistanceRecordEvent : Tavrin::Event<PlayerBeatDistanceRecordEvent> {};

/// The run is banked. An event mission's run does not raise it.
struct PlayerRunCompleteEvent : Tavrin::Event<PlayerRunCompleteEvent> {};

struct PlayerRevivedEvent : Tavrin::Event<PlayerRevivedEvent> {};

/// Follows PlayerRevivedEvent, behind the overlay, just before the hero is moved.
struct PlayerMovedToSafePositionEvent : Tavrin::Event<PlayerMovedToSafePositionEvent> {};

struct GoldenBananaPowerupEvent : Tavrin::Event<GoldenBananaPowerupEvent> {
    bool active = false;
};

struct PetRideHitEvent : Tavrin::Event<PetRideHitEvent> {
    int hitCount = 0;
    int freeHitTotal = 0;
    PetRideType petRideType = PetRideType::None;
};
