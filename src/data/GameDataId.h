#pragma once

#include <string>
#include <string_view>
#include <vector>

/// The ids under which the game data counts what the player holds.
namespace GameDataId {

/// Not an id: the value of an empty slot.
inline constexpr const char* kNone = "None";

inline constexpr const char* kBanana = "Banana";
inline constexpr const char* kCoin = "Coin";
inline constexpr const char* kHeart = "Heart";
inline constexpr const char* kKudos = "Kudos";
inline constexpr const char* kShopKey = "Shopkey";
inline constexpr const char* kChampionKey = "Championkey";
inline constexpr const char* kUnlockLevelSnow = "Unlock_Level_Snow";
inline constexpr const char* kUnlockTreasureMap = "Unlock_TreasureMap";
inline constexpr const char* kNorthPoleTicket = "Special_NorthPoleTicket";
inline constexpr const char* kScepterOfKingPart = "Special_ScepterOfKingPart";
inline constexpr const char* kPowerupFullDash = "Powerup_FullDash";
inline constexpr const char* kPowerupDoubleBanana = "Powerup_DoubleBanana";
inline constexpr const char* kPowerupWaterBounce = "Powerup_WaterBounce";
inline constexpr const char* kDefaultGlideGear = "Item_GlideGear_Leaf";
inline constexpr const char* kCrown1 = "Item_Headgear_Crown_1";
inline constexpr const char* kCrown2 = "Item_Headgear_Crown_2";
inline constexpr const char* kCrown3 = "Item_Headgear_Crown_3";

/// Ids that belong together, lowest level first.
using Group = std::vector<std::string>;

bool Contains(const Group& group, std::string_view gameDataId);

/// The levels of the pin that has this id. Logs an error and gives an empty group for any other id.
const Group& GetHatPinGroup(std::string_view gameDataId);

extern const Group SPECIAL_TREASUREMAP_REWARDS, SPECIAL_EVENTTROPHY;

extern const Group UPGRADES_KING, UPGRADES_GLIDE, UPGRADES_DASH, UPGRADES_POWERBAR, UPGRADES_TOTEM, UPGRADES_WARPGATE,
    UPGRADES_GOLDENBANANA, UPGRADES_TOUCAN, UPGRADES_BOAR, UPGRADES_GIRAFFE, UPGRADES_TURTLE, UPGRADES_SNAKE,
    UPGRADES_PENGUIN, UPGRADES_KANGAROO;

extern const Group HATPINS_HORSE, HATPINS_FAIRY, HATPINS_LIANA, HATPINS_LUCKY, HATPINS_GOLEM, HATPINS_UNICORN,
    HATPINS_RODEO, HATPINS_GORILLA, HATPINS_RETRODJ, HATPINS_COOLZABU, HATPINS_CRABBY, HATPINS_KANGAROO, HATPINS_KUDOS;

}  // namespace GameDataId
