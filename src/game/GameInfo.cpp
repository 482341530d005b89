/*
 * Keeps the tally of one run and turns it into lasting gains when the run ends. ResetToDefault
 * clears the tally, and RunStart clears it again, spends the power-ups that the player holds and
 * marks the run active. Event handlers then follow changes of world, pet rides and objective
 * progress. RunCompleted ends the run and banks bananas, champion score and distance in the save
 * data. What happened in each world is kept in an array indexed by scene id.
 */
#include "game/GameInfo.h"

#include "characters/hero/PlayerZabu.h"
#include "data/GameDataUtil.h"
#include "data/objectives/ObjectivesManager.h"
#include "data/perks/PerksManager.h"
#include "data/save/SaveDataSystem.h"
#include "data/stats/StatsManager.h"
#include "game/Game.h"
#include "game/GameConfig.h"
#include "game/ReviveManager.h"
#include "game/SceneManager.h"
#include "metagame/events/EventMissionsManager.h"
#include "metagame/missions/MissionsManager.h"
#include "services/AnalyticsEvents.h"
#include "ui/framework/UI.h"
#include "ui/hud/UIHud.h"

REGISTER(GameInfo);

namespace {

// Takes one of the item from the save data and returns true, or returns false and takes nothing
// when the player has none.
bool TrySpendPowerup(const char* gameDataId) {
    if (!Game::save->HasDataById(gameDataId)) return false;
    Game::save->AddTransaction(GameDataTransaction(gameDataId, -1));
    return true;
}

}  // namespace

void GameInfo::Initialize() {
    // This first reset raises its event before `Game::info` is set, so handlers cannot rely on
    // that pointer at this point.
    ResetToDefault();
    Game::Register(this);
    Game::info = this;
    Tavrin::EventSystem::Register(this);
}

void GameInfo::FixedUpdate() {
    powerupGoldenBanana.Refresh();
}

void GameInfo::ResetToDefault() {
    levelIntroType = LevelIntroType::GameIntro;
    levels.Reset();
    // The world in which the reset happens counts as the first visit, which GetLevelChangeTotal
    // takes off again.
    levels.SetVisitedLevel(Game::scene->currentSceneId);
    zabuLevel = TruncateToInt(GameDataUtil::GetZabuLevel());
    lifeReviveCount = petRideTimeIncreaseCount = 0;
    objectiveEventsThisRun.clear();

    distanceTraveledRealTotal = distanceTraveledRealCurrentLevel = 0;
    distanceTraveledRealTotalPerLevel = {};
    distancePrevReportedProgress = 0;
    // INT64_MAX is a record that no distance can exceed. RunStart replaces it with the player's
    // own.
    distanceRecordToBeat = kNoRecordToBeat;
    isNewDistanceRecord = false;
    speedFromDistance = 1;
    globalSpeedModifierOverride.reset();

    bananasCollected = bananaTotalStartRun = kudosCollected = 0;
    bananaMultiplierGlobal = bananaMultiplierPetRide = 1;
    bananaMultiplierTemporary.Reset();
    ZABULettersCollected = ZABULetter::None;

    dashMeter = 0;
    isDashMeterFilledAtleaseOnce = isDashUsedInCurrentLevel = false;
    pickupMagnetActive = false;
    usedUpgradePowerBarFreeHit = 0;
    SetupPowerupWaterBounce(0);
    powerupGoldenBanana.Reset();

    // Raised last, so handlers read values that are already cleared.
    GameInfoResetToDefaultEvent{}.CallEvent();
}

void GameInfo::RunStart(const PlayerStartRunEvent&) {
    // Must come first: the record, the banana count, the dash and the multipliers set below are
    // all fields that it clears.
    ResetToDefault();
    isRunStart = false;
    isRunActive = true;
    // Looked up anew for each run, as the player may own a better dash upgrade than at the last
    // one.
    Game::config->ResetToDefault();
    runDuration.Reset();
    distanceRecordToBeat = distanceTraveledRecord();
    bananaTotalStartRun = Game::stats->GetStatCount(StatId::BananasTotal);
    SpendStartingPowerups();

    auto* shield = Game::perks->TryGetPerk<ChargedPerk>(PerkId::FREE_HIT_KUDOS);
    // The shield starts fully charged only in champion mode, and only if the perk is set up for
    // it.
    if (shield && shield->chargeOnStartChampionRun && Game::isGameModeChampion()) {
        ChargeKudosShield(*shield, shield->maxCharges);
    }

    Analytics::Send(Analytics::EventType::RunStarted);
    Analytics::Send(Analytics::EventType::level_start);
    if (Game::stats->GetStatCount(StatId::EventMission_Paused_Mission) == 1) {
        Analytics::Send(Analytics::EventType::RunStartedAfterFirstEventPause);
    }
}

