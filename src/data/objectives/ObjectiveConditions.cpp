/*
 * Decides whether a condition holds at this moment. IsConditionTrue looks first among the tests
 * that read the hero, then among those that read the game, and a condition found in neither comes
 * down to whether its item from RequiredItem is worn. The tests read live global state on each
 * call and keep none of it. Both test tables are filled during static initialisation, so
 * conditions must not be asked for from another file's static initialisers.
 */
#include "data/objectives/ObjectiveConditions.h"

#include <algorithm>
#include <unordered_map>

#include "characters/PlayerAttach.h"
#include "characters/controller/RunControllerK2D.h"
#include "characters/entities/LevelEntity.h"
#include "characters/hero/PlayerZabu.h"
#include "characters/pets/PlayerBoar.h"
#include "characters/pets/PlayerKangaroo.h"
#include "characters/pets/PlayerPenguin.h"
#include "characters/pets/PlayerSnake.h"
#include "characters/pets/PlayerToucan.h"
#include "characters/pets/PlayerTurtle.h"
#include "data/GameDataUtil.h"
#include "data/save/SaveDataSystem.h"
#include "game/Game.h"
#include "game/GameInfo.h"
#include "game/SceneManager.h"
#include "level/entities/RollingObstacle.h"
#include "level/generation/LevelSegmentController.h"
#include "metagame/events/EventMissionsManager.h"
#include "services/RemoteConfigManager.h"
#include "worlds/australia/AustraliaCreatures.h"
#include "worlds/beach/BeachSmallEntities.h"
#include "worlds/snow/SnowCreatures.h"
#include "worlds/snow/SnowPlatforms.h"
#include "worlds/underground/UndergroundHazards.h"
#include "worlds/underground/UndergroundPlatforms.h"
#include "worlds/underwater/UnderwaterClingers.h"
#include "worlds/underwater/UnderwaterCrocodile.h"

