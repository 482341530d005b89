/*
 * Describes each analytics event as a class whose EventType is fixed at compile time and whose
 * public fields hold what is reported. Code that has an event through IEvent asks Type() for the
 * kind and GetAsParametersDictionary() for the named values, so the string keys here are part of
 * what the receiver sees. The constructors take their texts by value, so an event owns its data
 * and can outlive the caller's strings. Spawn and game-over events serve as notes kept until the
 * outcome is known, and DeathDetails is the part that a game over shares with the events that may
 * follow it.
 */
#pragma once

#include "characters/entities/CollisionFlag.h"
#include "engine/base/Math.h"
#include "services/Analytics.h"

/// The structured analytics events, each with its fixed type and parameters.
namespace Analytics {

/// Where earned currency came from.
ENUM(Source, None, Ad, Free);

/// An optional text, sent as absent when unset.
using OptionalText = std::optional<std::string>;

// Answers Type() from the template argument, so an event class cannot report another kind by
// forgetting to set a field. Two kinds with the same body are still two distinct C++ types.
template <EventType type>
class TypedEvent : public IEvent {
public:
    EventType Type() const override { return type; }
};

// A step number of 3 is sent as "step_num" = 3; the number is passed on as given, with no range
// check.
class TutorialStepEvent : public TypedEvent<EventType::TutorialStep> {
public:
    explicit TutorialStepEvent(int stepNum) : stepNum(stepNum) {}
    AnalyticsParameters GetAsParametersDictionary() const override { return {{"step_num", stepNum}}; }
    int stepNum;
};

// Owns its level id: the constructor takes a copy or a temporary and moves it into the field.
class LevelStartedEvent : public TypedEvent<EventType::LevelStart> {
public:
    explicit LevelStartedEvent(std::string levelId) : levelId(std::move(levelId)) {}
    AnalyticsParameters GetAsParametersDictionary() const override;
    std::string levelId;
};

/// What a death leaves for the revive or the run end after it.
struct DeathDetails {
    // Starts as a set text, unlike the two fields below, so a test for absence does not tell that
    // no level name was given.
    OptionalText levelName = std::string("Error: Not defined");
    OptionalText obstacle;
    OptionalText segmentName;
    CollisionFlag collisionFlags = CollisionFlag::None;
};

// The constructor takes only the bananas and the duration. The inherited DeathDetails start from
// their defaults and are public, so they can be filled in afterwards.
class RunCompletedEvent : public TypedEvent<EventType::RunCompleted>, public DeathDetails {
public:
    RunCompletedEvent(int totalBananas, float runDuration);
    AnalyticsParameters GetAsParametersDictionary() const override;
    int totalBananas;
    float runDuration;
    float bananasPerSecond;
};

// Counts of the special moves in one run. All start at 0, so a count that a constructor leaves
// alone is still defined.
class RunActionsEvent : public TypedEvent<EventType::RunActions> {
public:
    /// Reads the current run's counts.
    RunActionsEvent();
    // Five ints in a row: the compiler accepts them in any order, so a caller must keep to this
    // one.
    RunActionsEvent(int highJump, int dash, int glide, int perfectLianaSwing, int changedToLowerPlatform);
    AnalyticsParameters GetAsParametersDictionary() const override;
    int highJump = 0, dash = 0, glide = 0, perfectLianaSwing = 0, changedToLowerPlatform = 0;
};

// Does not derive from DeathDetails: its levelName has no default text and is absent when the
// caller passes none. The first three arguments share one type, and their order differs from that
// in GameOverEvent, so a swap would compile unnoticed.
class PlayerDiedEvent : public TypedEvent<EventType::PlayerDied> {
public:
    PlayerDiedEvent(OptionalText obstacle, OptionalText levelName, OptionalText segmentName, int reviveCount,
                    int64_t distance, int64_t distanceCurrentLevel);
    AnalyticsParameters GetAsParametersDictionary() const override;
    OptionalText obstacle, levelName, segmentName;
    int reviveCount;
    int64_t distance, distanceCurrentLevel;
};

// Its constructor has no argument for the obstacle or the segment. These two inherited fields stay
// absent unless they are filled from the details of the death.
class ReviveUsedEvent : public TypedEvent<EventType::ReviveUsed>, public DeathDetails {
public:
    ReviveUsedEvent(int reviveCost, std::string levelName, Vec3 position, CollisionFlag collisionFlags);
    AnalyticsParameters GetAsParametersDictionary() const override;
    int reviveCost;
    Vec3 position;
};

/// Never sent: the revive and the run end after a death take its details.
class GameOverEvent : public TypedEvent<EventType::GameOverMeta>, public DeathDetails {
public:
    // Takes a value for each of the four DeathDetails fields, so that a later event can be
    // completed from this one.
    GameOverEvent(std::string levelName, Vec3 position, CollisionFlag collisionFlags, OptionalText obstacle,
                  OptionalText segmentName);
    AnalyticsParameters GetAsParametersDictionary() const override;
    Vec3 position;
};

/// Never sent: a ride that does not follow becomes a PetSkippedEvent.
class PetSpawnedEvent : public TypedEvent<EventType::PetSpawnedMeta> {
public:
    explicit PetSpawnedEvent(std::string petType) : petType(std::move(petType)) {}
    std::string petType;
    // False from the start, and no method here changes it; the code that sees the ride begin has
    // to set it.
    bool handled = false;
};

// Uses the same key, "mount_name", as PetSkippedEvent, so a ride taken and a ride passed by name
// the pet alike.
class PetTakenEvent : public TypedEvent<EventType::PetTakenMeta> {
public:
    explicit PetTakenEvent(std::string petType) : petType(std::move(petType)) {}
    AnalyticsParameters GetAsParametersDictionary() const override { return {{"mount_name", petType}}; }
    std::string petType;
};

class PetSkippedEvent : public TypedEvent<EventType::PetSkipped> {
public:
    explicit PetSkippedEvent(std::string petType) : petType(std::move(petType)) {}
    AnalyticsParameters GetAsParametersDictionary() const override { return {{"mount_name", petType}}; }
    std::string petType;
};

/// Never sent: a level start that does not follow becomes a TeleportSkippedEvent.
class TeleportSpawnedEvent : public TypedEvent<EventType::TeleportSpawnedMeta> {
public:
    explicit TeleportSpawnedEvent(std::string teleportType) : teleportType(std::move(teleportType)) {}
    std::string teleportType;
    // Plays the same part as the flag in PetSpawnedEvent: still false means that the teleport has
    // not been followed up.
    bool handled = false;
};

// The key is "level" although the field holds the teleport's type; a reader of the data finds the
// type under that name.
class TeleportSkippedEvent : public TypedEvent<EventType::TeleportSkipped> {
public:
    explicit TeleportSkippedEvent(std::string teleportType) : teleportType(std::move(teleportType)) {}
    AnalyticsParameters GetAsParametersDictionary() const override { return {{"level", teleportType}}; }
    std::string teleportType;
};

/// One ride of a pet, `duration` in seconds.
template <EventType type>
class RideEvent : public TypedEvent<type> {
public:
    // The aliases below differ in nothing but their EventType. A ride of 12.5 seconds is sent as
    // "ride_duration" = 12.5 by each of them, and the pet is told by the kind of event.
    explicit RideEvent(float duration) : duration(duration) {}
    AnalyticsParameters GetAsParametersDictionary() const override { return {{"ride_duration", duration}}; }
    float duration;
};
using ToucanRideEvent = RideEvent<EventType::ToucanRide>;
using BoarRideEvent = RideEvent<EventType::BoarRide>;
using TurtleRideEvent = RideEvent<EventType::TurtleRide>;
using PenguinRideEvent = RideEvent<EventType::PenguinRide>;
using SnakeRideEvent = RideEvent<EventType::SnakeRide>;
using KangarooRideEvent = RideEvent<EventType::KangarooRide>;
/// A ride that lasted to its finish line.
using PetFinishEvent = TypedEvent<EventType::PetFinish>;

// One body for both outcomes of a mission. The key "missionId" is written differently from keys
// such as "mount_name"; changing it to match would change the data that is sent.
template <EventType type>
class MissionEvent : public TypedEvent<type> {
public:
    explicit MissionEvent(std::string missionId) : _missionId(std::move(missionId)) {}
    AnalyticsParameters GetAsParametersDictionary() const override { return {{"missionId", _missionId}}; }
    std::string _missionId;
};
using MissionCompletedEvent = MissionEvent<EventType::MissionCompleted>;
using MissionSkippedEvent = MissionEvent<EventType::MissionSkipped>;

// Adds no parameters of its own; that it happened is the whole message.
class SocialShareEvent : public TypedEvent<EventType::SocialShare> {};

/// Only "Banana" and "Coin" are currencies here; any other leaves every field unset.
class CCR_SpendVirtualCurrencyEvent : public TypedEvent<EventType::spend_virtual_currency> {
public:
    // The currency name comes as a view and is kept as an owned string, so the caller's text need
    // not outlive the call. With a name such as "Gem" both texts stay absent and the amount stays
    // 0.
    CCR_SpendVirtualCurrencyEvent(std::string_view currencyName, int currencyAmount, std::string itemName);
    AnalyticsParameters GetAsParametersDictionary() const override;
    OptionalText currencyName, itemName;
    int currencyAmount = 0;
};

// The initial values stand for "nothing earned": absent texts, amount 0 and Source::None. They
// keep each field defined even where the constructor does not assign it.
class CCR_EarnVirtualCurrencyEvent : public TypedEvent<EventType::earn_virtual_currency> {
public:
    CCR_EarnVirtualCurrencyEvent(std::string_view currencyName, int currencyAmount, std::string placement,
                                 Analytics::Source source);
    AnalyticsParameters GetAsParametersDictionary() const override;
    OptionalText currencyName, placement;
    int currencyAmount = 0;
    Analytics::Source source = Analytics::Source::None;
};

}  // namespace Analytics
