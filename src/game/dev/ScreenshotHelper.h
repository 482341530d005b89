#pragma once

#include <string>
#include <vector>

#include "characters/hero/customization/PlayerCustomization.h"
#include "foundation/GameEnums.h"

/// The values that a staged picture of a run shows: the HUD's figures, a pet ride and the hero's and a ghost's gear.
/// It only holds them; the scene of the picture reads what it needs.
class ScreenshotHelper : public Component {
public:
    /// What may be chosen from a set of items: "None" first, then each item's id.
    template <class Database>
    static std::vector<std::string> Choices(const Database* database) {
        std::vector<std::string> ids{"None"};
        if (!database) return ids;
        for (const auto& item : database->items()) ids.push_back(item.customizationId);
        return ids;
    }
    std::vector<std::string> headGearChoices() const { return Choices(headGearDatabase.get()); }
    std::vector<std::string> glideGearChoices() const { return Choices(glideGearDatabase.get()); }
    std::vector<std::string> costumeChoices() const { return Choices(costumeDatabase.get()); }

    float dash = 0;
    int distance = 0;
    int bananas = 0;
    PetRideType petRideType = PetRideType::None;
    int petRideHits = 0;
    Asset<PlayerHeadCustomizationDatabase> headGearDatabase;
    Asset<PlayerGlideCustomizationDatabase> glideGearDatabase;
    Asset<PlayerCostumeCustomizationDatabase> costumeDatabase;
    std::string headGear = "None";
    std::string glideGear = "None";
    std::string costume = "None";
    float skyboxRotation = -1;  ///< Degrees; below 0 the sky stays as the world has it.
    Ref<Object> ghost;
    std::string headGearGhost = "None";
    std::string glideGearGhost = "None";
    std::string costumeGhost = "None";
    std::string ghostName;
    AUTHORED(Component, dash, distance, bananas, petRideType, petRideHits, headGearDatabase, glideGearDatabase,
             costumeDatabase, headGear, glideGear, costume, skyboxRotation, ghost, headGearGhost, glideGearGhost,
             costumeGhost, ghostName)
};
