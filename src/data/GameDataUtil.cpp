/*
 * Answers what the player owns and wears from the save data, and changes the worn equipment. Each
 * equip function refuses a blank id, then stores and saves the choice through Wear; headgear,
 * glide gear and costume also announce it with an event, while hat pins send none. The worn crown
 * helps decide which pin slots are open, so a change of hat goes through those slots too. The
 * functions work on Game::save, so it must be set before they are called.
 */
#include "data/GameDataUtil.h"

#include <algorithm>
#include <ranges>

#include "data/save/SaveDataSystem.h"
#include "engine/base/Log.h"
#include "foundation/events/CharacterEvents.h"
#include "game/Game.h"
#include "metagame/events/EventMissionsManager.h"

namespace GameDataUtil {

static UserSettings& Settings() {
    return Game::save->userSettings;
}

static bool Owns(std::string_view gameDataId) {
    return Game::save->HasDataById(gameDataId);
}

static bool IsPin(std::string_view slot) {
    return !slot.empty() && slot != GameDataId::kNone;
}

// Searches from the back, so gaps do not matter: with levels 1 and 3 owned it gives level 3. The
// pointer aims into `group` and is null when nothing is owned.
static const std::string* FindHighestOwned(const GameDataId::Group& group) {
    const auto found = std::find_if(group.rbegin(), group.rend(), Owns);
    return found == group.rend() ? nullptr : &*found;
}

// Counts with the caller's own variable, so `matches` can read the slot it is being asked about,
// and a failed search leaves kHatPinSlots in it.
static bool FindSlot(int& slotIndex, auto matches) {
    for (slotIndex = 0; slotIndex < UserSettings::kHatPinSlots; ++slotIndex) {
        if (matches(Settings().playerEquipedHatPins[slotIndex])) return true;
    }
    return false;
}

static bool RefuseBlank(std::string_view kind, std::string_view gameDataId) {
    const bool isBlank = Trim(gameDataId).empty();
    if (isBlank) Log::Error("invalid {0} gameDataId ({1})", kind, gameDataId);
    return isBlank;
}

static void Wear(std::string& place, const std::string& gameDataId) {
    place = gameDataId;
    Game::save->SaveUserSettings();
}

bool HasEquipedHeadgear() {
    return Settings().playerHeadCustomizationId != GameDataId::kNone;
}

bool HasEquipedAnyHatPin() {
    return std::ranges::any_of(Settings().playerEquipedHatPins, IsPin);
}

bool HasEquipedHatPin(const GameDataId::Group& hatpins) {
    return std::ranges::find_first_of(hatpins, Settings().playerEquipedHatPins) != hatpins.end();
}

bool CanEquipHatPinSlot(int slotIndex) {
    if (Owns(GameDataId::kCrown3)) return true;
    const std::string& hat = Settings().playerHeadCustomizationId;
    // A worn crown 2 opens slots 0 to 2, crown 1 opens slots 0 and 1, and anything else slot 0.
    const int lastOpenSlot = hat == GameDataId::kCrown2 ? 2 : hat == GameDataId::kCrown1 ? 1 : 0;
    return slotIndex >= 0 && slotIndex <= lastOpenSlot;
}

bool GetSlotEquipedHatPinGroup(std::string_view gameDataId, int& slotIndex) {
    const GameDataId::Group& group = GameDataId::GetHatPinGroup(gameDataId);
    return FindSlot(slotIndex, [&](const std::string& pin) { return GameDataId::Contains(group, pin); });
}

bool GetFirstFreeHatPinSlot(int& slotIndex) {
    return FindSlot(slotIndex, [&](const std::string& pin) { return !IsPin(pin) && CanEquipHatPinSlot(slotIndex); });
}

void EquipHatPin(std::string gameDataId, int slotIndex, bool checkHighestLevel) {
    if (RefuseBlank("hatpin", gameDataId)) return;
    if (slotIndex < 0 || slotIndex >= UserSettings::kHatPinSlots) {
        return Log::Error("invalid hatpin slot index ({0})", slotIndex);
    }

    auto& slots = Settings().playerEquipedHatPins;
    if (IsPin(gameDataId)) {
        const GameDataId::Group& group = GameDataId::GetHatPinGroup(gameDataId);
        // Clears the slots that hold a level of this pin before the write, so two levels of it do
        // not sit side by side.
        std::ranges::replace_if(
            slots, [&](const std::string& pin) { return GameDataId::Contains(group, pin); }, GameDataId::kNone);
        const std::string* highest = FindHighestOwned(group);
        // Asking for Horse_1 while Horse_3 is owned puts Horse_3 in the slot; without the check
        // the id is stored as given.
        if (checkHighestLevel && (!highest || *highest != gameDataId)) {
            Log::Error("higher level hatpin is available ({0})", slotIndex);
            gameDataId = highest ? *highest : "";
        }
    }
    Wear(slots[slotIndex], gameDataId);
}

void EquipHeadgear(std::string gameDataId) {
    if (RefuseBlank("headgear", gameDataId)) return;
    Wear(Settings().playerHeadCustomizationId, gameDataId);
    // The new hat must be stored first, because CanEquipHatPinSlot reads it from the settings.
    // Going from crown 2 to crown 1 without owning crown 3 empties slot 2. The event follows once
    // the slots are settled.
    for (int slot = 0; slot < UserSettings::kHatPinSlots; ++slot) {
        if (!CanEquipHatPinSlot(slot)) EquipHatPin(GameDataId::kNone, slot, true);
    }
    PlayerHeadGearChangedEvent{.customizationId = gameDataId}.CallEvent();
}

void EquipGlidegear(std::string gameDataId) {
    if (RefuseBlank("glidegear", gameDataId)) return;
    // Swapped before storing, so the setting and the event both carry the leaf's id.
    if (gameDataId == GameDataId::kNone) gameDataId = GameDataId::kDefaultGlideGear;
    Wear(Settings().playerGlideCustomizationId, gameDataId);
    PlayerGlideGearChangedEvent{.customizationId = gameDataId}.CallEvent();
}

void EquipCostume(std::string gameDataId) {
    if (RefuseBlank("costume", gameDataId)) return;
    Wear(Settings().playerCostumeCustomizationId, gameDataId);
    PlayerCostumeChangedEvent{.customizationId = gameDataId}.CallEvent();
}

bool isShopUnlocked() {
    return Owns(GameDataId::kShopKey);
}

bool isLevelAustraliaUnlocked() {
    return std::ranges::all_of(GameDataId::SPECIAL_TREASUREMAP_REWARDS, Owns);
}

bool isBlockingLavaBoatTeleportToAustralia() {
    return !Game::eventMissions->isEventMissionActive() && !isLevelAustraliaUnlocked();
}

bool isEventStarted(std::string_view eventId) {
    return std::ranges::any_of(Game::save->data.eventMissions,
                               [&](const auto& event) { return event && event->eventId == eventId; });
}

std::string GetUnlockedPetUpgrade() {
    // The order of this list decides: with Boar and Snake both unlocked and neither upgraded, it
    // gives Upgrade_Boar_1.
    for (const char* pet : {"Toucan", "Boar", "Turtle", "Snake", "Penguin", "Kangaroo"}) {
        std::string firstUpgrade = Format("Upgrade_{0}_1", pet);
        if (Owns(Format("Unlock_Pet_{0}", pet)) && !Owns(firstUpgrade)) return firstUpgrade;
    }
    return "";
}

const std::string& HighestUpgrade(const GameDataId::Group& group) {
    // Static, because the function returns a reference and kNone is only a character pointer.
    static const std::string none = GameDataId::kNone;
    const std::string* highest = FindHighestOwned(group);
    return highest ? *highest : none;
}

}  // namespace GameDataUtil
