/*
 * Checks that every wanted thing can be got from a fresh save, and that missions about pet rides
 * are offered where the pet can be. ReadObtainRules turns missions, shop, statistics and teleports
 * into ways with needs and gives; FindUnobtainable lets the held ids grow through them until
 * nothing new comes, then explains each wanted id that is left. ReadMissionOffers feeds both this
 * and the separate pass of FindPetsOutOfReach. Scenes, missions, events, goods and statistics
 * share one set of strings and meet there by spelling alone, so an id must be written alike
 * wherever it is given or needed.
 */
#include "dev/check/ObtainCheck.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "data/GameDataId.h"
#include "data/stats/StatsManager.h"
#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "foundation/GameEnums.h"
#include "foundation/ObjectiveEvent.h"
#include "game/SceneManager.h"
#include "metagame/shop/ShopConfig.h"

namespace {

using Held = std::set<std::string, std::less<>>;

/// A statistic is held apart from the id that meets it, which often has the same name.
std::string Statistic(StatId statId) {
    return Format("statistic {0}", EnumName(statId));
}

// An empty list counts as met, so a way without needs gives its ids in the first pass.
bool HoldsAll(const Held& held, const std::vector<std::string>& ids) {
    return std::ranges::all_of(ids, [&](const std::string& id) { return held.contains(id); });
}

// Nothing is ever used up: an id once held stays held, and a price asks only for the kind of
// money, not for an amount.
Held Obtainable(const ObtainRules& rules) {
    Held held(rules.fresh.begin(), rules.fresh.end());
    // Passes repeat because a way may stand before the one that feeds it. If the first way needs B
    // and the second gives B for nothing, pass one adds B, pass two opens the first way, and pass
    // three adds nothing and ends the loop.
    for (bool grew = true; grew;) {
        grew = false;
        for (const ObtainRules::Way& way : rules.ways) {
            if (!HoldsAll(held, way.needs)) continue;
            // The `|=` runs the insertion for each id; a short-circuiting `||` would drop the ids
            // after the first new one.
            for (const std::string& id : way.gives) grew |= held.insert(id).second;
        }
    }
    return held;
}

/// Follows the first missing need of the first way to each missing id, until it comes to one that nothing gives.
std::string WhyMissing(const ObtainRules& rules, const Held& held, const std::string& wanted) {
    // If a hat costs a gem that no way gives, the text grows to "the shop's Hat needs Gem; nothing
    // gives Gem".
    std::string why;
    Held followed;
    // The insertion fails on an id that was followed before, which ends the loop when needs lead
    // back to themselves.
    for (std::string id = wanted; followed.insert(id).second;) {
        const auto gives = [&](const ObtainRules::Way& way) {
            return std::ranges::find(way.gives, id) != way.gives.end();
        };
        // Only the first way that gives the id is told, so an error may leave out other ways to
        // the same thing.
        const auto way = std::ranges::find_if(rules.ways, gives);
        if (way == rules.ways.end()) return why + Format("{0}nothing gives {1}", why.empty() ? "" : "; ", id);
        // This finds a need as long as `held` is the finished result of Obtainable for the same
        // rules: had the way all its needs, the id would be held and never followed here.
        const auto missing =
            std::ranges::find_if(way->needs, [&](const std::string& need) { return !held.contains(need); });
        why += Format("{0}{1} needs {2}", why.empty() ? "" : "; ", way->what, *missing);
        id = *missing;
    }
    return why + ", which goes round in a circle";
}

// A pay is either a bare id or a map from ids to amounts. From a map such as `{Coin: 50}` only the
// key Coin is taken; a reward without a pay adds nothing.
void AddPays(const Node& reward, std::vector<std::string>& gives) {
    if (!reward.isMap()) return;
    const Node& pay = reward["pay"];
    if (pay.isScalar()) gives.push_back(pay.text());
    for (const Node::Entry& amount : pay.isMap() ? pay.entries() : std::span<const Node::Entry>{}) {
        gives.push_back(amount.key.text());
    }
}

/// A pet, and the world whose rides bring him.
struct Pet {
    std::string name;  ///< As in "Upgrade_Boar_1": "Boar".
    SceneId world = SceneId::None;

