#include "data/objectives/ObjectiveConditions.h"

#include <algorithm>
#include <unordered_map>

#include "characters/controller/RunControllerK2D.h"
#include "characters/entities/LevelEntity.h"
#include "data/GameDataUtil.h"
#include "data/save/SaveDataSystem.h"
#include "game/Game.h"
#include "game/GameInfo.h"
#include "game/SceneManager.h"
#include "metagame/events/EventMissionsManager.h"

class Australia_Koala;
class Beach_Pole;
class PlayerPenguin;
class RollingObstacle_Boulder;
class RollingObstacle_Log;
class RollingObstacle_Snowball;
class Snow_FloatingPlatform;
class Underground_LavaFountain;
class Underground_Stalactite;

namespace ObjectiveConditions {

using enum ObjectiveCondition;

constexpr float kNearChaser = 12;

// Heights.
constexpr float kTopOfScreen = 15;
constexpr float kTopOfTreetops = 35;
constexpr float kCloudsOfAustralia = 35;
constexpr float kTopOfKangarooRide = 195;
constexpr float kTopPlatform = 11.5f;
constexpr float kGroundFloor = 0.5f;

static bool In(SceneId world) {
    return Game::scene->currentSceneId == world;
}

static const UserSettings& Worn() {
    return Game::save->userSettings;
}

static bool IsSameId(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b,
                              [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

static bool WearsCrown() {
    return std::ranges::any_of(GameDataId::UPGRADES_KING, [](const std::string& crown) {
        return IsSameId(crown, Worn().playerHeadCustomizationId);
    });
}

static const std::unordered_map<ObjectiveCondition, bool (*)()> kTestsOfGame = {
    {Level_Jungle, [] { return In(SceneId::Level_Jungle); }},
    {Level_Beach, [] { return In(SceneId::Level_Beach); }},
    {Level_Underground, [] { return In(SceneId::Level_Underground); }},
    {Level_Treetops, [] { return In(SceneId::Level_Treetops); }},
    {Level_Underwater, [] { return In(SceneId::Level_Underwater); }},
    {Level_Snow, [] { return In(SceneId::Level_Snow); }},
    {Level_Australia, [] { return In(SceneId::Level_Australia); }},

    {DashMeterFull, [] { return Game::info->canDash(); }},
    {GoldenBananaPower, [] { return Game::info->powerupGoldenBanana.isActive(); }},
    {PickupMagnet, [] { return Game::info->pickupMagnetActive; }},
    {CollectedBananasDuringPetRide25, [] { return Game::info->bananasCollectedDuringPetRide >= 25; }},
    {CollectedBananasExactly200, [] { return Game::info->bananasCollected == 200; }},
    {DashNotUsedInLevel, [] { return !Game::info->isDashUsedInCurrentLevel; }},

    {Headgear_Any, GameDataUtil::HasEquipedHeadgear},
    {Headgear_Crown, WearsCrown},
    {Glidegear_Any, [] { return !IsSameId(Worn().playerGlideCustomizationId, GameDataId::kDefaultGlideGear); }},
    {Costume_Any, [] { return Worn().playerCostumeCustomizationId != GameDataId::kNone; }},
    {HatPin_Any, GameDataUtil::HasEquipedAnyHatPin},
    {HatPin_Fairy, [] { return GameDataUtil::HasEquipedHatPin(GameDataId::HATPINS_FAIRY); }},
    {HatPin_Unicorn, [] { return GameDataUtil::HasEquipedHatPin(GameDataId::HATPINS_UNICORN); }},

    {EventMissionActive, [] { return Game::eventMissions->isEventMissionActive(); }},
    {EventMissionNotActive, [] { return !Game::eventMissions->isEventMissionActive(); }},
};

/// The conditions from `first` to `last` name an item each: "Headgear_Cap" wants "Item_Headgear_Cap".
static void AddItemsByName(std::unordered_map<ObjectiveCondition, std::string>& items, std::string_view idPrefix,
                           ObjectiveCondition first, ObjectiveCondition last) {
    for (const ObjectiveCondition condition : EnumValues<ObjectiveCondition>()) {
        if (condition < first || condition > last) continue;
        const std::string_view name = EnumName(condition);
        items.emplace(condition, Format("{0}{1}", idPrefix, name.substr(name.find('_'))));
    }
}

std::string_view RequiredItem(ObjectiveCondition condition) {
    static const auto items = [] {
        std::unordered_map<ObjectiveCondition, std::string> ids = {
            {Headgear_Piranha, "Item_Headgear_Fish"},
            {Headgear_DivingGoogles, "Item_Headgear_DivingGoggles"},
            {Headgear_FireFighter, "Item_Headgear_Firefighter"},
            {Headgear_Santa, "Item_Headgear_SantaZabu"},
        };
        AddItemsByName(ids, "Item_Headgear", Headgear_Crocodile, Headgear_Pineapple);
        AddItemsByName(ids, "Item_GlideGear", Glidegear_Kite, Glidegear_HappyRainbow);
        AddItemsByName(ids, "Item_Costume", Costume_Christmas, Costume_Australia);
        return ids;
    }();
    const auto found = items.find(condition);
    return found == items.end() ? std::string_view() : found->second;
}

bool IsConditionTrue(ObjectiveCondition condition) {
    if (const auto test = kTestsOfGame.find(condition); test != kTestsOfGame.end()) return test->second();
    const std::string_view item = RequiredItem(condition);
    return item.empty() || item == Worn().playerHeadCustomizationId || item == Worn().playerGlideCustomizationId ||
           item == Worn().playerCostumeCustomizationId;
}

}  // namespace ObjectiveConditions
