#pragma once

#include <string>

/// A discount on the items that carry it, which grows with the number held. Coupons are never used up.
struct Coupon {
    bool canApply() const;
    /// How many are held, up to `maxStack`.
    int discountCount() const;
    bool isMaxReached() const { return discountCount() >= maxStack; }
    float discountTotal() const { return discountAmount * static_cast<float>(discountCount()); }

    /// "-25%", or the word for free.
    std::string GetFormattedDiscount(int count) const;
    std::string discountTotalFormatted() const { return GetFormattedDiscount(discountCount()); }
    static std::string FormatDiscount(float discount);

    std::string couponId;      ///< Also its id in the game data.
    float discountAmount = 0;  ///< The share of the price that one takes off.
    int maxStack = 1;
};
