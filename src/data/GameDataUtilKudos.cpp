/*
 * Turns a kudos total into a fractional level, and past the level cap into a repeating row of
 * rewards. The level functions walk kKudosPerLevel, taking each finished level's price off the
 * total, while the reward functions get the cap from GetTotalKudosForLevel and hand the excess to
 * SpendOnExtraSteps. Stored kudos are read afresh when needed and nothing is written back.
 */
#include <algorithm>
#include <array>
#include <numeric>

#include "data/GameDataUtil.h"
#include "data/save/SaveDataSystem.h"
#include "game/Game.h"
#include "metagame/missions/MissionReward.h"

namespace GameDataUtil {

struct ExtraKudosStep {
    int kudosNeeded;
    MissionReward::RewardType capsule;
    int bananas = 0;  ///< Paid in place of the capsule.
};

// Entry 0 is the price of going from level 1 to 2, so a level's own price sits at level - 1; the
// eight values add up to 2550.
constexpr std::array<int, GameData::kZabuLevelLimit - 1> kKudosPerLevel = {50, 100, 200, 300, 400, 500, 500, 500};

/// The last repeats for ever.
constexpr ExtraKudosStep kExtraKudosSteps[] = {
    {50, MissionReward::RewardType::Bronze},
    {100, MissionReward::RewardType::Silver},
    {200, MissionReward::RewardType::Gold},
    {50, MissionReward::RewardType::Bronze, 500},
};

/// Takes the finished steps off the kudos past the cap, and returns the step that the rest belongs to.
static const ExtraKudosStep& SpendOnExtraSteps(int& kudosPastCap) {
    for (const ExtraKudosStep& step : kExtraKudosSteps) {
        if (kudosPastCap < step.kudosNeeded) return step;
        kudosPastCap -= step.kudosNeeded;
    }
    // Here the last step has been taken off once already: 470 past the cap leaves 70, which the
    // modulo brings down to 20.
    const ExtraKudosStep& repeating = *std::rbegin(kExtraKudosSteps);
    kudosPastCap %= repeating.kudosNeeded;
    return repeating;
}

static int StoredKudos() {
    return Game::save->GetDataById(GameDataId::kKudos);
}

float CalculateZabuLevel(int kudosStars) {
    int left = std::max(kudosStars, 0);
    for (float level = 1; const int step : kKudosPerLevel) {
        // A full step divides to exactly 1, so 50 kudos give 2.0 and 100 give 2.5; the exact
        // comparison in isZabuLevelLimitReached rests on that.
        if (left <= step) return level + static_cast<float>(left) / static_cast<float>(step);
        left -= step;
        ++level;
    }
    return GameData::kZabuLevelLimit;
}

float GetZabuLevel() {
    return CalculateZabuLevel(StoredKudos());
}

bool isZabuLevelLimitReached() {
    return GetZabuLevel() == GameData::kZabuLevelLimit;
}

int GetKudosForLevel(int level) {
    return level >= 1 && level < GameData::kZabuLevelLimit ? kKudosPerLevel[level - 1] : 0;
}

int GetTotalKudosForLevel(int level) {
    const int steps = std::clamp(level, 1, GameData::kZabuLevelLimit) - 1;
    return std::accumulate(kKudosPerLevel.begin(), kKudosPerLevel.begin() + steps, 0);
}

int GetKudosForNextLevel() {
    int left = std::max(StoredKudos(), 0);
    for (const int step : kKudosPerLevel) {
        // Strictly less, so a finished level moves on: at 50 kudos the answer is 100, not 0.
        if (left < step) return step - left;
        left -= step;
    }
    return -1;
}

bool TryGetKudosRewardAfterZabuLevelLimit(int kudosTotal, ExtraKudosRewardConfig& config, int zabuLevelLimit) {
    config = {};
    const int cap = GetTotalKudosForLevel(zabuLevelLimit);
    if (kudosTotal < cap) return false;

    int inStep = kudosTotal - cap;
    const ExtraKudosStep& step = SpendOnExtraSteps(inStep);
    // The second value is where the step began: at 120 past the cap, 70 lie in the Silver step,
    // which began at 50 past it.
    config = {step.kudosNeeded, kudosTotal - inStep, std::make_shared<MissionReward>(step.capsule)};
    if (step.bananas > 0) {
        config.reward->type = MissionReward::Type::Fixed;
        config.reward->predeterminedReward = {GameDataId::kBanana, step.bananas};
    }
    config.reward->TryDetermineReward();
    return true;
}

int KudosWithoutExtraRewards(int kudosTotal, int zabuLevelLimit) {
    const int cap = GetTotalKudosForLevel(zabuLevelLimit);
    if (kudosTotal <= cap) return kudosTotal;
    int inStep = kudosTotal - cap;
    SpendOnExtraSteps(inStep);
    return cap + inStep;
}

}  // namespace GameDataUtil
