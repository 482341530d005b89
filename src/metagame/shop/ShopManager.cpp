/*
 * Keeps the catalogue's items joined to the player's saved records. Every item starts with a
 * record of its own, and loading then swaps in the saved one where there is one, so that item and
 * save share a single record from then on. Mission events unlock items through the same link, and
 * the queries only read the catalogue.
 */
#include "metagame/shop/ShopManager.h"

#include <algorithm>

#include "data/save/SaveDataSystem.h"
#include "foundation/ListExtensions.h"
#include "game/Game.h"
#include "metagame/missions/Mission.h"

REGISTER(ShopManager);

void ShopManager::Initialize() {
    Game::Register(this);
    Tavrin::EventSystem::Register(this);
    for (ShopItem& item : shopConfig->shopItems) {
        item.data = std::make_shared<ShopItemData>(ShopItemData{.isNew = item.isNewByDefault()});
    }
    Load();
}

void ShopManager::Load() {
    // An id the catalogue does not know is passed over, and an empty record leaves the item with
    // the one it already has.
    for (const auto& [shopItemId, record] : Game::save->data.shopItemData) {
        ShopItem* item = shopConfig->GetShopItemById(shopItemId);
        if (item && record) item->data = record;
    }
}

const Coupon* ShopManager::RandomCustomizableCoupon() const {
    std::vector<const Coupon*> candidates;
    for (const ShopItem& item : shopConfig->shopItems) {
        if (!item.isCustomizable() || !item.isRandomSelectable() || !item.isUnlocked() || item.isPurchased()) continue;
        // Only the first coupon with room left counts, so an item with three open coupons is no
        // likelier to be drawn than an item with one.
        const auto coupon = std::ranges::find(item.coupons, false, &Coupon::isMaxReached);
        if (coupon != item.coupons.end()) candidates.push_back(&*coupon);
    }
    return Tavrin::ListExtensions::GetRandom(candidates);
}

bool ShopManager::HasBoughtAllGlidegear() const {
    // A catalogue without glidegear counts as all bought, since no unpurchased piece is found.
    return !shopConfig->FindShopItem([](const ShopItem& item) { return item.isGlidegear() && !item.isPurchased(); });
}

bool ShopManager::HasPurchasedAnyItemOrUpgrade() const {
    return shopConfig->FindShopItem([](const ShopItem& item) {
        return (item.isItem() || item.isUpgrade()) && item.isPurchased() && !item.isDefaultGlidegear();
    });
}

void ShopManager::OnMissionCompleted(const MissionCompletedEvent& event) {
    for (ShopItem& item : shopConfig->shopItems) {
        // The loop runs on after a match, because one mission may unlock several items.
        if (item.unlockMissionId != event.mission->missionId) continue;
        *item.data = {.unlocked = true, .isNew = true};
        Game::save->data.shopItemData[item.shopItemId] = item.data;
        Game::save->SaveGameData();
    }
}

void ShopManager::OnPlayerRunComplete(const PlayerRunCompleteEvent&) {
    Game::save->SaveGameData();
}
