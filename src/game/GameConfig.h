#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/Curve.h"
#include "engine/core/Authored.h"
#include "foundation/GameEnums.h"

/// The tuning that every run shares.
class GameConfig : public Record {
public:
    struct DashUpgradeInfo {
        std::string dashUpgrade = "None";
        int fillMeterBananaAmount = 10;
        AUTHORED_STRUCT(dashUpgrade, fillMeterBananaAmount)
    };

    struct KudosCheckpointConfig {
        int distance = 0;  ///< Displayed metres.
        int rewardAmount = 0;
    };

    /// How much longer power-ups last with the third power-bar upgrade.
    static constexpr float PowerBarUpgrade3Multiplier = 1.25f;

    void Initialize() { ResetToDefault(); }
    /// Looks up what a dash costs with the upgrades that the player now owns.
    void ResetToDefault();

    /// The run's speed factor over its real distance.
    const Curve& GetGlobalSpeedIncrease(GameMode gameMode) const;
    /// The next checkpoint beyond a displayed distance; none before the run has covered any.
    static std::optional<KudosCheckpointConfig> GetKudosCheckpointConfigForDistance(int64_t distance);

    Curve globalSpeedIncreaseDefault = Curve::Constant(1);
    Curve globalSpeedIncreaseChampion = Curve::Constant(1);
    Curve globalSpeedIncreaseDailyEvent = Curve::Constant(1);
    double displayedDistanceTraveledModifier = 0.5;  ///< Displayed metres per world unit.
    float defaultInvulnerableDurationInSeconds = 0.25f;
    float reviveTimeOutDelay = 0.75f;  ///< Seconds before a revive offer starts to count down.
    float reviveTimeOutDuration = 3;
    float reviveAdvertTimeOutDuration = 5;
    Vec2 petRideDurationMinMaxInSeconds{30, kInfinity};
    float petRideIncreasePerPickupInSeconds = 2;
    float teleportSpeedMultiplier = 0.8f;
    float teleportSpeedMax = 1.5f;
    std::vector<DashUpgradeInfo> dashUpgrades;
    AUTHORED(Record, globalSpeedIncreaseDefault, globalSpeedIncreaseChampion, globalSpeedIncreaseDailyEvent,
             displayedDistanceTraveledModifier, defaultInvulnerableDurationInSeconds, reviveTimeOutDelay,
             reviveTimeOutDuration, reviveAdvertTimeOutDuration, petRideDurationMinMaxInSeconds,
             petRideIncreasePerPickupInSeconds, teleportSpeedMultiplier, teleportSpeedMax, dashUpgrades)

    /// How many bananas fill the dash meter in this run.
    int dashMeterFillBananaAmount = DashUpgradeInfo{}.fillMeterBananaAmount;
};
