/*
 * Defines how events take in their data and list it as ordered, keyed values, which the back ends
 * pass on under these exact keys. The revive, run-end and game-over events share DeathDetails; the
 * first two can be built with gaps there, which AnalyticsEventManager fills from the latest death
 * in its window. Their lists are therefore complete only after that step, not at construction.
 * Numbers keep their own width here, and the array form in IEvent widens them.
 */
#include "services/AnalyticsEvents.h"

#include "engine/base/Log.h"
#include "game/Game.h"
#include "game/GameInfo.h"

namespace Analytics {

namespace {

// Missing text becomes a default value rather than a missing entry, so the list of an event type
// keeps the same keys.
AnalyticsValue Text(const OptionalText& text) {
    return text ? AnalyticsValue(*text) : AnalyticsValue();
}

std::string PositionText(Vec3 position) {
    return Format("x:{0:0.0} y:{1:0.0} z:{2:0.0}", position.x, position.y, position.z);
}

// Liquid wins when both flags are set; anything else, no flags included, is reported as
// Destructable.
std::string CollisionType(CollisionFlag flags) {
    return std::string(EnumName((flags & CollisionFlag::Liquid) == CollisionFlag::Liquid
                                    ? CollisionFlag::Liquid
                                    : CollisionFlag::Destructable));
}

// The match is exact and case-sensitive, so "banana" is refused and logged.
bool IsCurrency(std::string_view name) {
    if (name == "Banana" || name == "Coin") return true;
    Log::Error("invalid currency");
    return false;
}

// Without game info the count is zero, so the event can still be built.
int RunCount(ObjectiveEvent objectiveEvent) {
    return Game::info ? Game::info->GetObjectiveEventsThisRun(objectiveEvent) : 0;
}

}  // namespace

AnalyticsParameters LevelStartedEvent::GetAsParametersDictionary() const {
    return {{"level_name", levelId}};
}

// For example, 150 bananas in 60 seconds give 2.5 per second. The division runs in double because
// a float cannot hold every int above 16,777,216 exactly. The duration must be above zero for a
// finite rate.
RunCompletedEvent::RunCompletedEvent(int totalBananas, float runDuration)
    : totalBananas(totalBananas),
      runDuration(runDuration),
      bananasPerSecond(static_cast<float>(static_cast<double>(totalBananas) / runDuration)) {}

AnalyticsParameters RunCompletedEvent::GetAsParametersDictionary() const {
    return {{"level_name", Text(levelName)},
            {"segment_name", Text(segmentName)},
            {"obstacle_name", Text(obstacle)},
            {"bananas", totalBananas},
            {"run_duration", runDuration},
            {"bananas_per_sec", bananasPerSecond},
            {"collision_type", CollisionType(collisionFlags)}};
}

// Takes the counts at the moment of construction; later actions are not included. All five are
// ints, so a swap against the constructor below would compile unnoticed.
RunActionsEvent::RunActionsEvent()
    : RunActionsEvent(RunCount(ObjectiveEvent::Jump_High), RunCount(ObjectiveEvent::Player_Dash),
                      RunCount(ObjectiveEvent::Player_Glide), RunCount(ObjectiveEvent::Player_SwingVinePerfect),
                      RunCount(ObjectiveEvent::Player_JumpDown)) {}

RunActionsEvent::RunActionsEvent(int highJump, int dash, int glide, int perfectLianaSwing, int changedToLowerPlatform)
    : highJump(highJump),
      dash(dash),
      glide(glide),
      perfectLianaSwing(perfectLianaSwing),
      changedToLowerPlatform(changedToLowerPlatform) {}

AnalyticsParameters RunActionsEvent::GetAsParametersDictionary() const {
    return {{"high_jump", highJump},
            {"dash", dash},
            {"glide", glide},
            {"perfect_liana_swing", perfectLianaSwing},
            {"changed_to_lower_platform", changedToLowerPlatform}};
}

// These fields are the event's own and not part of DeathDetails, so the manager does not fill them
// in and the caller must pass all that is known.
PlayerDiedEvent::PlayerDiedEvent(OptionalText obstacle, OptionalText levelName, OptionalText segmentName,
                                 int reviveCount, int64_t distance, int64_t distanceCurrentLevel)
    : obstacle(std::move(obstacle)),
      levelName(std::move(levelName)),
      segmentName(std::move(segmentName)),
      reviveCount(reviveCount),
      distance(distance),
      distanceCurrentLevel(distanceCurrentLevel) {}

AnalyticsParameters PlayerDiedEvent::GetAsParametersDictionary() const {
    return {
        {"obstacle", Text(obstacle)},  {"level_name", Text(levelName)}, {"segment_name", Text(segmentName)},
        {"revive_count", reviveCount}, {"distance", distance},          {"distanceCurrentLevel", distanceCurrentLevel}};
}

// Obstacle and segment start empty. If a death is still in the manager's window, its details and
// position replace everything here except the cost; otherwise the values given here are sent.
ReviveUsedEvent::ReviveUsedEvent(int reviveCost, std::string levelName, Vec3 position, CollisionFlag collisionFlags)
    : DeathDetails{std::move(levelName), std::nullopt, std::nullopt, collisionFlags},
      reviveCost(reviveCost),
      position(position) {}

AnalyticsParameters ReviveUsedEvent::GetAsParametersDictionary() const {
    return {{"revive_cost", reviveCost},          {"level_name", Text(levelName)},
            {"segment_name", Text(segmentName)},  {"obstacle_name", Text(obstacle)},
            {"position", PositionText(position)}, {"collision_type", CollisionType(collisionFlags)}};
}

GameOverEvent::GameOverEvent(std::string levelName, Vec3 position, CollisionFlag collisionFlags, OptionalText obstacle,
                             OptionalText segmentName)
    : DeathDetails{std::move(levelName), std::move(obstacle), std::move(segmentName), collisionFlags},
      position(position) {}

// The segment name is held but not listed; the revive or run end that copies these details does
// list it.
AnalyticsParameters GameOverEvent::GetAsParametersDictionary() const {
    return {{"level_name", Text(levelName)},
            {"position", PositionText(position)},
            {"obstacle_name", Text(obstacle)},
            {"collision_type", CollisionType(collisionFlags)}};
}

CCR_SpendVirtualCurrencyEvent::CCR_SpendVirtualCurrencyEvent(std::string_view currencyName, int currencyAmount,
                                                             std::string itemName) {
    // A refused currency leaves the members at their defaults, but the object still exists and
    // would be sent if reported.
    if (!IsCurrency(currencyName)) return;
    this->currencyName = std::string(currencyName);
    this->currencyAmount = currencyAmount;
    this->itemName = std::move(itemName);
}

AnalyticsParameters CCR_SpendVirtualCurrencyEvent::GetAsParametersDictionary() const {
    return {{"virtual_currency_name", Text(currencyName)}, {"value", currencyAmount}, {"item_name", Text(itemName)}};
}

CCR_EarnVirtualCurrencyEvent::CCR_EarnVirtualCurrencyEvent(std::string_view currencyName, int currencyAmount,
                                                           std::string placement, Analytics::Source source) {
    // As with spending, a refused name discards the amount, placement and source together.
    if (!IsCurrency(currencyName)) return;
    this->currencyName = std::string(currencyName);
    this->currencyAmount = currencyAmount;
    this->placement = std::move(placement);
    this->source = source;
}

AnalyticsParameters CCR_EarnVirtualCurrencyEvent::GetAsParametersDictionary() const {
    return {{"virtual_currency_name", Text(currencyName)},
            {"value", currencyAmount},
            {"placement", Text(placement)},
            {"source", std::string(EnumName(source))}};
}

}  // namespace Analytics
