/*
 * Builds the table of lifetime statistics and answers questions about them by StatId. Counted ones
 * are copies of objective templates that are fed from ObjectiveProgressEvent; derived ones hold
 * functions that look at the save, the shop or the events when asked. Both kinds live in one map,
 * while a second list points at the counted ones, which alone are loaded, saved and progressed.
 * Initialize fills both before it reads the save and registers for events. Progress then stays in
 * memory until Save writes it, as at the end of a run.
 */
#include "data/stats/StatsManager.h"

#include <algorithm>

#include "data/GameDataUtil.h"
#include "data/save/SaveDataSystem.h"
#include "game/Game.h"
#include "metagame/missions/MissionConfig.h"
#include "metagame/shop/ShopManager.h"

REGISTER(StatsManager);

namespace {

// The objective ids cannot be derived from the enum names: Mount_Pet_Toucan uses
// "stat_Ride_Toucan". The order here becomes the order of the save, but loading searches by name
// and number and does not depend on it.
constexpr StatsManager::Counted kCountedStats[] = {
    {StatId::Mission_Completed, "stat_Mission_Completed"},
    {StatId::Mission_Completed_Treetops, "stat_Mission_Completed_Treetops"},
    {StatId::Mount_Pet_Toucan, "stat_Ride_Toucan"},
    {StatId::Mount_Pet_Boar, "stat_Ride_Boar"},
    {StatId::Mount_Pet_Turtle, "stat_Ride_Turtle"},
    {StatId::Mount_Pet_Snake, "stat_Ride_Snake"},
    {StatId::Mount_Pet_Penguin, "stat_Ride_Penguin"},
    {StatId::Mount_Pet_Kangaroo, "stat_Ride_Kangaroo"},
    {StatId::Perfect_Vine_Swing, "stat_Perfect_Vine_Swing"},
    {StatId::Dash_Performed, "stat_Dash_Performed"},
    {StatId::Teleport_Used, "stat_Teleport_Used"},
    {StatId::Teleport_Used_Airplane, "stat_Teleport_Used_Airplane"},
    {StatId::Teleport_Used_Cannon, "stat_Teleport_Used_Cannon"},
    {StatId::Teleport_Used_Digger, "stat_Teleport_Used_Digger"},
    {StatId::Teleport_Used_Rocket, "stat_Teleport_Used_Rocket"},
    {StatId::Teleport_Used_Submarine, "stat_Teleport_Used_Submarine"},
    {StatId::Teleport_Used_Submarine_Jungle, "stat_Teleport_Used_Submarine_Jungle"},
    {StatId::Teleport_Used_Submarine_Underwater, "stat_Teleport_Used_Submarine_Underwater"},
    {StatId::Teleport_Used_WarpGate, "stat_Teleport_Used_WarpGate"},
    {StatId::Teleport_Used_LavaBoat, "stat_Teleport_Used_LavaBoat"},
    {StatId::Hit_Slowdown, "stat_Hit_Slowdown"},
    {StatId::Run_Completed, "stat_Run_Completed"},
    {StatId::Capsule_Opened, "stat_Capsule_Opened"},
    {StatId::Capsule_Opened_Bronze, "stat_Capsule_Opened_Bronze"},
    {StatId::Capsule_Opened_Silver, "stat_Capsule_Opened_Silver"},
    {StatId::Capsule_Opened_Gold, "stat_Capsule_Opened_Gold"},
    {StatId::Purchased_Any, "stat_Purchase_Any"},
    {StatId::Purchased_Customizable, "stat_Customizable_Purchased"},
    {StatId::Revived, "stat_Revived"},
    {StatId::RevivedWithAdvert, "stat_RevivedWithAdvert"},
    {StatId::RevivedWithAdvert_NormalMission, "stat_RevivedWithAdvert_NormalMission"},
    {StatId::RevivedWithAdvert_EventMission, "stat_RevivedWithAdvert_EventMission"},
    {StatId::RideAllPets, "stat_Ride_All_Pets"},
    {StatId::VisitAllLevels, "stat_Visit_All_Levels"},
    {StatId::VisitShop, "stat_Visit_Shop"},
    {StatId::BananasPickedup, "stat_Bananas_Pickedup"},
    {StatId::BananasReceived, "stat_Bananas_Received"},
    {StatId::BananasTotal, "stat_Bananas_Total"},
    {StatId::HeartsReceived, "stat_Hearts_Received"},
    {StatId::CoinsReceived, "stat_Coins_Received"},
    {StatId::GoldenBananasPickedup, "stat_GoldenBananas_Pickedup"},
    {StatId::BananasPickedupHalloween, "stat_Bananas_Pickedup_Halloween"},
    {StatId::BananasPickedupChristmas, "stat_Bananas_Pickedup_Christmas"},
    {StatId::Unlock_Totem_2, "stat_Unlock_Totem_2"},
    {StatId::Unlock_Warpgate_1, "stat_Unlock_Warpgate_1"},
    {StatId::EventMission_Paused_Mission, "stat_EventMission_Paused_Mission"},
    {StatId::EventMission_Skipped_Mission, "stat_EventMission_Skipped_Mission"},
    {StatId::EventMission_Completed_Mission, "stat_EventMission_Completed_Mission"},
    {StatId::EventMission_Resumed_Mission, "stat_EventMission_Resumed_Mission"},
    {StatId::EventMission_Completed_Event, "stat_EventMission_Completed_Event"},
    {StatId::EventMission_Finished_Event, "stat_EventMission_Finished_Event"},
    {StatId::ChampionMode_Run_Completed, "stat_ChampionMode_Run_Completed"},
};

using StatAndId = std::pair<StatId, const char*>;

// These have a count but no condition, so GetStatCount gives the amount in the save and
// IsStatCompleted is false however large it grows.
constexpr StatAndId kStatsOfAmountHeld[] = {
    {StatId::NorthPoleTickets, GameDataId::kNorthPoleTicket},
    {StatId::ScepterOfKingParts, GameDataId::kScepterOfKingPart},
};

constexpr StatAndId kStatsMetByOwning[] = {
    {StatId::Unlock_Dash_4, GameDataId::kCrown1},
    {StatId::Unlock_GoldenBanana_1, "Upgrade_Totem_1"},
    {StatId::Unlock_Pet_Toucan, "Unlock_Pet_Toucan"},
    {StatId::Unlock_Pet_Boar, "Unlock_Pet_Boar"},
    {StatId::Unlock_Pet_Turtle, "Unlock_Pet_Turtle"},
    {StatId::Unlock_Pet_Snake, "Unlock_Pet_Snake"},
    {StatId::Unlock_Pet_Penguin, "Unlock_Pet_Penguin"},
    {StatId::Unlock_Pet_Kangaroo, "Unlock_Pet_Kangaroo"},
    {StatId::Unlock_Level_Snow, GameDataId::kUnlockLevelSnow},
    {StatId::Unlock_KotJMissions, GameDataId::kCrown2},
    {StatId::Unlock_TreasureMapMissions, GameDataId::kUnlockTreasureMap},
};

constexpr StatAndId kStatsMetByStartingEvent[] = {
    {StatId::Unlock_HatPin_RetroDJ, "EVENT-W1"},     {StatId::Unlock_HatPin_CoolZabu, "EVENT-W2"},
    {StatId::Unlock_Headgear_Detective, "EVENT-W3"}, {StatId::Unlock_HatPin_Crabby, "EVENT-W4"},
    {StatId::Unlock_Costume_Christmas, "EVENT-W5"},  {StatId::Unlock_Costume_Australia, "EVENT-W6"},
    {StatId::Unlock_HatPin_Kudos, "EVENT-W7"},
};

/// By name first, so that a save outlives a renumbering; then by number, so that it outlives a renaming.
const StatData* FindSavedStat(StatId statId) {
    // A row saved as "Run_Completed" with an old number is found by its name; only when no row has
    // the name does the number decide. The pointer leads into the save's own vector, so it must
    // not be kept past a change to that vector, such as the clear in Save.
    const std::vector<StatData>& saved = Game::save->data.statsData;
    auto found = std::ranges::find(saved, EnumName(statId), &StatData::statIdName);
    if (found == saved.end()) found = std::ranges::find(saved, statId, &StatData::statId);
    return found == saved.end() ? nullptr : &*found;
}

}  // namespace

