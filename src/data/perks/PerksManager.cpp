/*
 * Builds one perk object for each row of a fixed table and keeps it for the manager's life.
 * Refresh resets them and picks out those whose pin is worn in an open slot, filling a list and a
 * set of flags that must agree. Lookups read only that pair, so a pin changed later has no effect
 * until the next Refresh. Game::save has to be in place before that call.
 */
#include "data/perks/PerksManager.h"

#include <algorithm>

#include "data/GameDataUtil.h"
#include "data/save/SaveDataSystem.h"
#include "game/Game.h"

REGISTER(PerksManager);

namespace {

// A row that names only a pin and an id makes a plain perk without a limit on its uses.
struct PerkRow {
    const char* pin;  ///< Follows "Item_HatPin_".
    PerkId perkId;
    int maxUses = Perk::kUnlimited;
    float length = std::numeric_limits<float>::quiet_NaN();
    float repeatDelay = 0;  ///< Makes it a TimedPerk.
    int maxCharges = 0;     ///< Makes it a ChargedPerk.
    bool chargeOnStartChampionRun = false;
};

// A pin has one row for each advantage it grants, so Rodeo_3 fills four. Each row becomes its own
// object with its own count. Where two open pins share an id, the upper row is the one found.
constexpr PerkRow kPerkRows[] = {
    {"Horse_1", PerkId::IGNORE_SLOWDOWN, 5},
    {"Horse_2", PerkId::IGNORE_SLOWDOWN, 10},
    {"Horse_3", PerkId::IGNORE_SLOWDOWN},
    {"Fairy_1", PerkId::EXTRA_REVIVE, 1},
    {"Fairy_2", PerkId::EXTRA_REVIVE, 2},
    {.pin = "Liana_1", .perkId = PerkId::PERFECT_SWING_BONUS, .length = 5},
    {.pin = "Liana_2", .perkId = PerkId::PERFECT_SWING_BONUS, .length = 10},
    {.pin = "Liana_3", .perkId = PerkId::PERFECT_SWING_BONUS, .length = 15},
    {"Lucky_1", PerkId::FREE_WATERBOUNCE, 1},
    {"Lucky_2", PerkId::FREE_WATERBOUNCE, 2},
    {"Golem_1", PerkId::FREE_HIT, 1},
    {"Unicorn_1", PerkId::RAINBOW_TRAIL},
    {"Rodeo_1", PerkId::PET_RIDE_FAIL_BONUS},
    {"Rodeo_2", PerkId::PET_RIDE_FAIL_BONUS},
    {"Rodeo_2", PerkId::PET_RIDE_MAGNET},
    {"Rodeo_3", PerkId::PET_RIDE_FAIL_BONUS},
    {"Rodeo_3", PerkId::PET_RIDE_MAGNET},
    {"Rodeo_3", PerkId::PET_RIDE_FINISH_BONUS},
    {.pin = "Rodeo_3", .perkId = PerkId::PET_RIDE_EXTEND, .length = 10},
    {"Gorilla_1", PerkId::EXTEND_DASH, 1, 250},
    {"Gorilla_2", PerkId::FULL_DASH_START_RUN},
    {"Gorilla_2", PerkId::EXTEND_DASH, 1, 250},
    {"Gorilla_3", PerkId::FULL_DASH_START_RUN},
    {"Gorilla_3", PerkId::EXTEND_DASH, 1, 500},
    {"RetroDJ_1", PerkId::CLASSIC_MUSIC},
    {"RetroDJ_2", PerkId::CLASSIC_MUSIC},
    {"RetroDJ_2", PerkId::INTRO_SFX},
    {"CoolZabu_1", PerkId::IGNORE_FREEZE, 2},
    {"CoolZabu_2", PerkId::IGNORE_FREEZE},
    {"Crabby_1", PerkId::FREE_HIT_CRAB, 2},
    {"Crabby_2", PerkId::FREE_HIT_CRAB, 5},
    {"Kangaroo_1", PerkId::ALWAYS_HIGHJUMP},
    {"Kangaroo_2", PerkId::ALWAYS_HIGHJUMP},
    {.pin = "Kangaroo_2", .perkId = PerkId::BANANA_ON_JUMP, .repeatDelay = 0.2f},
    {"Kangaroo_3", PerkId::ALWAYS_HIGHJUMP},
    {.pin = "Kangaroo_3", .perkId = PerkId::BANANA_ON_JUMP, .repeatDelay = 0.2f},
    {.pin = "Kangaroo_3", .perkId = PerkId::FREE_HIT_100JMP, .maxCharges = 100},
    {"Kudos_1", PerkId::DOUBLE_KUDOS},
    {"Kudos_2", PerkId::DOUBLE_KUDOS},
    {.pin = "Kudos_2", .perkId = PerkId::FREE_HIT_KUDOS, .maxCharges = 25},
    {"Kudos_3", PerkId::DOUBLE_KUDOS},
    {.pin = "Kudos_3", .perkId = PerkId::FREE_HIT_KUDOS, .maxCharges = 25, .chargeOnStartChampionRun = true},
};

// Charge is tested before delay, so a row with both would lose its delay. Kangaroo_3 with
// maxCharges 100 gives a perk that may act at 100 charges and then falls back to 0.
std::unique_ptr<Perk> MakePerkOfKind(const PerkRow& row) {
    if (row.maxCharges > 0) {
        auto charged = std::make_unique<ChargedPerk>();
        charged->maxCharges = row.maxCharges;
        charged->dischargeOnUse = true;
        charged->chargeOnStartChampionRun = row.chargeOnStartChampionRun;
        return charged;
    }
    if (row.repeatDelay > 0) {
        auto timed = std::make_unique<TimedPerk>();
        timed->repeatDelay = row.repeatDelay;
        return timed;
    }
    return std::make_unique<Perk>();
}

// The place in the list is the slot number: a pin found third is in slot 2 and counts only if that
// slot may be used.
bool IsPinInOpenSlot(std::string_view pin) {
    const auto& slots = Game::save->userSettings.playerEquipedHatPins;
    const auto slot = std::ranges::find(slots, pin);
    return slot != slots.end() && GameDataUtil::CanEquipHatPinSlot(static_cast<int>(slot - slots.begin()));
}

}  // namespace

