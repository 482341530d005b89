#pragma once

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

class ShopItem;

/// The parts of a card that offers a shop item outside the shop: its picture, name, kind, level, price and coupon.
/// A screen that shows such a card takes these as authored parts of its own.
class UIShopItemCard {
protected:
    /// Parts that are missing are passed over.
    void ShowShopItem(const ShopItem& item) const;

    Ref<Image> icon, textShopItemPriceIcon;
    Ref<Label> textShopItemName, textShopItemCategory, textLevel, textShopItemPrice, textShopItemPriceDiscount,
        textShopItemCoupon;
    Ref<Object> couponLabel;
};
