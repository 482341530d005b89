#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "data/GameDataId.h"
#include "engine/base/DateTime.h"

class MissionReward;

/// The rules over what the player owns and wears: equipment, unlocks, the hero's level and the daily gift.
namespace GameDataUtil {

bool HasEquipedHeadgear();
bool HasEquipedAnyHatPin();
bool HasEquipedHatPin(const GameDataId::Group& hatpins);
/// The first slot is always open; a worn crown opens one more per level, and owning the third opens all for good.
bool CanEquipHatPinSlot(int slotIndex);
/// These two leave `slotIndex` one past the last slot when they find none.
bool GetSlotEquipedHatPinGroup(std::string_view gameDataId, int& slotIndex);
bool GetFirstFreeHatPinSlot(int& slotIndex);

/// Puts a pin or "None" into a slot, open or not, and takes any other level of that pin out of its slot.
void EquipHatPin(std::string gameDataId, int slotIndex, bool checkHighestLevel);
/// Also empties the pin slots that this hat does not open.
void EquipHeadgear(std::string gameDataId);
/// "None" means the leaf.
void EquipGlidegear(std::string gameDataId);
void EquipCostume(std::string gameDataId);

bool isShopUnlocked();
bool isLevelAustraliaUnlocked();
bool isBlockingLavaBoatTeleportToAustralia();
bool isEventStarted(std::string_view eventId);
/// The first upgrade of the first pet that is on sale but not bought; empty when there is none.
std::string GetUnlockedPetUpgrade();

/// The last owned id of the group, or "None".
const std::string& HighestUpgrade(const GameDataId::Group& group);
// clang-format off
inline const std::string& HighestGlideUpgrade() { return HighestUpgrade(GameDataId::UPGRADES_GLIDE); }
inline const std::string& HighestDashUpgrade() { return HighestUpgrade(GameDataId::UPGRADES_DASH); }
inline const std::string& HighestTotemUpgrade() { return HighestUpgrade(GameDataId::UPGRADES_TOTEM); }
inline const std::string& HighestGoldenBananaUpgrade() { return HighestUpgrade(GameDataId::UPGRADES_GOLDENBANANA); }
inline const std::string& HighestToucanUpgrade() { return HighestUpgrade(GameDataId::UPGRADES_TOUCAN); }
inline const std::string& HighestBoarUpgrade() { return HighestUpgrade(GameDataId::UPGRADES_BOAR); }
inline const std::string& HighestGiraffeUpgrade() { return HighestUpgrade(GameDataId::UPGRADES_GIRAFFE); }
inline const std::string& HighestTurtleUpgrade() { return HighestUpgrade(GameDataId::UPGRADES_TURTLE); }
inline const std::string& HighestSnakeUpgrade() { return HighestUpgrade(GameDataId::UPGRADES_SNAKE); }
inline const std::string& HighestPenguinUpgrade() { return HighestUpgrade(GameDataId::UPGRADES_PENGUIN); }
inline const std::string& HighestKangarooUpgrade() { return HighestUpgrade(GameDataId::UPGRADES_KANGAROO); }
// clang-format on

/// 1 to 9; the fraction is the share of the next step already earned.
float CalculateZabuLevel(int kudosStars);
float GetZabuLevel();
bool isZabuLevelLimitReached();
/// The step from `level` to the next; 0 where there is none.
int GetKudosForLevel(int level);
/// The total at which `level` begins.
int GetTotalKudosForLevel(int level);
/// What is still missing to the next level; -1 at the top.
int GetKudosForNextLevel();

/// One step of the rewards that kudos go on earning past the top level.
struct ExtraKudosRewardConfig {
    int kudosNeeded = 0;
    int kudosStart = 0;  ///< The total at which this step began.
    std::shared_ptr<MissionReward> reward;
};

/// The step that a total is in, with its reward determined and unpaid. False below the cap.
bool TryGetKudosRewardAfterZabuLevelLimit(int kudosTotal, ExtraKudosRewardConfig& config, int zabuLevelLimit);
/// The part of a total that is not yet spent on finished extra steps past the cap.
int KudosWithoutExtraRewards(int kudosTotal, int zabuLevelLimit);

/// The coins in one daily gift box.
constexpr int kGiftboxCoins = 10;
bool canGiveDailyGiftbox();
bool TryGiveDailyGiftbox();
/// UTC.
DateTime GetDailyGiftCurrentTime();
/// The date of the day that a time belongs to, when days turn at 04:00.
DateTime GetDateWithOffset(DateTime time);

}  // namespace GameDataUtil
