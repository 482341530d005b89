#pragma once

#include "engine/base/Enum.h"

// clang-format off
/// The lifetime statistics. Saves hold both the names and the numbers.
ENUM(StatId,
    Undesigned = -1, None,
    Mission_Completed, Mission_Completed_Treetops, Mount_Pet_Toucan, Mount_Pet_Boar, Mount_Pet_Turtle, Mount_Pet_Snake,
    Mount_Pet_Penguin, Mount_Pet_Kangaroo, Perfect_Vine_Swing, Dash_Performed, Teleport_Used, Teleport_Used_Airplane,
    Teleport_Used_Cannon, Teleport_Used_Digger, Teleport_Used_Rocket, Teleport_Used_Submarine,
    Teleport_Used_Submarine_Jungle, Teleport_Used_Submarine_Underwater, Teleport_Used_WarpGate, Teleport_Used_LavaBoat,
    Hit_Slowdown, Run_Completed, Capsule_Opened, Capsule_Opened_Bronze, Capsule_Opened_Silver, Capsule_Opened_Gold,
    Purchased_Any, Purchased_Customizable, Revived, RevivedWithAdvert, RevivedWithAdvert_NormalMission,
    RevivedWithAdvert_EventMission, NorthPoleTickets, ScepterOfKingParts, RideAllPets, VisitAllLevels, VisitShop,
    BananasPickedup, BananasReceived, BananasTotal, HeartsReceived, CoinsReceived, GoldenBananasPickedup,
    BananasPickedupHalloween, BananasPickedupChristmas,

    Unlock_Totem_2 = 100, Unlock_Warpgate_1, Unlock_Glide_3, Unlock_Dash_4, Unlock_GoldenBanana_1,
    Unlock_Pet_Toucan = 200, Unlock_Pet_Boar, Unlock_Pet_Turtle, Unlock_Pet_Snake, Unlock_Pet_Penguin,
    Unlock_Pet_Kangaroo,
    Unlock_Level_Snow = 300, Unlock_Level_Australia,
    Unlock_KotJMissions = 400, Unlock_TreasureMapMissions,
    Unlock_HatPin_RetroDJ = 500, Unlock_HatPin_CoolZabu, Unlock_Headgear_Detective, Unlock_HatPin_Crabby,
    Unlock_Costume_Christmas, Unlock_Costume_Australia, Unlock_HatPin_Kudos,

    EventMission_Paused_Mission = 600, EventMission_Skipped_Mission, EventMission_Resumed_Mission,
    EventMission_Completed_Mission, EventMission_Completed_Event, EventMission_Finished_Event,
    ChampionMode_Run_Completed);
// clang-format on