void GameInfo::SpendStartingPowerups() {
    // The perk is tried first, and if it works the `||` stops there, so the player keeps the
    // power-up. Adding 1 is a full meter, which runs from 0 to 1.
    if (Game::perks->TryUsePerk(PerkId::FULL_DASH_START_RUN) || TrySpendPowerup(GameDataId::kPowerupFullDash))
        AddDash(1);
    if (TrySpendPowerup(GameDataId::kPowerupDoubleBanana)) bananaMultiplierGlobal = 2;
    if (TrySpendPowerup(GameDataId::kPowerupWaterBounce)) {
        SetupPowerupWaterBounce(1);
        if (UI::hud) UI::hud->AddInGameLayoutStyle(HudLayoutFlag::PowerupWaterBounce);
    }
}

void GameInfo::RunCompleted() {
    isRunActive = false;
    Game::missions->Save();
    BankBananas();
    Game::objectives->Progress(ObjectiveEvent::Run_Complete);
    if (Game::isGameModeChampion()) BankChampionScore();
    // An event mission's run still banks its bananas and any champion score, but leaves the
    // distance record as it was.
    if (!Game::eventMissions->isEventMissionActive()) {
        BankDistance();
        PlayerRunCompleteEvent{}.CallEvent();
    }
    Analytics::Report<Analytics::RunCompletedEvent>(bananasCollected, static_cast<float>(runDuration));
    Analytics::Report<Analytics::RunActionsEvent>();
    Analytics::Send(Analytics::EventType::level_completed);
    if (!Game::eventMissions->isEventMissionActive()) ReportReachedDistances();
}

void GameInfo::ReportReachedDistances() const {
    // Brackets of displayed metres, highest first; each world in the order of the analytics names.
    static constexpr std::array<int64_t, 6> kBrackets = {3000, 1500, 800, 500, 300, 100};
    static constexpr std::array<std::pair<SceneId, std::string_view>, 6> kWorlds = {
        {{SceneId::Level_Jungle, "Jungle"},
         {SceneId::Level_Beach, "Beach"},
         {SceneId::Level_Underground, "Cave"},
         {SceneId::Level_Treetops, "Treetops"},
         {SceneId::Level_Underwater, "Underwater"},
         {SceneId::Level_Snow, "NorthPole"}}};
    // Sends one event at most, for the highest bracket reached: 1700 metres in all send
    // Reach_1500m, and 640 on the Beach send Reach_500m_Beach. Below 100 nothing is sent.
    const auto send = [](int64_t distance, std::string_view suffix) {
        for (const int64_t bracket : kBrackets) {
            if (distance < bracket) continue;
            // A name that is no EventType is passed over in silence, and no lower bracket is tried
            // in its place.
            if (const auto type = ParseEnum<Analytics::EventType>(Format("Reach_{0}m{1}", bracket, suffix))) {
                Analytics::Send(*type);
            }
            return;
        }
    };
    send(distanceTraveledTotal(), "");
    for (const auto& [world, name] : kWorlds) send(GetTotalDistanceForLevel(world), Format("_{0}", name));
}

void GameInfo::BankBananas() {
    // A run without bananas makes no transaction and no report.
    if (bananasCollected <= 0) return;
    Game::save->AddTransaction(GameDataTransaction(GameDataId::kBanana, bananasCollected));
    Analytics::Report<Analytics::CCR_EarnVirtualCurrencyEvent>("Banana", bananasCollected, "CompletedRun",
                                                               Analytics::Source::Free);
}

void GameInfo::BankChampionScore() {
    Game::objectives->Progress(ObjectiveEvent::ChampionMode_Run_Complete);
    // Equalling the record is not beating it, so the save data is written only for a higher score.
    if (championScore() <= Game::save->data.championScoreRecord) return;
    Game::save->data.championScoreRecord = championScore();
    Game::save->SaveGameData();
}

void GameInfo::BankDistance() {
    constexpr int kKingOfJungleDistance = 2000, kKingOfJungleWorlds = 3;
    // Needs both the distance and three different worlds; going back to a world does not count
    // twice.
    if (distanceTraveledTotal() >= kKingOfJungleDistance && levels.GetVisitedLevelCount() >= kKingOfJungleWorlds) {
        Game::objectives->Progress(ObjectiveEvent::Run_Complete_KingOfJungle1);
    }
    // The record is kept in world units, unlike the displayed metres above. At the default 0.5
    // metres per unit, 2000 metres are 4000 units.
    if (distanceTraveledRealTotal <= Game::save->data.longestDistanceTraveledReal) return;
    Game::save->data.longestDistanceTraveledReal = distanceTraveledRealTotal;
    Game::save->SaveGameData();
}

bool GameInfo::canRevive() {
    // The first revive of a run never touches the perk, because the `||` stops at a count of zero.
    // ConsumeRevive raises that count.
    return lifeReviveCount == 0 || Game::perks->TryUsePerk(PerkId::EXTRA_REVIVE);
}

