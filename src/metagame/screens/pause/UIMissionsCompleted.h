#pragma once

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "metagame/shop/screens/UIShopItemCard.h"
#include "ui/framework/UIPanel.h"
#include "ui/framework/UIWidget.h"

class ShopItem;

/// The card of a shop item that the all-done page offers.
class UIMissionsCompletedShopItem : public UIWidget, UIShopItemCard {
public:
    /// Leaves the card as it was for no item.
    void Configure(const ShopItem* shopItem);

private:
    AUTHORED(UIWidget, icon, textShopItemName, textShopItemCategory, textLevel, textShopItemPriceIcon,
             textShopItemPrice, textShopItemPriceDiscount, couponLabel, textShopItemCoupon)
};

/// What stands in place of the mission rows once every mission is done: thanks, or a world still to unlock in the
/// shop, and a way to write to us.
class UIMissionsCompleted : public UIPanel {
public:
    void Show(bool instant = false) override;
    void OnInputAction(InputAction inputAction) override;

    const ShopItem* offeredItem() const { return currentShopItem; }
    bool isShopButtonShown() const;

private:
    Ref<UIMissionsCompletedShopItem> upsellShopItem;
    Ref<Object> imageZabu, buttonShop;
    Ref<Label> textDescription;
    std::string feedbackSubject = "Zorvi 2 Feedback";
    AUTHORED(UIPanel, upsellShopItem, imageZabu, buttonShop, textDescription, feedbackSubject)

    int showCount = 0;  ///< Showings that offered an item; the offers take turns.
    std::vector<ShopItem*> shopItems;
    ShopItem* currentShopItem = nullptr;
};