PerksManager::PerksManager() {
    for (const PerkRow& row : kPerkRows) {
        // The reference is to the object on the heap, so it stays good when the vector grows.
        Perk& perk = *perks.emplace_back(MakePerkOfKind(row));
        perk.gameDataId = std::string("Item_HatPin_") + row.pin;
        perk.perkId = row.perkId;
        perk.maxUses = row.maxUses;
        perk.length = row.length;
    }
}

void PerksManager::Initialize() {
    Game::Register(this);
    Game::perks = this;
    Tavrin::EventSystem::Register(this);
}

void PerksManager::Refresh() {
    activePerks.clear();
    activePerkFlags = PerkId::NONE;
    for (const auto& perk : perks) {
        // Perks left inactive are reset too, so no use count survives from an earlier run.
        perk->Reset();
        perk->active = GameDataUtil::HasEquipedHeadgear() && IsPinInOpenSlot(perk->gameDataId);
        if (!perk->active) continue;
        activePerkFlags |= perk->perkId;
        activePerks.push_back(perk.get());
    }
}

Perk* PerksManager::TryUsePerk(PerkId perkId) {
    Perk* perk = FindActive(perkId);
    return perk && perk->TryUsePerk() ? perk : nullptr;
}

Perk* PerksManager::FindActive(PerkId perkId) const {
    // The flags spare the search for a perk that is not active. An id of several flags could pass
    // here yet find nothing, since each row holds one flag.
    if (!HasAny(activePerkFlags, perkId)) return nullptr;
    const auto found = std::ranges::find(activePerks, perkId, &Perk::perkId);
    return found == activePerks.end() ? nullptr : *found;
}
