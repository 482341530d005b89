#pragma once

#include "engine/base/Enum.h"

// The vocabulary that events carry between the parts of the game. Saves and analytics hold these names and numbers.

ENUM(SceneId, None = -1, Level_Jungle, Level_Beach, Level_Underwater, Level_Treetops, Level_Underground, Level_Snow,
     Level_Australia, NumScenes);

inline constexpr int kWorldCount = static_cast<int>(SceneId::NumScenes);

constexpr bool IsWorld(SceneId sceneId) {
    return sceneId > SceneId::None && sceneId < SceneId::NumScenes;
}

ENUM(GameMode, Adventure, Champion, DailyEvent);

/// How a level starts.
ENUM(LevelIntroType, DebugIntro = -1, None, GameIntro, Rocket, Submarine_Underwater, JumpOutOfWater, FallFromSky,
     Revive, Submarine_Beach, TreeTops, WarpGate, Minecart_Underground, Boat);

ENUM(TutorialId, None, Start, AskRepeat, GameJump = 100, GameJumpPlatform, GameJumpDown, GameGlide, GameDashFillMeter,
     GameDash, GameDashFillMeterAgain, GameDashThroughObjects, GameComplete, GameJumpHigh,
     GameFirstTutorial = GameJump);

/// The states of the hero and the ghost runners. The hundreds group them: on foot, swimming, in transition, riding,
/// dead.
// clang-format off
ENUM(ZabuState,
    None, Idle, Run, Dash, Jump, JumpDown, Fall, Glide, Swing, Roll, LedgeGrab, Surf, Frozen, ExtendedDash, RollJump,
    Bounce,
    Swim = 100, SwimBoost, SwimDown, SwimDash,
    TransitionDefault = 200, TransitionPetDismount, TransitionUnderWater, TransitionRevive, TransitionWarpGate,
    TransitionEventFinish,
    RideBoar = 300, RideBird, RideTurtle, REMOVED, RideSnake, RidePenguin, RideKangaroo,
    DeadSlide = 400, DeadFullStop, DeadDrown, DeadUnderwater, DeadFall, DeadCrocodile, DeadTreetops, DeadDissolveGhost);
// clang-format on

ENUM(StateStatus, Enter, Exit);

/// What the hero has just done.
ENUM(PlayerZabuAction, Jump, Glide, Land, LandRoll, Dash, Mount, Dismount, Hit, ExtendedDashEnd, StartRun, Died,
     JumpDown);

ENUM(PetRideType, None, Toucan, Boar, Snake, Penguin, Turtle, Kangaroo);

FLAGS(ZABULetter, None = 0, Z = 1, A = 2, B = 4, U = 8, All = 15);

/// The special cameras; `None` stands for the level's follow camera.
ENUM(VirtualCameraId, None, Shop, Death, TurtleChoice, WarpGate, KangarooGround, KangarooSky);

ENUM(Festivity, Default, Halloween, Christmas);

ENUM(GiftboxState, None, Show, Idle, Activate, Open);