namespace ObjectiveConditions {

using enum ObjectiveCondition;

// Measured along x on either side: a hazard 12 ahead or 12 behind still counts as near, at
// whatever height.
constexpr float kNearChaser = 12;

// Heights.
constexpr float kTopOfScreen = 15;
// Included by its test, while the equal value below is not: at a height of 35 NearTopTreetops
// holds, and NearTopKangarooClouds, which asks for more than 35, doesn't.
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
    // Ids of different length are never equal. The characters go through as unsigned char because
    // tolower is undefined for negative values, which a plain char can have outside ASCII.
    return std::ranges::equal(a, b,
                              [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

// The worn headgear may be any one of the crown ids, so this can't go through RequiredItem, which
// knows one item per condition.
static bool WearsCrown() {
    return std::ranges::any_of(GameDataId::UPGRADES_KING, [](const std::string& crown) {
        return IsSameId(crown, Worn().playerHeadCustomizationId);
    });
}

/// What the hero's run controller stands on, if anything.
static const LevelEntity* Ground(const PlayerZabu& hero) {
    return hero.runController->collidingWithGround() ? hero.runController->collidingGroundLevelEntity() : nullptr;
}

// The cast also accepts classes derived from the one asked for, and gives null for a null entity,
// so a hero in the air needs no test of his own.
template <class T>
static bool StandsOn(const PlayerZabu& hero) {
    return dynamic_cast<const T*>(Ground(hero)) != nullptr;
}

/// The pet or board that carries him, if any.
static const PlayableCharacter* Ridden(const PlayerZabu& hero) {
    return hero.attachedToPlayer.get();
}

/// Rides a pet of exactly this kind, or is in the state that riding it puts him in.
template <class Pet>
static bool Rides(const PlayerZabu& hero, ZabuState state) {
    const PlayableCharacter* pet = Ridden(hero);
    // The pointer is tested before typeid, which throws bad_typeid on a dereferenced null. typeid
    // compares the exact class, so a class derived from the pet passes only by the state.
    return hero.CurrentState() == state || (pet && typeid(*pet) == typeid(Pet));
}

template <class Hazard>
static bool IsNear(const Hazard* hazard, const PlayerZabu& hero) {
    // A null hazard is never near, so the table can hand in Game::movingHazard without testing it.
    return hazard && std::abs(hazard->position().x - hero.position().x) <= kNearChaser;
}

static float Height(const PlayerZabu& hero) {
    // The position's y, not a distance from the ground, so the height bounds are positions in the
    // level.
    return hero.position().y;
}

static bool OnGroundAbove(const PlayerZabu& hero, float y) {
    // The bound itself counts: standing at exactly 11.5 is on the top platform. A jump past that
    // height fails, as he has to touch ground.
    return hero.runController->collidingWithGround() && Height(hero) >= y;
}

static bool DiedOutOfWater(const PlayerZabu& hero) {
    // A fatal hit is needed first; after that a death in liquid is left out, except in
    // Level_Underground, where any fatal hit counts.
    return hero.isHitFatally() &&
           (!HasAll(hero.lastDeathCollisionFlag, CollisionFlag::Liquid) || In(SceneId::Level_Underground));
}

// The tests that read the hero; without a hero in the scene they are false.
static const std::unordered_map<ObjectiveCondition, bool (*)(const PlayerZabu&)> kTestsOfHero = {
    {Dash_Any, [](const PlayerZabu& hero) { return hero.isDashing() || (Ridden(hero) && Ridden(hero)->isDashing()); }},
    {NearBananaMountain, [](const PlayerZabu& hero) { return IsNear(Game::movingHazard.get(), hero); }},
    {NearCrocodile, [](const PlayerZabu& hero) { return IsNear(Game::movingHazardCrocodile.get(), hero); }},
    {NearCrocodileBite,
     [](const PlayerZabu&) { return Game::movingHazardCrocodile && Game::movingHazardCrocodile->isAttacking(); }},
    {NearTopTreetops,
     [](const PlayerZabu& hero) { return In(SceneId::Level_Treetops) && Height(hero) >= kTopOfTreetops; }},
    {NearTopToucan,
     [](const PlayerZabu& hero) { return hero.CurrentState() == ZabuState::RideBird && Height(hero) >= kTopOfScreen; }},
    {NearTopKangaroo,
     [](const PlayerZabu& hero) {
         // Needs the riding state itself: being attached to a kangaroo, enough for Ride_Kangaroo,
         // isn't enough here.
         return hero.CurrentState() == ZabuState::RideKangaroo && Height(hero) >= kTopOfKangarooRide;
     }},
    {NearTopKangarooClouds,
     [](const PlayerZabu& hero) { return In(SceneId::Level_Australia) && Height(hero) > kCloudsOfAustralia; }},
    {NearTopScreen, [](const PlayerZabu& hero) { return hero.isControlling() && Height(hero) >= kTopOfScreen; }},
    {NearBottomToucan,
     [](const PlayerZabu& hero) { return hero.CurrentState() == ZabuState::RideBird && Height(hero) <= 0; }},
    {NearBottomUnderwater, [](const PlayerZabu& hero) { return In(SceneId::Level_Underwater) && Height(hero) <= 0; }},
    {WhaleInView,
     [](const PlayerZabu&) {
         // Game::level is tested before it is used, so without a level the whale is simply out of
         // view.
         return In(SceneId::Level_Snow) && Game::level && Game::level->IsEntityOfTypeInView<Snow_Whale>();
     }},

    {Ride_Pet, [](const PlayerZabu& hero) { return hero.isRidingPet(); }},
    {Ride_Nothing, [](const PlayerZabu& hero) { return Ridden(hero) == nullptr; }},
    {Ride_Boar, [](const PlayerZabu& hero) { return Rides<PlayerBoar>(hero, ZabuState::RideBoar); }},
    {Ride_Bird, [](const PlayerZabu& hero) { return Rides<PlayerToucan>(hero, ZabuState::RideBird); }},
    {Ride_Turtle, [](const PlayerZabu& hero) { return Rides<PlayerTurtle>(hero, ZabuState::RideTurtle); }},
    {Ride_Snake, [](const PlayerZabu& hero) { return Rides<PlayerSnake>(hero, ZabuState::RideSnake); }},
    {Ride_Kangaroo, [](const PlayerZabu& hero) { return Rides<PlayerKangaroo>(hero, ZabuState::RideKangaroo); }},
    {Ride_Penguin,
     [](const PlayerZabu& hero) {
         // A cast where the other pets use typeid: a pet derived from PlayerPenguin counts as
         // well, even outside the RidePenguin state.
         return hero.CurrentState() == ZabuState::RidePenguin || dynamic_cast<const PlayerPenguin*>(Ridden(hero));
     }},
    {Ride_Surfboard, [](const PlayerZabu& hero) { return hero.isSurfing(); }},
    {Ride_Not_Surfboard, [](const PlayerZabu& hero) { return !hero.isSurfing(); }},
    {Ride_Dash, [](const PlayerZabu& hero) { return Ridden(hero) && Ridden(hero)->isDashing(); }},
    {Ride_Glide, [](const PlayerZabu& hero) { return Ridden(hero) && Ridden(hero)->isGliding(); }},
    {Ride_Jump, [](const PlayerZabu& hero) { return Ridden(hero) && Ridden(hero)->isJumping(); }},

    {Zabu_Run, [](const PlayerZabu& hero) { return hero.CurrentState() == ZabuState::Run; }},
    {Zabu_Not_Run, [](const PlayerZabu& hero) { return hero.CurrentState() != ZabuState::Run; }},
    {Zabu_Glide, [](const PlayerZabu& hero) { return hero.CurrentState() == ZabuState::Glide; }},
    {Zabu_Jump, [](const PlayerZabu& hero) { return hero.isJumping(); }},
    {Zabu_JumpDown, [](const PlayerZabu& hero) { return hero.CurrentState() == ZabuState::JumpDown; }},
    {Zabu_Roll, [](const PlayerZabu& hero) { return hero.isRolling(); }},
    {Zabu_Dash, [](const PlayerZabu& hero) { return hero.isDashing(); }},
    {Zabu_Not_Dash, [](const PlayerZabu& hero) { return !hero.isDashing(); }},
    {Zabu_Fall, [](const PlayerZabu& hero) { return hero.isFalling(); }},
    {Zabu_Swing, [](const PlayerZabu& hero) { return hero.isSwinging(); }},
    {Zabu_Surf, [](const PlayerZabu& hero) { return hero.CurrentState() == ZabuState::Surf; }},
    {Zabu_Frozen, [](const PlayerZabu& hero) { return hero.CurrentState() == ZabuState::Frozen; }},
    {Zabu_Swim, [](const PlayerZabu& hero) { return hero.isSwimming(); }},
    {Zabu_SwimBoost, [](const PlayerZabu& hero) { return hero.CurrentState() == ZabuState::SwimBoost; }},
    {Zabu_SwimDown, [](const PlayerZabu& hero) { return hero.CurrentState() == ZabuState::SwimDown; }},
    {Zabu_SwimDash, [](const PlayerZabu& hero) { return hero.CurrentState() == ZabuState::SwimDash; }},
    {Zabu_InUpdraft, [](const PlayerZabu& hero) { return hero.isInsideUpdraft(); }},
    {Zabu_InBeachWind, [](const PlayerZabu& hero) { return hero.isInsideBeachWind(); }},
    {Zabu_AttachedPirahna,
     [](const PlayerZabu& hero) { return hero.playerAttach->GetAttachedCount<Underwater_Fish>() >= 1; }},
    {Zabu_AttachedPirahnaX3,
     [](const PlayerZabu& hero) { return hero.playerAttach->GetAttachedCount<Underwater_Fish>() >= 3; }},
    {Zabu_Dead_NotWater, DiedOutOfWater},

    {StandOn_RollingLog, StandsOn<RollingObstacle_Log>},
    {StandOn_Boulder, StandsOn<RollingObstacle_Boulder>},
    {StandOn_Snowball, StandsOn<RollingObstacle_Snowball>},
    {StandOn_Stalactite, StandsOn<Underground_Stalactite>},
    {StandOn_LavaPlatform, StandsOn<Underground_LavaFountain>},
    {StandOn_BeachPole, StandsOn<Beach_Pole>},
    {StandOn_BeachPoleWater,
     [](const PlayerZabu& hero) {
         // Null in the air and on anything that isn't a pole, so only a pole is asked whether it
         // stands in water.
         const auto* pole = dynamic_cast<const Beach_Pole*>(Ground(hero));
         return pole && pole->isPlacedInWater();
     }},
    {StandOn_IcePlatform, StandsOn<Snow_FloatingPlatform>},
    {StandOn_Koala, StandsOn<Australia_Koala>},
    {StandOn_TopPlatform, [](const PlayerZabu& hero) { return OnGroundAbove(hero, kTopPlatform); }},
    {StandOn_NotGroundFloor, [](const PlayerZabu& hero) { return OnGroundAbove(hero, kGroundFloor); }},
    {StandOn_GroundFloor,
     [](const PlayerZabu& hero) { return hero.runController->collidingWithGround() && Height(hero) <= kGroundFloor; }},
    {StandOn_Surfboard, [](const PlayerZabu& hero) { return hero.CurrentState() == ZabuState::Surf; }},
};

// Takes the festivity as a pointer to a member function, so the test for a missing manager is
// written once. Without a manager no festivity is on.
static bool Festive(bool (RemoteConfigManager::*festivity)() const) {
    const RemoteConfigManager* remote = RemoteConfigManager::instance;
    return remote && (remote->*festivity)();
}

// These need no hero, but the objects they read, such as Game::info and Game::eventMissions, must
// exist before a condition is asked for. Counts are compared as they stand now:
// CollectedBananasExactly200 holds at 200 and is lost again at 201, while
// CollectedBananasDuringPetRide25 holds from 25 upward.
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
    {Festivity_Halloween, [] { return Festive(&RemoteConfigManager::festivityHalloween); }},
    {Festivity_Christmas, [] { return Festive(&RemoteConfigManager::festivityChristmas); }},
};

/// The conditions from `first` to `last` name an item each: "Headgear_Cap" wants "Item_Headgear_Cap".
static void AddItemsByName(std::unordered_map<ObjectiveCondition, std::string>& items, std::string_view idPrefix,
                           ObjectiveCondition first, ObjectiveCondition last) {
    for (const ObjectiveCondition condition : EnumValues<ObjectiveCondition>()) {
        // Goes by the order in which the enum declares its values, so a condition put between the
        // two ends gets an item id here, and one put outside gets none.
        if (condition < first || condition > last) continue;
        const std::string_view name = EnumName(condition);
        // The cut keeps the underscore: Glidegear_Kite gives _Kite and so Item_GlideGear_Kite,
        // with the prefix supplying the id's own spelling. A name without an underscore would make
        // substr throw out_of_range.
        items.emplace(condition, Format("{0}{1}", idPrefix, name.substr(name.find('_'))));
    }
}

// Empty for a condition that names no item. The view points into a table that is built on the
// first call and not changed after, so callers may hold on to it.
std::string_view RequiredItem(ObjectiveCondition condition) {
    static const auto items = [] {
        // Ids that can't be derived from the condition's name. They go in before the ranges are
        // added, because emplace leaves existing entries alone: Headgear_Santa keeps
        // Item_Headgear_SantaZabu and doesn't become Item_Headgear_Santa.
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
    // A condition that reads the hero is settled here even without a hero; falling through would
    // reach the item test, which answers true when there is no item.
    if (const auto test = kTestsOfHero.find(condition); test != kTestsOfHero.end()) {
        return Game::player && test->second(*Game::player);
    }
    if (const auto test = kTestsOfGame.find(condition); test != kTestsOfGame.end()) return test->second();
    const std::string_view item = RequiredItem(condition);
    // A condition with no test and no item is always true. An item is looked for in all three
    // slots, whatever its kind, and by exact spelling, unlike the comparison in IsSameId.
    return item.empty() || item == Worn().playerHeadCustomizationId || item == Worn().playerGlideCustomizationId ||
           item == Worn().playerCostumeCustomizationId;
}

}  // namespace ObjectiveConditions
