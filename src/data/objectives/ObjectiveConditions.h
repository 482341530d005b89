#pragma once

#include "engine/base/Enum.h"

// clang-format off
/// What an objective may require of the moment at which an event is reported.
ENUM(ObjectiveCondition,
    Undesigned = -1, None,

    Level_Jungle = 100, Level_Beach, Level_Underground, Level_Treetops, Level_Underwater, Level_Snow, Level_Australia,

    DashMeterFull = 200, Dash_Any, NearBananaMountain, NearCrocodile, NearCrocodileBite, NearTopTreetops, NearTopToucan,
    NearTopKangaroo, NearTopKangarooClouds, NearTopScreen, NearBottomToucan, NearBottomUnderwater, GoldenBananaPower,
    PickupMagnet, CollectedBananasDuringPetRide25, CollectedBananasExactly200, WhaleInView, DashNotUsedInLevel,

    Ride_Pet = 300, Ride_Nothing, Ride_Boar, Ride_Bird, Ride_Turtle, Ride_Snake, Ride_Penguin, Ride_Surfboard,
    Ride_Not_Surfboard, Ride_Dash, Ride_Glide, Ride_Jump, Ride_Kangaroo,

    Zabu_Run = 400, Zabu_Glide, Zabu_Jump, Zabu_JumpDown, Zabu_Roll, Zabu_Dash, Zabu_Not_Dash, Zabu_Fall, Zabu_Swing,
    Zabu_Surf, Zabu_Frozen, Zabu_Swim, Zabu_SwimBoost, Zabu_SwimDown, Zabu_SwimDash, Zabu_InUpdraft, Zabu_InBeachWind,
    Zabu_AttachedPirahna, Zabu_AttachedPirahnaX3, Zabu_Dead_NotWater, Zabu_Not_Run,

    Headgear_Any = 500, Headgear_Crown, Headgear_Crocodile, Headgear_Piranha, Headgear_GamingHeadset,
    Headgear_SailorHat, Headgear_Detective, Headgear_Australia, Headgear_VRHeadset, Headgear_Reindeer, Headgear_Pumpkin,
    Headgear_Chef, Headgear_Astronaut, Headgear_Knight, Headgear_Graduate, Headgear_PropellerZabu, Headgear_FrankenZabu,
    Headgear_Mushroom, Headgear_Afro, Headgear_Banana, Headgear_Bone, Headgear_Cake, Headgear_Cap, Headgear_Clown,
    Headgear_DivingGoogles, Headgear_Fez, Headgear_FireFighter, Headgear_FlowerPot, Headgear_Icecream, Headgear_Lucky,
    Headgear_Mining, Headgear_Mohawk, Headgear_Pirate, Headgear_Plunger, Headgear_Sombrero, Headgear_Traffic,
    Headgear_Viking, Headgear_Wizard, Headgear_TopHat, Headgear_Cowboy, Headgear_BirdNest, Headgear_ZabuaColada,
    Headgear_Santa, Headgear_Irresistible, Headgear_Teapot, Headgear_Pineapple,

    Glidegear_Any = 600, Glidegear_Kite, Glidegear_Umbrella, Glidegear_Dandelion, Glidegear_Jellyfish,
    Glidegear_BubbleGum, Glidegear_BatWings, Glidegear_Leaf, Glidegear_BeachChair, Glidegear_LoveLetter,
    Glidegear_BigSpender, Glidegear_Watermelon, Glidegear_1Upper, Glidegear_Plumber, Glidegear_PaperPlane,
    Glidegear_Cheetah, Glidegear_Ladybug, Glidegear_Chicken, Glidegear_Shielded, Glidegear_FastDelivery,
    Glidegear_Drone, Glidegear_RainCloud, Glidegear_WheresMyBra, Glidegear_Pizza, Glidegear_Balloons,
    Glidegear_TreasureMap, Glidegear_AngelZabu, Glidegear_FlowerPower, Glidegear_ThievesGear, Glidegear_Feather,
    Glidegear_BananaPeel, Glidegear_PirateFlag, Glidegear_FlyingCarpet, Glidegear_TooCold, Glidegear_Parasol,
    Glidegear_HappyRainbow,

    StandOn_RollingLog = 700, StandOn_Boulder, StandOn_Stalactite, StandOn_LavaPlatform, StandOn_TopPlatform,
    StandOn_GroundFloor, StandOn_NotGroundFloor, StandOn_BeachPole, StandOn_BeachPoleWater, StandOn_Surfboard,
    StandOn_IcePlatform, StandOn_Snowball, StandOn_Koala,

    EventMissionActive = 800, EventMissionNotActive,
    Festivity_Halloween = 900, Festivity_Christmas,
    HatPin_Any = 1000, HatPin_Fairy, HatPin_Unicorn,

    Costume_Any = 1100, Costume_Christmas, Costume_SafetyVest, Costume_Disco, Costume_Plumber, Costume_Poncho,
    Costume_Swimsuit, Costume_Wizard, Costume_Viking, Costume_Detective, Costume_Sailor, Costume_Heart, Costume_Pilot,
    Costume_Unicorn, Costume_Australia);
// clang-format on

namespace ObjectiveConditions {

/// Tests the game as it is right now, without side effects. A value that has no test is true.
bool IsConditionTrue(ObjectiveCondition condition);

/// The id of the hat, glider or costume that the condition wants worn; empty when it names no particular item.
std::string_view RequiredItem(ObjectiveCondition condition);

}  // namespace ObjectiveConditions
