#include "dev/check/ObtainCheck.h"

#include <algorithm>
#include <set>

#include "data/GameDataId.h"
#include "data/stats/StatsManager.h"
#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "foundation/GameEnums.h"
#include "metagame/shop/ShopConfig.h"

namespace {

using Held = std::set<std::string, std::less<>>;

/// A statistic is held apart from the id that meets it, which often has the same name.
std::string Statistic(StatId statId) {
    return Format("statistic {0}", EnumName(statId));
}

bool HoldsAll(const Held& held, const std::vector<std::string>& ids) {
    return std::ranges::all_of(ids, [&](const std::string& id) { return held.contains(id); });
}

Held Obtainable(const ObtainRules& rules) {
    Held held(rules.fresh.begin(), rules.fresh.end());
    for (bool grew = true; grew;) {
        grew = false;
        for (const ObtainRules::Way& way : rules.ways) {
            if (!HoldsAll(held, way.needs)) continue;
            for (const std::string& id : way.gives) grew |= held.insert(id).second;
        }
    }
    return held;
}

/// Follows the first missing need of the first way to each missing id, until it comes to one that nothing gives.
std::string WhyMissing(const ObtainRules& rules, const Held& held, const std::string& wanted) {
    std::string why;
    Held followed;
    for (std::string id = wanted; followed.insert(id).second;) {
        const auto gives = [&](const ObtainRules::Way& way) {
            return std::ranges::find(way.gives, id) != way.gives.end();
        };
        const auto way = std::ranges::find_if(rules.ways, gives);
        if (way == rules.ways.end()) return why + Format("{0}nothing gives {1}", why.empty() ? "" : "; ", id);
        const auto missing =
            std::ranges::find_if(way->needs, [&](const std::string& need) { return !held.contains(need); });
        why += Format("{0}{1} needs {2}", why.empty() ? "" : "; ", way->what, *missing);
        id = *missing;
    }
    return why + ", which goes round in a circle";
}

void AddPays(const Node& reward, std::vector<std::string>& gives) {
    if (!reward.isMap()) return;
    const Node& pay = reward["pay"];
    if (pay.isScalar()) gives.push_back(pay.text());
    for (const Node::Entry& amount : pay.isMap() ? pay.entries() : std::span<const Node::Entry>{}) {
        gives.push_back(amount.key.text());
    }
}

void ReadMissions(ObtainRules& rules) {
    for (const std::string& address : Content::List("missions/")) {
        const Node& set = Content::Document(address)["MissionSet"];
        for (const auto& [id, mission] : set["missions"].entries()) {
            ObtainRules::Way way{.what = "the mission " + id.text(), .gives = {id.text()}};
            if (const Node& level = mission["level"]) way.needs.push_back(level.text());
            AddPays(mission["reward"], way.gives);
            rules.ways.push_back(std::move(way));
        }
        for (const auto& [id, event] : set["events"].entries()) {
            ObtainRules::Way way{.what = "the event " + id.text(), .gives = {id.text()}};
            if (const Node& trophy = event["trophy"]) way.gives.push_back(trophy.text());
            for (const Node& day : event["days"].items()) AddPays(day["reward"], way.gives);
            rules.ways.push_back(std::move(way));
        }
    }
}

void ReadShop(ObtainRules& rules) {
    const Asset<ShopConfig> shop = Content::Load<ShopConfig>("shop/config");
    std::vector<std::string> gliders;
    std::string previousLevel;  // A group's levels follow one another in the catalogue.
    for (const ShopItem& item : shop->shopItems) {
        if (item.isDebug() || HasAll(item.flags, ShopItem::Flag::Removed) || item.payouts.empty()) continue;
        ObtainRules::Way way{.what = "the shop's " + item.shopItemId, .needs = {GameDataId::kShopKey}};
        for (const ShopItem::Payment& payment : item.payments) way.needs.push_back(payment.gameDataId);
        if (item.groupIndex > 0) way.needs.push_back(previousLevel);
        previousLevel = item.gameDataId();
        if (item.unlockStatId != StatId::None) way.needs.push_back(Statistic(item.unlockStatId));
        if (!item.unlockMissionId.empty()) way.needs.push_back(item.unlockMissionId);
        if (item.unlockZabuLevel > 0) way.needs.emplace_back(GameDataId::kKudos);
        for (const ShopItem::Payout& payout : item.payouts) way.gives.push_back(payout.gameDataId);
        rules.ways.push_back(std::move(way));

        const std::string id(item.gameDataId());
        if (item.isGlidegear()) gliders.push_back(id);
        const bool isPet =
            item.isUpgrade() && item.groupIndex == 0 && EnumName(item.unlockStatId).starts_with("Unlock_Pet_");
        if ((item.isCustomizable() && !item.isHidden()) || isPet) rules.wanted.push_back(id);
    }
    rules.ways.push_back(
        {.what = "the statistic Unlock_Glide_3", .needs = gliders, .gives = {Statistic(StatId::Unlock_Glide_3)}});
}

void ReadStatistics(ObtainRules& rules) {
    for (const StatsManager::Counted& counted : StatsManager::countedStats()) {
        // Counted from what the runs report, which the objective check proves.
        rules.ways.push_back({.what = "the " + Statistic(counted.statId), .gives = {Statistic(counted.statId)}});
    }
    for (int value = 0; value < 1000; ++value) {
        const auto statId = static_cast<StatId>(value);
        const StatsManager::MetBy met = StatsManager::WhatMeets(statId);
        const std::string_view needs = met.owning.empty() ? met.startingEvent : met.owning;
        if (needs.empty()) continue;
        rules.ways.push_back(
            {.what = "the " + Statistic(statId), .needs = {std::string(needs)}, .gives = {Statistic(statId)}});
    }
    const auto& pieces = GameDataId::SPECIAL_TREASUREMAP_REWARDS;
    rules.ways.push_back({.what = "the " + Statistic(StatId::Unlock_Level_Australia),
                          .needs = {pieces.begin(), pieces.end()},
                          .gives = {Statistic(StatId::Unlock_Level_Australia)}});
}

/// The worlds' folders are named after their scenes.
std::string SceneOfFolder(std::string folder) {
    folder[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(folder[0])));
    return "Level_" + folder;
}

