#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/GameDataTransaction.h"
#include "data/save/GameData.h"
#include "engine/render/Sprite.h"
#include "metagame/shop/Coupon.h"

/// One entry of the catalogue. Its price and whether it is unlocked, owned or worn follow from the saves when asked.
class ShopItem {
public:
    NESTED_FLAGS(Flag, None = 0, Consumable = 1, Item = 2, Upgrade = 4, Stackable = 16, Adjustable = 32,
                 ExcludeFromRandomItem = 64, HideWhenLocked = 128, NewByDefault = 256, FreeWithAdvert = 512,
                 ZabuLevel = 1024, Headgear = 1 << 16, Glidegear = 1 << 17, HatPin = 1 << 18, Costume = 1 << 19,
                 Hidden = 1 << 29, Removed = 1 << 30, Debug = 1 << 31);
    /// An item has one; a filter may combine several.
    NESTED_FLAGS(Category, None = 0, AnimalUpgrade = 1, PlayerUpgrade = 2, Headgear = 4, Glidegear = 8, Special = 16,
                 Hidden = 32, HatPin = 64, Debug = 128, Costume = 256, AllCategories = 511);

    /// A price; its amount is positive.
    struct Payment : GameDataTransaction {
        using GameDataTransaction::GameDataTransaction;
        bool CanMakePayment() const;
    };
    using Payout = GameDataTransaction;

    /// So much off the price for each count of a statistic.
    struct PaymentDiscount {
        int count() const;
        int total() const;

        StatId statId = StatId::None;
        float amount = 0;
        int maxStack = 0;
    };

    using Predicate = std::function<bool(const ShopItem&)>;

    /// The id under which it is owned and worn: that of the first payout. Empty when it has none.
    std::string_view gameDataId() const;

    bool isConsumable() const { return HasAll(flags, Flag::Consumable); }
    bool isItem() const { return HasAll(flags, Flag::Item); }
    bool isUpgrade() const { return HasAll(flags, Flag::Upgrade); }
    bool isStackable() const { return HasAll(flags, Flag::Stackable); }
    bool isHeadgear() const { return HasAll(flags, Flag::Headgear); }
    bool isGlidegear() const { return HasAll(flags, Flag::Glidegear); }
    bool isHatpin() const { return HasAll(flags, Flag::HatPin); }
    bool isCostume() const { return HasAll(flags, Flag::Costume); }
    bool isHidden() const { return HasAll(flags, Flag::Hidden); }
    bool isDebug() const { return HasAll(flags, Flag::Debug); }
    bool isHiddenWhenLocked() const { return HasAll(flags, Flag::HideWhenLocked); }
    bool isNewByDefault() const { return HasAll(flags, Flag::NewByDefault); }
    bool isZabuLevelPurchase() const { return HasAll(flags, Flag::ZabuLevel); }
    bool isRandomSelectable() const { return !HasAll(flags, Flag::ExcludeFromRandomItem); }
    bool isCustomizable() const { return isHeadgear() || isGlidegear() || isCostume(); }

    bool canDiscount() const { return paymentDiscount.statId != StatId::None; }
    bool hasCoupons() const { return !coupons.empty(); }
    bool HasCoupon(std::string_view couponId) const;
    bool isDiscounted() const;
    /// The first payment after every discount; never below 0.
    Payment GetDiscountedPrice() const;
    /// The share of the price that the held coupons leave; nothing when none is held.
    std::optional<float> TryGetCombinedCoupons() const;
    /// The held coupon that takes the least off; null when none is held.
    const Coupon* TryGetBestCoupon() const;
    static std::string FormatCouponDiscountFactor(float discountFactor);

    bool isPurchased() const;
    /// True once there is no further level to buy.
    bool canPurchaseZabuLevel() const;
    bool isUnlocked() const;
    bool hasUnlockConditions() const;
    bool isNew() const { return !unlockedByDefault && !isPurchased() && data->isNew; }
    /// Whether it is on sale, affordable or not.
    bool canPurchase() const;
    bool canMakePayment() const;
    /// What a purchase changes: the first payment, then the payouts.
    std::vector<GameDataTransaction> transactions() const;

    bool isEquiped() const;
    /// Does not ask whether it is owned.
    bool canEquip() const;
    bool canUnequip() const { return isEquiped() && !isDefaultGlidegear(); }
    bool isDefaultGlidegear() const;

    bool isGroup() const { return groupCount > 0; }
    /// Items with a blank group name share a group with no other.
    bool SharesGroupWith(const ShopItem& other) const;
    ShopItem* prevGroupItem() const;
    ShopItem* nextGroupItem() const;
    ShopItem* firstGroupItem();
    /// These two give the item itself when no level matches.
    ShopItem* FindFirstGroupItem(const Predicate& predicate);
    ShopItem* FindLastGroupItem(const Predicate& predicate);

    /// The translation of a shop term, or the term itself.
    static std::string GetLocalizedText(std::string_view term);
    std::string localizedTitle() const { return GetLocalizedText(locTermTitle); }
    std::string localizedDescription() const { return GetLocalizedText(locTermDescription); }
    std::string localizedUnlockDesc() const { return GetLocalizedText(locTermUnlockDesc); }
    std::string localizedDiscountDesc() const { return GetLocalizedText(locTermDiscountDesc); }
    std::string localizedInfoDesc() const { return GetLocalizedText(locTermInfoDesc); }
    /// Empty for a category that has no name.
    std::string localizedCategory() const;

    /// Shared with the game data once a mission has unlocked the item.
    std::shared_ptr<ShopItemData> data = std::make_shared<ShopItemData>();

    std::string shopItemId;
    Resource<Sprite> icon;
    std::string locTermTitle, locTermDescription, locTermUnlockDesc, locTermDiscountDesc, locTermInfoDesc;
    bool unlockedByDefault = false;
    std::string unlockMissionId;
    StatId unlockStatId = StatId::None;
    int unlockZabuLevel = 0;        ///< Counts from 2 upwards.
    std::vector<Payment> payments;  ///< Never empty. All must be affordable, but only the first is charged.
    PaymentDiscount paymentDiscount;
    std::vector<Coupon> coupons;
    std::vector<Payout> payouts;
    Flag flags = Flag::None;
    Category category = Category::None;
    std::string groupName;
    int groupIndex = -1;  ///< The level, from 0.
    int groupCount = -1;

private:
    ShopItem* FindLevel(int index) const;
};
