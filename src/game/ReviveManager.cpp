#include "game/ReviveManager.h"

#include "game/Game.h"

REGISTER(ReviveManager);

void ReviveManager::Initialize() {
    Game::Register(this);
}

void ReviveManager::StopReviveSequence() {
    _isReviving = false;
    _progressType = ProgressType::None;
}
