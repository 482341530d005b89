/*
 * Gives the daily box of coins at most once per gift day, up to a fixed total, and keeps the time
 * and the count in the save data.
 */
#include "data/GameDataUtil.h"
#include "data/save/SaveDataSystem.h"
#include "game/Game.h"
#include "services/AnalyticsEvents.h"

namespace GameDataUtil {

constexpr int kMostGiftboxes = 30;
constexpr std::chrono::hours kGiftDayTurnsAt{4};

DateTime GetDailyGiftCurrentTime() {
    return WallClock::UtcNow();
}

// 03:59 on the 5th still belongs to the 4th; 04:00 starts the 5th.
DateTime GetDateWithOffset(DateTime time) {
    return (time - kGiftDayTurnsAt).date();
}

bool canGiveDailyGiftbox() {
    const GameData& data = Game::save->data;
    // After the first box, its count alone keeps the offer open.
    const bool isOffered = Game::save->userSettings.askedRateGame > 0 || data.totalGivenDailyGiftboxes > 0;
    return isOffered && data.totalGivenDailyGiftboxes < kMostGiftboxes &&
           GetDateWithOffset(data.timeLastDailyGiftbox) < GetDateWithOffset(GetDailyGiftCurrentTime());
}

bool TryGiveDailyGiftbox() {
    if (!canGiveDailyGiftbox()) return false;
    // Storing the time is what closes this gift day to a second call.
    Game::save->data.timeLastDailyGiftbox = GetDailyGiftCurrentTime();
    ++Game::save->data.totalGivenDailyGiftboxes;
    Game::save->AddTransaction({GameDataId::kCoin, kGiftboxCoins});
    Analytics::Report<Analytics::CCR_EarnVirtualCurrencyEvent>(GameDataId::kCoin, kGiftboxCoins, "DailyGiftbox",
                                                               Analytics::Source::Ad);
    return true;
}

}  // namespace GameDataUtil
