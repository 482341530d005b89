/*
 * Marks reward entities in the segments laid during champion mode, counts kudos when a marked
 * hazard is destroyed, and turns the run's count into a reward. Placement events drive the
 * marking, so nothing is marked until Start has registered the handlers. The count itself is kept
 * in Game::info, which OnDestroyedHazard adds to and TryGetReward reads; this manager holds no
 * tally of its own.
 */
#include "metagame/missions/ChampionMissionsManager.h"

#include "characters/PlayableCharacter.h"
#include "characters/entities/LevelEntityKudosReward.h"
#include "characters/hero/PlayerZabu.h"
#include "data/perks/PerksManager.h"
#include "data/save/SaveDataSystem.h"
#include "game/Game.h"
#include "game/GameInfo.h"
#include "game/audio/AudioHelper.h"
#include "level/generation/LevelSegment.h"
#include "level/generation/LevelSegmentController.h"
#include "metagame/missions/MissionsManager.h"
#include "ui/framework/UI.h"
#include "ui/hud/UIPickupOverlay.h"

REGISTER(ChampionMissionsManager);

namespace {

constexpr const char* kMissionThatOpensChampionMode = "M-00014";

}  // namespace

void ChampionMissionsManager::Initialize() {
    Game::Register(this);
    Game::championMissions = this;
}

void ChampionMissionsManager::Start() {
    Tavrin::EventSystem::Register(this);
}

// Any one of three is enough: a champion run is under way, the key is in the save, or the mission
// was finished or skipped.
bool ChampionMissionsManager::isChampionModeUnlocked() const {
    return Game::isGameModeChampion() || Game::save->HasDataById(GameDataId::kChampionKey) ||
           Game::missions->IsMissionFinishedOrSkipped(kMissionThatOpensChampionMode);
}

void ChampionMissionsManager::OnLevelPlacedSegment(const LevelPlacedSegmentEvent& event) {
    const LevelSegment* segment = event.levelSegment;
    if (!Game::isGameModeChampion() || !segment || segment->conditions.padding()) return;
    // A segment laid during such a dash stays unmarked, since this handler does not come back to
    // it.
    if (Game::player && Game::player->isExtededDashing()) return;
    if (!segment->TryGetKudosRewardEntities(entities)) return;

    LevelEntityKudosReward* marked = Tavrin::ListExtensions::GetRandom(entities);
    Mark(*segment, *marked);
    // The outback's rides are long: they hide a second one.
    const bool isOutbackRide = segment->conditions.petRide() && segment->controller &&
                               segment->controller->world() == SceneId::Level_Australia;
    if (isOutbackRide) Mark(*segment, *Tavrin::ListExtensions::GetRandom(entities, marked));
}

void ChampionMissionsManager::Mark(const LevelSegment& segment, LevelEntityKudosReward& entity) {
    entity.SetRewardActive(true);
    Log::Info("{0} - {1}", segment.name(), entity.name());
}

void ChampionMissionsManager::OnDestroyedHazard(PlayableCharacter* player) {
    // The perk is asked for at each hazard, so one run can mix single and double kudos.
    const int kudos = Game::perks->TryUsePerk(PerkId::DOUBLE_KUDOS) ? 2 : 1;
    Game::info->AddKudosStarsCollected(kudos);
    // The kudos are already counted here; without an overlay or a character only the display is
    // left out.
    if (UI::pickupOverlay_kudos && player) UI::pickupOverlay_kudos->AddPickup(player->positionCenter(), kudos);
    Game::audio->Play_2D("Kudos_Destroy_Obstacle");
}

std::shared_ptr<MissionReward> ChampionMissionsManager::TryGetReward() const {
    if (Game::info->kudosCollected <= 0) return nullptr;
    // The id and amount are filled in directly, so the reward can be paid without
    // TryDetermineReward, which would read predeterminedReward instead. With 7 kudos collected,
    // the amount is 7.
    auto reward = std::make_shared<MissionReward>();
    reward->type = MissionReward::Type::Fixed;
    reward->gameDataId = GameDataId::kKudos;
    reward->amount = Game::info->kudosCollected;
    reward->icon = MissionReward::GetSprite(GameDataId::kKudos);
    return reward;
}