bool GameInfo::canPayForRevive() const {
    return Game::save->GetDataById(GameDataId::kHeart) >= lifeReviveCost;
}

void GameInfo::ConsumeRevive(bool free) {
    // The balance is not checked here; canPayForRevive is the test to make beforehand.
    if (!free) Game::save->AddTransaction(GameDataTransaction(GameDataId::kHeart, -lifeReviveCost));
    Game::objectives->Progress(ObjectiveEvent::UseRevive);
    // Counted before the revive manager is told, so it already sees the new number.
    ++lifeReviveCount;
    Game::revive->ReviveConsumed();
    // Without a hero in the world, the report carries the origin as its position.
    const Vec3 position = Game::player ? Game::player->position() : Vec3(0);
    Analytics::Report<Analytics::ReviveUsedEvent>(1, std::string(EnumName(Game::scene->currentSceneId)), position,
                                                  CollisionFlag::None);
}

// Only the values of the current world start again; the run's totals carry on.
void GameInfo::OnLevelChange(const SceneActivatedEvent&) {
    distanceTraveledRealCurrentLevel = 0;
    isDashUsedInCurrentLevel = false;
}

void GameInfo::OnSceneLoadCompleted(const SceneLoadCompletedEvent&) {
    // Boot and restart load worlds while no run is active, so those loads give no dash and use up
    // no perk.
    if (!isRunActive) return;
    // The owned upgrade is checked first, so the perk is used only by players without it.
    if (Game::save->HasDataById("Upgrade_Dash_3") || Game::perks->TryUsePerk(PerkId::FULL_DASH_CHANGE_LEVEL))
        AddDash(1);
}

void GameInfo::OnPlayerAction(const PlayerZabuActionEvent& event) {
    // ResetToDefault leaves the ride's banana count standing, so it is here that each ride starts
    // from zero.
    if (event.action == PlayerZabuAction::Mount) petRideTimeIncreaseCount = bananasCollectedDuringPetRide = 0;
}

// Keeps one entry for each kind of event and adds to it: reports of 3 and then 2 leave a single
// entry of 5.
void GameInfo::OnObjectiveProgress(const ObjectiveProgressEvent& event) {
    const auto tally = std::ranges::find(objectiveEventsThisRun, event.objectiveEvent, &Tally::objectiveEvent);
    if (tally == objectiveEventsThisRun.end()) {
        objectiveEventsThisRun.push_back({event.objectiveEvent, event.amount});
    } else {
        tally->amount += event.amount;
    }
}

int GameInfo::GetObjectiveEventsThisRun(ObjectiveEvent objectiveEvent) const {
    const auto tally = std::ranges::find(objectiveEventsThisRun, objectiveEvent, &Tally::objectiveEvent);
    // An event that was not reported since the last reset has no entry and reads as 0.
    return tally == objectiveEventsThisRun.end() ? 0 : tally->amount;
}

void GameInfo::LevelInfo::SetVisitedLevel(SceneId sceneId) {
    // The id serves directly as the array index, so IsWorld must accept only ids from 0 to
    // kWorldCount - 1. The other methods here rely on the same check.
    if (IsWorld(sceneId)) ++infos[static_cast<int>(sceneId)].visited;
}

int GameInfo::LevelInfo::GetVisitedLevelCount() const {
    // Counts worlds, not visits: two visits to the Jungle and one to the Beach make 2.
    return std::ranges::count_if(infos, [](const Info& info) { return info.visited > 0; });
}

// Counts visits, returns included, less the one for the starting world: Jungle, Beach and Jungle
// again are 3 visits and 2 changes. It relies on ResetToDefault having recorded that first visit.
int GameInfo::LevelInfo::GetLevelChangeTotal() const {
    int visits = 0;
    for (const Info& info : infos) visits += info.visited;
    return visits - 1;
}

bool GameInfo::LevelInfo::HasCollectedZabuLetter(SceneId sceneId) const {
    return IsWorld(sceneId) && infos[static_cast<int>(sceneId)].collectedZABULetter;
}

void GameInfo::LevelInfo::SetCollectedZABULetter(SceneId sceneId, bool collected) {
    if (IsWorld(sceneId)) infos[static_cast<int>(sceneId)].collectedZABULetter = collected;
}

int GameInfo::LevelInfo::GetUsedPowerBarLvl2(SceneId sceneId) const {
    return IsWorld(sceneId) ? infos[static_cast<int>(sceneId)].usedPowerBarLvl2 : 0;
}

void GameInfo::LevelInfo::SetUsedPowerBarLvl2(SceneId sceneId) {
    // A count rather than a flag, so each further use in the same world adds one until the next
    // reset.
    if (IsWorld(sceneId)) ++infos[static_cast<int>(sceneId)].usedPowerBarLvl2;
}