    // Puts together again the id that PetOf took the name from, so that it can be compared with
    // what missions pay and the shop sells.
    std::string upgrade() const { return Format("Upgrade_{0}_1", name); }
    std::string ridden() const { return Format("Mount_Pet_{0}", name); }
};

/// What a ride on one pet reports besides the ride itself: the rings of the toucan's flight, the blocks that only the
/// charging boar breaks, the snake's balloons and rail changes, the penguin's landings and the kangaroo's flyers.
constexpr std::pair<std::string_view, std::string_view> kRideOnlyEvents[] = {
    {"Hit_ToucanRing", "Toucan"},
    {"Destroy_BoarBlock", "Boar"},
    {"Pickup_SnakeBalloon", "Snake"},
    {"Ride_SnakeChangeRail", "Snake"},
    {"Ride_PenguinLandPerfect", "Penguin"},
    {"Jump_BalloonKangaroo", "Kangaroo"},
    {"Jump_BalloonKangaroo_High", "Kangaroo"},
    {"Hit_BalloonKangaroo", "Kangaroo"},
};

/// The pet without whose ride nothing reports the event.
std::optional<Pet> PetOf(std::string_view event) {
    // Stays at the end of the table for an event that is not in it; the loop below then accepts
    // only the plain ride, "Ride_" and the pet's name.
    const auto ridden =
        std::ranges::find(kRideOnlyEvents, event, &std::pair<std::string_view, std::string_view>::first);
    const std::span<const SceneManager::SceneInfo> worlds = SceneManager::sceneInfos();
    // The index is cast to a SceneId further down, so the scene infos must stand in the order of
    // that enum.
    for (size_t world = 0; world < worlds.size(); ++world) {
        const std::string_view upgrade = worlds[world].petUnlockId;
        if (!upgrade.starts_with("Upgrade_") || !upgrade.ends_with("_1")) continue;
        // Cuts off the 8 characters of "Upgrade_" and the 2 of "_1": "Upgrade_Boar_1" has 14, so 4
        // remain from position 8, "Boar".
        const std::string_view name = upgrade.substr(8, upgrade.size() - 10);
        // "Ride_Snake" is the ride itself, while "Ride_SnakeChangeRail" leaves "SnakeChangeRail",
        // which is no pet's name, and is matched through the table instead.
        const bool isTheRide = event.starts_with("Ride_") && event.substr(5) == name;
        if (isTheRide || (ridden != std::end(kRideOnlyEvents) && ridden->second == name)) {
            return Pet{std::string(name), static_cast<SceneId>(world)};
        }
    }
    return std::nullopt;
}

using Goals = std::map<std::string, const Node*, std::less<>>;

/// The events that a goal counts, through its children and the templates that it names.
void CollectCounts(const Node& goal, const Goals& named, std::vector<std::string>& counts, int depth = 0) {
    if (depth > 8) return;  // A template that names itself.
    if (goal.isScalar()) {
        // A scalar is the name of a goal kept elsewhere. A name that is not found counts nothing
        // and raises no error here.
        if (const auto found = named.find(goal.text()); found != named.end()) {
            CollectCounts(*found->second, named, counts, depth + 1);
        }
        return;
    }
    for (const Node& child : goal.isList() ? goal.items() : std::span<const Node>{}) {
        CollectCounts(child, named, counts, depth + 1);
    }
    for (const auto& [key, value] : goal.isMap() ? goal.entries() : std::span<const Node::Entry>{}) {
        // A key that parses as an ObjectiveEvent is a counted event, whatever its value. An event
        // met twice is listed twice.
        if (ParseEnum<ObjectiveEvent>(key.text())) counts.push_back(key.text());
        // Only these three keys hold further goals; the values of other keys are not searched.
        if (key.text() == "all" || key.text() == "any" || key.text() == "chain") {
            CollectCounts(value, named, counts, depth + 1);
        }
    }
}

void ReadMissions(ObtainRules& rules) {
    for (const MissionOffer& mission : ReadMissionOffers()) {
        // The mission gives its own id as well as its pay, because shop items may be locked behind
        // a finished mission.
        ObtainRules::Way way{.what = "the mission " + mission.missionId, .gives = {mission.missionId}};
        if (!mission.level.empty()) way.needs.push_back(mission.level);
        // An unlock that names no StatId adds no need.
        if (const std::optional<StatId> unlock = ParseEnum<StatId>(mission.unlock))
            way.needs.push_back(Statistic(*unlock));
        // A ride comes in the pet's world, and only once he is had or the mission itself pays him.
        for (const std::string& counted : mission.counts) {
            const std::optional<Pet> pet = PetOf(counted);
            if (!pet) continue;
            way.needs.emplace_back(EnumName(pet->world));
            // A mission that pays the pet must not need him as well, or this way would wait for
            // what it gives.
            if (std::ranges::find(mission.pays, pet->upgrade()) == mission.pays.end())
                way.needs.push_back(pet->upgrade());
        }
        way.gives.insert(way.gives.end(), mission.pays.begin(), mission.pays.end());
        rules.ways.push_back(std::move(way));
    }
    for (const std::string& address : Content::List("missions/")) {
        const Node& set = Content::Document(address)["MissionSet"];
        for (const auto& [id, event] : set["events"].entries()) {
            // Events need nothing, so their ids, trophies and daily rewards are held after the
            // first pass. A statistic met by a starting event relies on that id.
            ObtainRules::Way way{.what = "the event " + id.text(), .gives = {id.text()}};
            if (const Node& trophy = event["trophy"]) way.gives.push_back(trophy.text());
            for (const Node& day : event["days"].items()) AddPays(day["reward"], way.gives);
            rules.ways.push_back(std::move(way));
        }
    }
}

void ReadShop(ObtainRules& rules) {
    // Throws with the file and line of a broken shop file, which the caller reports.
    const auto* shop = dynamic_cast<const ShopConfig*>(&Content::RequireRecord("shop/config"));
    if (!shop) throw ContentError("content/shop/config.yaml: expected a ShopConfig");
    std::vector<std::string> gliders;
    std::string previousLevel;  // A group's levels follow one another in the catalogue.
    for (const ShopItem& item : shop->shopItems) {
        // Skipped items leave `previousLevel` as it was, so the next level of a group then needs
        // the last one that was kept.
        if (item.isDebug() || HasAll(item.flags, ShopItem::Flag::Removed) || item.payouts.empty()) continue;
        ObtainRules::Way way{.what = "the shop's " + item.shopItemId, .needs = {GameDataId::kShopKey}};
        for (const ShopItem::Payment& payment : item.payments) way.needs.push_back(payment.gameDataId);
        // With the levels 0, 1 and 2 of a group, level 1 needs the id of level 0, and level 2 that
        // of level 1. This holds only while the catalogue keeps a group together and in order.
        if (item.groupIndex > 0) way.needs.push_back(previousLevel);
        previousLevel = item.gameDataId();
        if (item.unlockStatId != StatId::None) way.needs.push_back(Statistic(item.unlockStatId));
        if (!item.unlockMissionId.empty()) way.needs.push_back(item.unlockMissionId);
        // The height of the level is not checked: holding kudos at all meets it.
        if (item.unlockZabuLevel > 0) way.needs.emplace_back(GameDataId::kKudos);
        for (const ShopItem::Payout& payout : item.payouts) way.gives.push_back(payout.gameDataId);
        rules.ways.push_back(std::move(way));

        const std::string id(item.gameDataId());
        // Taken before the test for hidden items, so a hidden glider still counts towards
        // Unlock_Glide_3.
        if (item.isGlidegear()) gliders.push_back(id);
        const bool isPet =
            item.isUpgrade() && item.groupIndex == 0 && EnumName(item.unlockStatId).starts_with("Unlock_Pet_");
        // Of a pet's upgrades only the first is wanted, and only if its unlocking statistic begins
        // with "Unlock_Pet_".
        if ((item.isCustomizable() && !item.isHidden()) || isPet) rules.wanted.push_back(id);
    }
    // Needs every glider gathered above together, so this can be added only after the loop.
    rules.ways.push_back(
        {.what = "the statistic Unlock_Glide_3", .needs = gliders, .gives = {Statistic(StatId::Unlock_Glide_3)}});
}

void ReadStatistics(ObtainRules& rules) {
    for (const StatsManager::Counted& counted : StatsManager::countedStats()) {
        // Counted from what the runs report, which the objective check proves.
        rules.ways.push_back({.what = "the " + Statistic(counted.statId), .gives = {Statistic(counted.statId)}});
    }
    // Tries each number from 0 to 999 as a StatId and keeps those that something meets; a
    // statistic numbered 1000 or more would be passed over.
    for (int value = 0; value < 1000; ++value) {
        const auto statId = static_cast<StatId>(value);
        const StatsManager::MetBy met = StatsManager::WhatMeets(statId);
        // What must be owned goes before the event that starts it; only one of the two becomes the
        // need.
        const std::string_view needs = met.owning.empty() ? met.startingEvent : met.owning;
        if (needs.empty()) continue;
        rules.ways.push_back(
            {.what = "the " + Statistic(statId), .needs = {std::string(needs)}, .gives = {Statistic(statId)}});
    }
    // All pieces are needed together: one that no way gives keeps this statistic missing, and with
    // it the teleport to Australia.
    const auto& pieces = GameDataId::SPECIAL_TREASUREMAP_REWARDS;
    rules.ways.push_back({.what = "the " + Statistic(StatId::Unlock_Level_Australia),
                          .needs = {pieces.begin(), pieces.end()},
                          .gives = {Statistic(StatId::Unlock_Level_Australia)}});
}

/// The worlds' folders are named after their scenes.
std::string SceneOfFolder(std::string folder) {
    // "jungle" becomes "Level_Jungle". The cast is needed because `toupper` is undefined for
    // negative values.
    folder[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(folder[0])));
    return "Level_" + folder;
}

