#pragma once

#include <string_view>
#include <vector>

#include "engine/content/Content.h"
#include "metagame/shop/ShopItem.h"

/// One file of the catalogue, as docs/authoring/missions-and-shop.md describes it.
class ShopShelf : public Record {
public:
    Node defaults, coupons, items;
    AUTHORED(Record, defaults, coupons, items)
};

/// The shop's catalogue. Every look-up gives the first match, or null.
class ShopConfig : public Record {
public:
    ShopItem* GetShopItemById(std::string_view shopItemId);
    ShopItem* GetShopItemWithPayout(std::string_view gameDataId);
    ShopItem* FindShopItem(const ShopItem::Predicate& predicate);
    const Coupon* GetCoupon(std::string_view couponId) const;

    std::vector<ShopItem> shopItems;
    std::vector<Coupon> coupons;

private:
    void OnLoaded(const LoadContext&) override;

    std::vector<Asset<ShopShelf>> shelves;
    AUTHORED(Record, shelves)
};
