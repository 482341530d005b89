#include "metagame/missions/ChampionMissionsManager.h"

#include "characters/PlayableCharacter.h"
#include "data/perks/PerksManager.h"
#include "data/save/SaveDataSystem.h"
#include "game/Game.h"
#include "game/GameInfo.h"
#include "game/audio/AudioHelper.h"
#include "metagame/missions/MissionsManager.h"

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

bool ChampionMissionsManager::isChampionModeUnlocked() const {
    return Game::isGameModeChampion() || Game::save->HasDataById(GameDataId::kChampionKey) ||
           Game::missions->IsMissionFinishedOrSkipped(kMissionThatOpensChampionMode);
}

void ChampionMissionsManager::OnLevelPlacedSegment(const LevelPlacedSegmentEvent&) {}

void ChampionMissionsManager::OnDestroyedHazard(PlayableCharacter*) {
    const int kudos = Game::perks->TryUsePerk(PerkId::DOUBLE_KUDOS) ? 2 : 1;
    Game::info->AddKudosStarsCollected(kudos);
    Game::audio->Play_2D("Kudos_Destroy_Obstacle");
}

std::shared_ptr<MissionReward> ChampionMissionsManager::TryGetReward() const {
    if (Game::info->kudosCollected <= 0) return nullptr;
    auto reward = std::make_shared<MissionReward>();
    reward->type = MissionReward::Type::Fixed;
    reward->gameDataId = GameDataId::kKudos;
    reward->amount = Game::info->kudosCollected;
    reward->icon = MissionReward::GetSprite(GameDataId::kKudos);
    return reward;
}