void ReadTeleports(ObtainRules& rules) {
    for (const std::string& address : Content::List("worlds/")) {
        const std::size_t segments = address.find("/segments/teleport-");
        if (segments == std::string::npos) continue;
        const Node& target = Content::Document(address)["target"];
        if (!target.isScalar()) continue;
        // In "worlds/jungle/segments/teleport-snow" the folder begins after the 7 characters of
        // "worlds/" and the segments part at 13, which leaves the 6 of "jungle".
        const std::string from = SceneOfFolder(address.substr(7, segments - 7)), to = target.text();
        ObtainRules::Way way{.what = Format("the teleport from {0} to {1}", from, to), .needs = {from}, .gives = {to}};
        // The airplane flies north only once the Snow is bought, and the boat sails only once the map is whole.
        if (to == EnumName(SceneId::Level_Snow)) way.needs.emplace_back(GameDataId::kUnlockLevelSnow);
        if (to == EnumName(SceneId::Level_Australia)) way.needs.push_back(Statistic(StatId::Unlock_Level_Australia));
        rules.ways.push_back(std::move(way));
    }
}

}  // namespace

std::vector<MissionOffer> ReadMissionOffers() {
    // Goals are gathered from all sets before any mission is read, since a mission may name a goal
    // of another file. The map points into the content's documents, which must stay loaded until
    // the offers are done.
    Goals named;
    std::vector<const Node*> sets;
    for (const std::string& address : Content::List("missions/")) {
        const Node& set = Content::Document(address)["MissionSet"];
        if (!set) continue;
        sets.push_back(&set);
        for (const char* kind : {"objectives", "statistics"}) {
            // Objectives and statistics share one map, and `emplace` keeps the first goal of a
            // name that comes twice.
            for (const auto& [id, goal] : set[kind].entries()) named.emplace(id.text(), &goal);
        }
    }
    // The files are read in the order that the mission configuration gives them.
    const Node& order = Content::Document("missions/config")["MissionConfig"]["sets"];
    std::vector<MissionOffer> offers;
    for (const Node& entry : order.items()) {
        // Both "missions/first" and plain "first" lead to "missions/first": without a slash, `npos
        // + 1` wraps to 0 and the whole text is kept.
        const std::string address = "missions/" + entry.text().substr(entry.text().find('/') + 1);
        const Node& set = Content::Document(address)["MissionSet"];
        for (const auto& [id, mission] : set["missions"].entries()) {
            MissionOffer& offer = offers.emplace_back();
            offer.missionId = id.text();
            // The mere presence of the key decides, and then also says under which key the goal is
            // looked for.
            offer.inOneRun = bool(mission["inOneRun"]);
            offer.level = mission["level"] ? mission["level"].text() : "";
            offer.unlock = mission["unlock"] ? mission["unlock"].text() : "";
            CollectCounts(mission[offer.inOneRun ? "inOneRun" : "overRuns"], named, offer.counts);
            AddPays(mission["reward"], offer.pays);
        }
    }
    return offers;
}

