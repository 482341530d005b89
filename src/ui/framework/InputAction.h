#pragma once

#include "engine/base/Enum.h"

// clang-format off
/// What a button or the back key asks of a screen, numbered in hundreds by family.
ENUM(InputAction, None = 0,
     Generic_Submit = 100, Generic_Back, Generic_Skip, Generic_Cancel, Generic_Exit, Generic_Left, Generic_Right,
     InGame_Settings = 200, InGame_Home, InGame_Continue, InGame_Restart, InGame_Revive, InGame_Share, InGame_Shop,
     InGame_QuickChange, InGame_Leaderboard, InGame_Feedback, InGame_Pause, InGame_Suspend, InGame_Champion = 213,
     MainMenu_Shop = 300, MainMenu_Missions, MainMenu_QuickChange, MainMenu_EventMissions, MainMenu_StartToPlay,
     MainMenu_Champion, MainMenu_Giftbox, MainMenu_ActivePlayers = 308,
     Shop_BetterRunner = 400, Shop_LookBetter, Shop_OnSale, Shop_Animals, Shop_Lives = 405, Shop_Hats, Shop_Parachutes,
     Shop_Dresses, Shop_Powerups, Shop_ItemBuy, Shop_ItemEquip, Shop_Premium_Bananas = 413, Shop_WatchVideo,
     Gift_Open = 500, Gift_Double, Gift_Next, Gift_AlwaysCoins,
     Settings_Languages = 600, Settings_Info, Settings_Credits, Settings_PrivacyPolicy, Settings_Tutorial,
     Settings_Multiplayer_Adventure = 606, Settings_Multiplayer_Champion, Settings_Multiplayer_Open);
// clang-format on

/// A screen, page or row that answers the buttons below it.
class IInputActionHandler {
public:
    virtual void OnInputAction(InputAction inputAction) = 0;

protected:
    ~IInputActionHandler() = default;
};
