/*
 * Reads from the save how many of a coupon are held, and turns discounts into text.
 */
#include "metagame/shop/Coupon.h"

#include "data/save/SaveDataSystem.h"
#include "engine/ui/Localization.h"
#include "game/Game.h"

bool Coupon::canApply() const {
    return Game::save->HasDataById(couponId);
}

int Coupon::discountCount() const {
    return Clamp(Game::save->GetDataById(couponId), 0, maxStack);
}

std::string Coupon::GetFormattedDiscount(int count) const {
    // At 0.1 each with a maxStack of 3, a count of 5 is cut to 3 and gives "-30%".
    return FormatDiscount(discountAmount * static_cast<float>(Clamp(count, 0, maxStack)));
}

std::string Coupon::FormatDiscount(float discount) {
    return Approximately(discount, 1) ? Localization::Get("Shop/FREE") : Format("-{0}%", RoundToInt(discount * 100));
}