std::vector<std::string> FindPetsOutOfReach(std::span<const MissionOffer> missions) {
    std::vector<std::string> errors;
    for (const MissionOffer& mission : missions) {
        for (const std::string& counted : mission.counts) {
            const std::optional<Pet> pet = PetOf(counted);
            if (!pet) continue;
            const std::string_view world = EnumName(pet->world);
            // Either way out is enough. A mission that counts Hit_ToucanRing passes if it pays
            // Upgrade_Toucan_1 or is unlocked by Mount_Pet_Toucan.
            if (std::ranges::find(mission.pays, pet->upgrade()) == mission.pays.end() &&
                mission.unlock != pet->ridden()) {
                errors.push_back(
                    Format("{0} counts {1}, which only a ride on the {2} reports, but may be offered before "
                           "the {2} is his: pay {3}, or unlock it by {4}",
                           mission.missionId, counted, pet->name, pet->upgrade(), pet->ridden()));
            }
            // Separate from the test above, so one mission can get both errors. A goal over
            // several runs that names no level is let through.
            if (!mission.level.empty() && mission.level != world) {
                errors.push_back(Format("{0} is to be done in {1}, but the {2} rides only in {3}", mission.missionId,
                                        mission.level, pet->name, world));
            } else if (mission.inOneRun && mission.level.empty() && pet->world != SceneId::Level_Jungle) {
                errors.push_back(
                    Format("{0} counts {1} in one run, but the {2} rides only in {3}: name that level, so "
                           "that the teleports lead there",
                           mission.missionId, counted, pet->name, world));
            }
        }
    }
    return errors;
}

