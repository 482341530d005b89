#pragma once

#include "engine/base/Enum.h"

/// Everything that play can report as progress. Saves hold these numbers, so a new name goes at the end of its group.
/// The first group instructs the objective tree; the last two mark branch nodes and undesigned objectives, and are
/// never reported.
// clang-format off
ENUM(ObjectiveEvent,
    None = 0, Reset_Parent, Cancel_Parent, Cancel_Objective, IgnoreDuringEventMission, PauseAfterReached,
    ContinueAfterReached, ResetParentAndProgress,

    Run_Start = 100, Run_Complete, Run_Complete_KingOfJungle1, Distance, Distance_Record, UseRevive, MakeCrocHitFish,
    MakeCrocHitDeadFish, MakeCrocHitSubmarine, MakeCrocAttack, MakeCrocAttackAndEscape, Mission_Complete,
    Mission_Complete_Treetops, Capsule_Opened, Capsule_Opened_Bronze, Capsule_Opened_Silver, Capsule_Opened_Gold,
    UseReviveAdvert, Receive_Coin, Receive_Banana, Receive_Heart, Purchase_Any, Purchase_Any_With_Bananas,
    Purchase_Any_With_Coins, Purchase_Customizable, Visit_Shop, EventMission_Paused_Mission,
    EventMission_Skipped_Mission, EventMission_Resumed_Mission, EventMission_Completed_Mission,
    EventMission_Completed_Event, EventMission_Finished_Event, Touched_Barrel, ChampionMode_Run_Complete,
    MoveThroughClouds, DoLeasureActivity, Touched_Spider, Touched_Seal,

    Pickup_Banana = 200, Pickup_RainbowBanana, Pickup_Magnet, Pickup_TreasureChest, Pickup_Bonus, Pickup_CandyCane,
    Pickup_SnowCrystal, Pickup_UniqueTreasureChest, Pickup_SnakeBalloon, Pickup_GoldenBanana, Pickup_LostGiftbox,
    Pickup_TreasureMapArtifact, Pickup_TreasureMapDiamond, Pickup_TreasureMapChest, Pickup_BananaFromRainbowOrMulti,
    Pickup_TimeClock,

    Enter_Level = 300, Exit_Level, Enter_Level_Beach, Enter_Level_Underground, Enter_Level_Underwater,
    Enter_Level_Treetops, Enter_Level_Snow, Enter_Level_Jungle, Enter_Level_Australia,

    Player_Land = 400, Player_Dash, Player_JumpDown, Player_Frozen, Player_Frozen_EarlyEscape, Player_Frozen_Timeout,
    Player_SwingVine, Player_SwingVinePerfect, Player_Jump, Player_Glide, Player_Kill, Player_Kill_ByCroc,
    Player_Kill_ByBananaMountain, Player_Land_Ground, Player_Dash_End, Player_Glide_End,

    Jump_Flower = 500, Jump_Flower_High, Jump_Frog, Jump_Frog_High, Jump_Treetops, Jump_Treetops_High, Jump_WaterBounce,
    Jump_Whale, Jump_Airballoon, Jump_Airballoon_High, Jump_BalloonFish, Jump_BalloonFish_High, Jump_Seal,
    Jump_Seal_High, Jump_Hawk, Jump_Hawk_High, Jump_Giraffe, Jump_Giraffe_High, Jump_High, Jump_LowTreetops,
    Jump_Crocodile, Jump_Crocodile_High, Jump_Spider, Jump_Spider_High, Jump_Koala, Jump_Koala_High, Jump_Bird,
    Jump_BalloonKangaroo, Jump_BalloonKangaroo_High,

    Destroy_Obstacle = 600, Destroy_ObstacleLiving, Destroy_BoarBlock, Destroy_BoarHazard, Destroy_Stalactite,
    Destroy_StalactiteStatic, Destroy_DinoSkull, Destroy_Crab, Destroy_CrabHidden, Destroy_CrabWithBeachball,
    Destroy_IcePlateau, Destroy_RollingLog, Destroy_RollingBoulder, Destroy_RollingSnowball, Destroy_Piranha,
    Destroy_PiranhaAny, Destroy_Squid, Destroy_Snowman, Destroy_Hawk, Destroy_BalloonFish, Destroy_SnakeHazard,
    Destroy_Rock, Destroy_IceCube, Destroy_ObstacleOrCrateOrBarrel, Destroy_Mine, Destroy_Bee, Destroy_Fireball,
    Destroy_BeachStatue, Destroy_RollingTumble, Destroy_Cactus, Destroy_Spider, Destroy_RockWithArmadillo,
    Destroy_ObstacleWithArmadillo, Destroy_SpiderWebstring, Destroy_Koala, Destroy_Pufferfish, Destroy_Eel,
    Destroy_BalloonAny, Destroy_Jellyfish,

    Hit_Obstacle = 700, Hit_Animal, Hit_Barrel, Hit_Bush, Hit_Coconut, Hit_Bat, Hit_WaterCurrent, Hit_Piranha,
    Hit_Squid, Hit_SandCastle, Hit_Lianas, Hit_Crate, Hit_Airballoon, Hit_Beachball, Hit_Skeleton, Hit_Snowman_Hat,
    Hit_Slowdown, Hit_Flower, Hit_Eel, Hit_Jellyfish, Hit_Pufferfish, Hit_CrateOrBarrel, Hit_SnapRope, Hit_Fish,
    Hit_IcePlatform, Hit_BananaCrate, Hit_ToucanRing, Hit_Armadillo, Hit_Drum, Hit_BalloonKangaroo,

    RunUnder_Crab = 800, JumpOver_Crab, JumpOver_Frog, JumpOver_Flower, JumpOver_SnakeHazard, JumpOver_Boulder,
    JumpOver_Snowball, JumpOver_FireBush, JumpOver_Crocodile, JumpOver_Spider, JumpOver_SpiderSwing, JumpOver_Piranha,

    Pass_Flower = 900, Pass_Banana, Pass_LavaFountain, Pass_Frog, Pass_Seal, Pass_Whale, Pass_Snowman, Pass_Beachball,
    Pass_WaterCurrent, Pass_Snowball, Pass_Penguin, Pass_Crab, Pass_Toucan, Pass_LavaFountainPlatform, Pass_Skeleton,
    Pass_SandCastle, Pass_Squid, Pass_EventFinish, Pass_Hawk, Pass_BeachStatue, Pass_Boar, Pass_Turtle, Pass_Snake,
    Pass_Kangaroo, Pass_Crocodile, Pass_Armadillo, Pass_Spider, Pass_Koala, Pass_Drum, Pass_Airplane, Pass_Cannon,
    Pass_Digger, Pass_Rocket, Pass_Submarine, Pass_WarpGate, Pass_LavaBoat, Pass_DinoSkull, Pass_IcePlatform,
    Pass_GhostPlayer,

    Teleport_Used = 1000, Teleport_Airplane, Teleport_Cannon, Teleport_Digger, Teleport_Rocket, Teleport_Submarine,
    Teleport_WarpGate, Teleport_LavaBoat,

    Ride_Pet = 1100, Ride_Toucan, Ride_Boar, Ride_Turtle, Ride_Snake, Ride_Penguin, Ride_Dismount, Ride_Finish,
    Ride_SnakeChangeRail, Ride_PenguinLandPerfect, Ride_Surfboard, Ride_Kangaroo,

    MultiObjective_All = 2147483547, MultiObjective_Any, MultiObjective_Chain, MultiObjective_Count,

    Undesigned_Count = -5, Undesigned_Not, Undesigned_Custom, Undesigned_MultiEvent, Undesigned);
// clang-format on