std::span<const StatsManager::Counted> StatsManager::countedStats() {
    return kCountedStats;
}

void StatsManager::Initialize() {
    for (const Counted& stat : kCountedStats) AddStatObjective(stat.statId, stat.objectiveId);
    AddDerivedStats();
    // Load goes through the statistics added above, so it must follow them. Registering comes
    // last, so that no event is counted before the saved progress is in place.
    Load();
    Game::Register(this);
    Tavrin::EventSystem::Register(this);
}

// Unlock_Glide_3 and Unlock_Level_Australia also get two empty fields, since their conditions are
// code and no row names an id or event for them.
StatsManager::MetBy StatsManager::WhatMeets(StatId statId) {
    for (const StatAndId& row : kStatsMetByOwning) {
        if (row.first == statId) return {.owning = row.second};
    }
    for (const StatAndId& row : kStatsMetByStartingEvent) {
        if (row.first == statId) return {.startingEvent = row.second};
    }
    return {};
}

void StatsManager::AddDerivedStats() {
    for (const StatAndId& row : kStatsOfAmountHeld) {
        // The lambdas capture the id and not an amount, so a query reads the save as it then is
        // and nothing here has to be refreshed or stored.
        AddStatCondition(row.first, nullptr, [id = row.second] { return Game::save->GetDataById(id); });
    }
    for (const StatAndId& row : kStatsMetByOwning) {
        AddStatCondition(row.first, [id = row.second] { return Game::save->HasDataById(id); });
    }
    for (const StatAndId& row : kStatsMetByStartingEvent) {
        AddStatCondition(row.first, [id = row.second] { return GameDataUtil::isEventStarted(id); });
    }
    AddStatCondition(StatId::Unlock_Glide_3, [] { return Game::shop->HasBoughtAllGlidegear(); });
    AddStatCondition(StatId::Unlock_Level_Australia, GameDataUtil::isLevelAustraliaUnlocked);
}

