/*
 * Tells the three currencies from other ids and writes a price as the sprite first, then the
 * amount.
 */
#include "data/GameDataTransaction.h"

#include "data/GameDataId.h"
#include "engine/base/Format.h"

bool GameDataTransaction::isConsumable() const {
    return gameDataId == GameDataId::kBanana || gameDataId == GameDataId::kCoin || gameDataId == GameDataId::kHeart;
}

std::string GameDataTransaction::GetFormattedPrice() const {
    return isConsumable() ? Format("<sprite name={1}>{0}", amount, gameDataId) : "";
}
