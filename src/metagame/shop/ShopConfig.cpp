/*
 * Searches the catalogue from front to back. The pointers it returns lead into the vectors
 * themselves, so they hold only as long as those are not resized or reloaded.
 */
#include "metagame/shop/ShopConfig.h"

#include <algorithm>

REGISTER(ShopShelf);
REGISTER(ShopConfig);

ShopItem* ShopConfig::GetShopItemById(std::string_view shopItemId) {
    // A blank id is logged as an error, while an unknown one quietly gives null.
    if (Trim(shopItemId).empty()) {
        Log::Error("unable to find shopitem with id ({0})", shopItemId);
        return nullptr;
    }
    return FindShopItem([&](const ShopItem& item) { return item.shopItemId == shopItemId; });
}

ShopItem* ShopConfig::GetShopItemWithPayout(std::string_view gameDataId) {
    return FindShopItem([&](const ShopItem& item) {
        // Matches a payout at any position, not only the first.
        return std::ranges::find(item.payouts, gameDataId, &ShopItem::Payout::gameDataId) != item.payouts.end();
    });
}

ShopItem* ShopConfig::FindShopItem(const ShopItem::Predicate& predicate) {
    const auto found = std::ranges::find_if(shopItems, predicate);
    return found == shopItems.end() ? nullptr : &*found;
}

const Coupon* ShopConfig::GetCoupon(std::string_view couponId) const {
    const auto found = std::ranges::find(coupons, couponId, &Coupon::couponId);
    return found == coupons.end() ? nullptr : &*found;
}
