/*
 * Builds the ordered id lists for rewards, upgrades and hat pins, and finds the list that a pin id
 * belongs to. Each numbered run goes from level 1 upwards, and a search for the highest owned
 * level reads a list from the back, so the order carries meaning. The lists are filled during
 * static initialisation, so initialisers of globals in other source files must not rely on them.
 */
#include "data/GameDataId.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace GameDataId {

// Numbers run from 1 to `count` inclusive and the extras follow: "Upgrade_Glide_" with 3 ends at
// Upgrade_Glide_3, and a count of 0 leaves only the extras.
static Group Levels(std::string_view prefix, int count, const Group& extras = {}) {
    Group group;
    for (int level = 1; level <= count; ++level) group.push_back(Format("{0}{1}", prefix, level));
    group.insert(group.end(), extras.begin(), extras.end());
    return group;
}

const Group SPECIAL_TREASUREMAP_REWARDS = Levels("Special_TreasureMap_Reward_", 4);
// Eight ids: the seven numbered trophies, then the bonus one.
const Group SPECIAL_EVENTTROPHY = Levels("Special_EventTrophy", 7, {"Special_BonusEventTrophy1"});

const Group UPGRADES_KING = Levels("Item_Headgear_Crown_", 3);
const Group UPGRADES_GLIDE = Levels("Upgrade_Glide_", 3);
const Group UPGRADES_DASH = Levels("Upgrade_Dash_", 5);
const Group UPGRADES_POWERBAR = Levels("Upgrade_PowerBar_", 4);
const Group UPGRADES_TOTEM = Levels("Upgrade_Totem_", 3);
const Group UPGRADES_WARPGATE = Levels("Upgrade_WarpGate_", 3);
const Group UPGRADES_GOLDENBANANA = Levels("Upgrade_GoldenBanana_", 3);
const Group UPGRADES_TOUCAN = Levels("Upgrade_Toucan_", 4);
const Group UPGRADES_BOAR = Levels("Upgrade_Boar_", 4);
const Group UPGRADES_GIRAFFE = Levels("Upgrade_Giraffe_", 3);
const Group UPGRADES_TURTLE = Levels("Upgrade_Turtle_", 4);
const Group UPGRADES_SNAKE = Levels("Upgrade_Snake_", 4);
const Group UPGRADES_PENGUIN = Levels("Upgrade_Penguin_", 4);
const Group UPGRADES_KANGAROO = Levels("Upgrade_Kangaroo_", 4);

const Group HATPINS_HORSE = Levels("Item_HatPin_Horse_", 3);
const Group HATPINS_FAIRY = Levels("Item_HatPin_Fairy_", 2);
const Group HATPINS_LIANA = Levels("Item_HatPin_Liana_", 3);
const Group HATPINS_LUCKY = Levels("Item_HatPin_Lucky_", 2);
const Group HATPINS_GOLEM = Levels("Item_HatPin_Golem_", 1);
const Group HATPINS_UNICORN = Levels("Item_HatPin_Unicorn_", 1);
const Group HATPINS_RODEO = Levels("Item_HatPin_Rodeo_", 3);
const Group HATPINS_GORILLA = Levels("Item_HatPin_Gorilla_", 3);
const Group HATPINS_RETRODJ = Levels("Item_HatPin_RetroDJ_", 2);
const Group HATPINS_COOLZABU = Levels("Item_HatPin_CoolZabu_", 2);
const Group HATPINS_CRABBY = Levels("Item_HatPin_Crabby_", 2);
const Group HATPINS_KANGAROO = Levels("Item_HatPin_Kangaroo_", 3);
const Group HATPINS_KUDOS = Levels("Item_HatPin_Kudos_", 3);

bool Contains(const Group& group, std::string_view gameDataId) {
    return std::ranges::find(group, gameDataId) != group.end();
}

// Tries the pin groups in turn for an exact match. A new pin group must join this list, or its ids
// end in the error below, as "None" does.
const Group& GetHatPinGroup(std::string_view gameDataId) {
    for (const Group* group : {&HATPINS_HORSE, &HATPINS_FAIRY, &HATPINS_LIANA, &HATPINS_LUCKY, &HATPINS_GOLEM,
                               &HATPINS_UNICORN, &HATPINS_RODEO, &HATPINS_GORILLA, &HATPINS_RETRODJ, &HATPINS_COOLZABU,
                               &HATPINS_CRABBY, &HATPINS_KANGAROO, &HATPINS_KUDOS}) {
        if (Contains(*group, gameDataId)) return *group;
    }
    Log::Error("unable to find hatpin group for ({0})", gameDataId);
    // Static, so the returned reference outlives the call.
    static const Group empty;
    return empty;
}

}  // namespace GameDataId