void ReadTeleports(ObtainRules& rules) {
    for (const std::string& address : Content::List("worlds/")) {
        const std::size_t segments = address.find("/segments/teleport-");
        if (segments == std::string::npos) continue;
        const Node& target = Content::Document(address)["target"];
        if (!target.isScalar()) continue;
        const std::string from = SceneOfFolder(address.substr(7, segments - 7)), to = target.text();
        ObtainRules::Way way{.what = Format("the teleport from {0} to {1}", from, to), .needs = {from}, .gives = {to}};
        // The airplane flies north only once the Snow is bought, and the boat sails only once the map is whole.
        if (to == EnumName(SceneId::Level_Snow)) way.needs.emplace_back(GameDataId::kUnlockLevelSnow);
        if (to == EnumName(SceneId::Level_Australia)) way.needs.push_back(Statistic(StatId::Unlock_Level_Australia));
        rules.ways.push_back(std::move(way));
    }
}

}  // namespace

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
    ReadMissions(rules);
    ReadShop(rules);
    ReadStatistics(rules);
    ReadTeleports(rules);
    for (int scene = 0; scene < static_cast<int>(SceneId::NumScenes); ++scene) {
        rules.wanted.emplace_back(EnumName(static_cast<SceneId>(scene)));
    }
    return rules;
}

void CheckObtainable() {
    try {
        for (const std::string& error : FindUnobtainable(ReadObtainRules())) Log::Error("{0}", error);
    } catch (const ContentError& error) {
        Log::Error("{0}", error.what());
    }
}