// The errors follow the order of `wanted`.
std::vector<std::string> FindUnobtainable(const ObtainRules& rules) {
    const Held held = Obtainable(rules);
    std::vector<std::string> errors;
    for (const std::string& wanted : rules.wanted) {
        if (held.contains(wanted)) continue;
        errors.push_back(
            Format("{0} cannot be obtained from a fresh save: {1}", wanted, WhyMissing(rules, held, wanted)));
    }
    return errors;
}

ObtainRules ReadObtainRules() {
    // Runs pay bananas, and gift boxes and capsules coins; missions pay kudos.
    ObtainRules rules{.fresh = {GameDataId::kBanana, GameDataId::kCoin, GameDataId::kKudos,
                                std::string(EnumName(SceneId::Level_Jungle))}};
    // The four readers only append. Their order does not change what can be obtained, only which
    // way WhyMissing finds first.
    ReadMissions(rules);
    ReadShop(rules);
    ReadStatistics(rules);
    ReadTeleports(rules);
    for (int scene = 0; scene < static_cast<int>(SceneId::NumScenes); ++scene) {
        rules.wanted.emplace_back(EnumName(static_cast<SceneId>(scene)));
    }
    return rules;
}

// A ContentError is logged, not passed on, and ends the rest: if the rules cannot be read, the
// pets are not checked either.
void CheckObtainable() {
    try {
        for (const std::string& error : FindUnobtainable(ReadObtainRules())) Log::Error("{0}", error);
        for (const std::string& error : FindPetsOutOfReach(ReadMissionOffers())) Log::Error("missions: {0}", error);
    } catch (const ContentError& error) {
        Log::Error("{0}", error.what());
    }
}
