/*
 * Works out what a run needs from the tuning data: the dash cost for the owned upgrade, the speed
 * curve for a game mode and the next kudos checkpoint.
 */
#include "game/GameConfig.h"

#include "data/GameDataUtil.h"

REGISTER(GameConfig);

namespace {

constexpr GameConfig::KudosCheckpointConfig kKudosCheckpoints[] = {{500, 1},  {1000, 2}, {1500, 3},
                                                                   {2000, 4}, {2500, 5}, {3000, 5}};
/// Beyond those, one comes at every multiple of this distance.
constexpr GameConfig::KudosCheckpointConfig kRepeatingKudosCheckpoint{1000, 5};

}  // namespace

void GameConfig::ResetToDefault() {
    const auto row = std::ranges::find(dashUpgrades, GameDataUtil::HighestDashUpgrade(), &DashUpgradeInfo::dashUpgrade);
    // An upgrade without a row costs the default 10 bananas.
    dashMeterFillBananaAmount = (row == dashUpgrades.end() ? DashUpgradeInfo{} : *row).fillMeterBananaAmount;
}

const Curve& GameConfig::GetGlobalSpeedIncrease(GameMode gameMode) const {
    if (gameMode == GameMode::Champion) return globalSpeedIncreaseChampion;
    return gameMode == GameMode::DailyEvent ? globalSpeedIncreaseDailyEvent : globalSpeedIncreaseDefault;
}

std::optional<GameConfig::KudosCheckpointConfig> GameConfig::GetKudosCheckpointConfigForDistance(int64_t distance) {
    if (distance <= 0) return std::nullopt;
    for (const KudosCheckpointConfig& checkpoint : kKudosCheckpoints) {
        // The table must ascend, as the first entry strictly beyond wins: 499 gives 500, but 500
        // gives 1000.
        if (checkpoint.distance > distance) return checkpoint;
    }
    const auto [interval, rewardAmount] = kRepeatingKudosCheckpoint;
    // The division rounds down, so 3000 and 3400 both give 3 + 1 = 4 and the checkpoint at 4000.
    return KudosCheckpointConfig{static_cast<int>(distance / interval + 1) * interval, rewardAmount};
}
