/*
 * Offers a shop unlock that the player does not yet own, or a plain closing message when there is
 * none left to offer. Show rebuilds the list of offers from the save and the catalogue, picks one
 * and sets the text, card and picture to match. The shop action then opens the shop at the item
 * that Show remembered, so Show has to run first.
 */
#include "metagame/screens/pause/UIMissionsCompleted.h"

#include "data/GameDataId.h"
#include "data/save/SaveDataSystem.h"
#include "engine/ui/Localization.h"
#include "game/Game.h"
#include "metagame/missions/MissionsManager.h"
#include "metagame/screens/UIGameOver.h"
#include "metagame/shop/ShopConfig.h"
#include "metagame/shop/ShopItem.h"
#include "metagame/shop/ShopManager.h"
#include "metagame/shop/screens/UIShop.h"
#include "services/Analytics.h"
#include "services/SystemLinks.h"
#include "ui/framework/UI.h"

REGISTER(UIMissionsCompletedShopItem);
REGISTER(UIMissionsCompleted);

void UIMissionsCompletedShopItem::Configure(const ShopItem* shopItem) {
    if (!shopItem) return;
    ShowShopItem(*shopItem);
}

void UIMissionsCompleted::Show(bool instant) {
    UIPanel::Show(instant);
    shopItems.clear();
    if (ShopConfig* config = Game::shop ? Game::shop->shopConfig.get() : nullptr) {
        // An id that the save already has is passed over, and so is one that no catalogue item
        // pays out. Without a save nothing counts as owned.
        for (const char* id : {GameDataId::kUnlockLevelSnow, GameDataId::kUnlockTreasureMap}) {
            if (Game::save && Game::save->HasDataById(id)) continue;
            if (ShopItem* item = config->GetShopItemWithPayout(id)) shopItems.push_back(item);
        }
    }
    if (shopItems.empty()) {
        if (textDescription) textDescription->SetTerm("Menu/GAMEOVER_MISSIONS_COMPLETED_DESC");
        if (upsellShopItem) upsellShopItem->Hide(true);
        if (imageZabu) imageZabu->SetActive(true);
    } else {
        // With two offers, counts 0, 1 and 2 pick the first, the second and the first again. Once
        // one is bought the list has a single entry, and the remainder is 0 at every showing.
        currentShopItem = shopItems[size_t(showCount) % shopItems.size()];
        if (upsellShopItem) upsellShopItem->Configure(currentShopItem);
        ++showCount;
        if (textDescription) textDescription->SetTerm("Menu/GAMEOVER_MISSIONS_COMPLETED_UNLOCK_LEVELS");
        if (upsellShopItem) upsellShopItem->Show(true);
        if (imageZabu) imageZabu->SetActive(false);
    }
    // Comes after the list is rebuilt, because isShopButtonShown reads shopItems.
    if (buttonShop) buttonShop->SetActive(isShopButtonShown());
}

bool UIMissionsCompleted::isShopButtonShown() const {
    if (shopItems.empty()) return false;
    // Rewards still pending, or still floating on the game-over screen, keep the button hidden
    // even when there is an offer.
    if (Game::missions && !Game::missions->pendingRewards.empty()) return false;
    const UIGameOver* gameOver = UI::TryGetPanel<UIGameOver>();
    return !gameOver || !gameOver->hasFloatingRewards();
}

void UIMissionsCompleted::OnInputAction(InputAction inputAction) {
    switch (inputAction) {
        case InputAction::InGame_Shop:
            if (!currentShopItem) return;
            UI::PlayClickSoundEffect();
            Game::Restart(true);
            UI::menu->GoToShop(currentShopItem->shopItemId);
            Analytics::Send(Analytics::EventType::Visit_Shop_Upsell);
            return;
        case InputAction::InGame_Feedback:
            UI::PlayClickSoundEffect();
            SystemLinks::OpenFeedbackMail(feedbackSubject);
            return;
        default: return;
    }
}
