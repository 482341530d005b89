#pragma once

#include <array>
#include <string>

#include "data/GameDataId.h"
#include "data/save/SaveDataContainer.h"
#include "engine/base/DateTime.h"

/// What the player has chosen on this device. It never goes to the cloud.
class UserSettings : public SaveDataContainer {
public:
    static constexpr int kHatPinSlots = 3;

    int version() const override { return 3; }
    Json WriteJson() const override;
    void ReadJson(const Json& json) override;

    bool tutorialCompleted = false;
    std::string playerHeadCustomizationId = GameDataId::kNone;
    std::string playerGlideCustomizationId = GameDataId::kDefaultGlideGear;
    std::string playerCostumeCustomizationId = GameDataId::kNone;
    float musicVolume = 1;  ///< Linear, 0 to 1.
    float soundEffectsVolume = 1;
    int qualityLevel = -1;                                       ///< -1 until chosen.
    std::array<std::string, kHatPinSlots> playerEquipedHatPins;  ///< A free slot is empty or "None".
    int askedRateGame = 0;
    bool highRefreshRate = false;
    int turtleVisualId = -1;         ///< -1 until the first turtle.
    std::string maxAdContentRating;  ///< Blank until the age question is answered.
    int tutorialRepeatAsked = 0;
    DateTime lastTimeStopTutorial;  ///< UTC.
    int showedTreasureMapUpsell = 0;
    DateTime lastTimeNotificationDailyGift;  ///< Local time, like the next two.
    DateTime lastTimeNotificationEventMission;
    DateTime lastTimeFreeBananaRewardedAdvert;
    bool ghostPlayersActiveDuringAdventureMode = false;
    bool ghostPlayersActiveDuringChampionMode = true;
};