void StatsManager::AddStatObjective(StatId statId, std::string_view objectiveId) {
    const Objective* objective = missionConfig->GetObjectiveById(objectiveId);
    // Without a template the statistic is left out of both containers, and queries for it give 0
    // and false.
    if (!objective) return;
    auto stat = std::make_unique<StatObjective>(statId, objective->Copy(*missionConfig));
    // The bare pointer is taken before the move, and stays good because moving a unique_ptr leaves
    // its object where it is. Add each id only once: a second add would replace the map's entry
    // and destroy the object that this list still points at.
    _objectiveStats.push_back(stat.get());
    _allStats[statId] = std::move(stat);
}

void StatsManager::AddStatCondition(StatId statId, std::function<bool()> completedFunc,
                                    std::function<int()> countFunc) {
    // Not entered in _objectiveStats, which keeps it out of Load, Save and OnObjectiveProgress.
    _allStats[statId] = std::make_unique<StatCondition>(std::move(completedFunc), std::move(countFunc));
}

const IStat* StatsManager::TryGetStatInfo(StatId statId) const {
    const auto found = _allStats.find(statId);
    return found == _allStats.end() ? nullptr : found->second.get();
}

int StatsManager::GetStatCount(StatId statId) const {
    const IStat* stat = TryGetStatInfo(statId);
    return stat ? stat->count() : 0;
}

bool StatsManager::IsStatCompleted(StatId statId) const {
    const IStat* stat = TryGetStatInfo(statId);
    return stat && stat->completed();
}

// Runs at start and again on SaveDataChangedEvent, so that the objectives follow save data that
// changes while the game runs.
void StatsManager::Load() {
    for (StatObjective* stat : _objectiveStats) {
        if (const StatData* saved = FindSavedStat(stat->statId)) stat->objective->UnpackData(saved->progress);
    }
}

void StatsManager::Save() {
    std::vector<StatData>& saved = Game::save->data.statsData;
    saved.clear();
    for (const StatObjective* stat : _objectiveStats) {
        // Both name and number are written because FindSavedStat falls back from the one to the
        // other.
        saved.push_back({stat->statId, std::string(EnumName(stat->statId))});
        stat->objective->PackData(saved.back().progress);
    }
    Game::save->SaveGameData();
}

void StatsManager::OnObjectiveProgress(const ObjectiveProgressEvent& event) {
    // Each objective is handed each event, and it is left to ProgressObjective what the amount
    // means for it.
    for (StatObjective* stat : _objectiveStats) stat->objective->ProgressObjective(event.objectiveEvent, event.amount);
}
