/*
 * Works out what an item costs and whether it is owned, unlocked, on sale or worn, from its own
 * fields together with the save, the statistics and the player's level. GetDiscountedPrice is the
 * one source of the charged price, which transactions turns into changes to the save. isPurchased
 * feeds both isUnlocked and canPurchase, so a change to it reaches all three. The group methods
 * search the shop's catalogue, so the shop, like the save and the statistics, must exist before
 * these questions are asked.
 */
#include "metagame/shop/ShopItem.h"

#include <algorithm>
#include <ranges>

#include "data/GameDataUtil.h"
#include "data/save/SaveDataSystem.h"
#include "data/stats/StatsManager.h"
#include "engine/ui/Localization.h"
#include "foundation/ListExtensions.h"
#include "game/Game.h"
#include "metagame/missions/MissionReward.h"
#include "metagame/shop/ShopManager.h"

namespace {

constexpr int kFirstLevelThatUnlocks = 2;

constexpr std::pair<ShopItem::Category, const char*> kShopCategoryTerms[] = {
    {ShopItem::Category::AnimalUpgrade, "Menu/SHOP_CATEGORY_ANIMAL"},
    {ShopItem::Category::PlayerUpgrade, "Menu/SHOP_CATEGORY_POWERUP"},
    {ShopItem::Category::Headgear, "Menu/SHOP_CATEGORY_HAT"},
    {ShopItem::Category::Glidegear, "Menu/SHOP_CATEGORY_PARACHUTE"},
    {ShopItem::Category::Special, "Menu/SHOP_CATEGORY_SPECIAL"},
    {ShopItem::Category::HatPin, "Menu/SHOP_CATEGORY_HAT_PIN"},
    {ShopItem::Category::Costume, "Menu/SHOP_CATEGORY_COSTUMES"},
};

}  // namespace

bool ShopItem::Payment::CanMakePayment() const {
    return Game::save->GetDataById(gameDataId) >= amount;
}

int ShopItem::PaymentDiscount::count() const {
    return Clamp(Game::stats->GetStatCount(statId), 0, maxStack);
}

int ShopItem::PaymentDiscount::total() const {
    // Rounds down after multiplying: an amount of 12.5 counted 3 times gives 37, not 36.
    return FloorToInt(amount * static_cast<float>(count()));
}

std::string_view ShopItem::gameDataId() const {
    return payouts.empty() ? std::string_view() : payouts.front().gameDataId;
}

bool ShopItem::HasCoupon(std::string_view couponId) const {
    return std::ranges::find(coupons, couponId, &Coupon::couponId) != coupons.end();
}

bool ShopItem::isDiscounted() const {
    return (canDiscount() && paymentDiscount.count() > 0) || std::ranges::any_of(coupons, &Coupon::canApply);
}

// The order matters: the statistic takes off a fixed amount first, then the coupons scale what is
// left. A price of 1000 with 200 off and a held coupon of 25% gives 800, then 600. Scaling first
// would give 550.
ShopItem::Payment ShopItem::GetDiscountedPrice() const {
    Payment price = payments.front();
    if (canDiscount()) price.amount = std::max(price.amount - paymentDiscount.total(), 0);
    if (const auto factor = TryGetCombinedCoupons()) {
        price.amount = std::max(RoundToInt(*factor * static_cast<float>(price.amount)), 0);
    }
    // Replaces the price worked out above, discounts included, while kudos are still missing for
    // the next level. With 5 missing, the price is 5 times COINS_PER_KUDO.
    if (isZabuLevelPurchase() && !canPurchaseZabuLevel()) {
        price.amount = MissionReward::COINS_PER_KUDO * GameDataUtil::GetKudosForNextLevel();
    }
    return price;
}

std::optional<float> ShopItem::TryGetCombinedCoupons() const {
    std::optional<float> factor;
    for (const Coupon& coupon : coupons) {
        // Coupons multiply and do not add up: totals of 25% and 50% leave 0.75 * 0.5 = 0.375 of
        // the price, not 0.25. The first held coupon starts from 1, and the result stays empty
        // when there is none.
        if (coupon.canApply()) factor = factor.value_or(1) * (1 - coupon.discountTotal());
    }
    return factor;
}

const Coupon* ShopItem::TryGetBestCoupon() const {
    const Coupon* best = nullptr;
    for (const Coupon& coupon : coupons) {
        if (coupon.canApply() && (!best || coupon.discountTotal() < best->discountTotal())) best = &coupon;
    }
    return best;
}

std::string ShopItem::FormatCouponDiscountFactor(float discountFactor) {
    // Takes the share that is left, so 0.75 is written as "-25%".
    return Coupon::FormatDiscount(1 - discountFactor);
}

bool ShopItem::isPurchased() const {
    // A level purchase counts as bought only when no kudos are missing for a next level, whatever
    // the save holds under its payout id.
    if (isZabuLevelPurchase()) return canPurchaseZabuLevel();
    return !isConsumable() && Game::save->GetDataById(gameDataId()) > 0;
}

bool ShopItem::canPurchaseZabuLevel() const {
    return isZabuLevelPurchase() && GameDataUtil::GetKudosForNextLevel() <= 0;
}

bool ShopItem::isUnlocked() const {
    // Any one of these is enough. A mission's unlocking arrives through data, as unlockMissionId
    // itself is not read here.
    if (unlockedByDefault || isPurchased() || Game::stats->IsStatCompleted(unlockStatId) || data->unlocked) return true;
    // A required level of 0 or 1 never unlocks by itself, or every item without a requirement
    // would be open. With a requirement of 3, level 2.9 is not enough and 3.0 is.
    return unlockZabuLevel >= kFirstLevelThatUnlocks &&
           GameDataUtil::GetZabuLevel() >= static_cast<float>(unlockZabuLevel);
}

bool ShopItem::hasUnlockConditions() const {
    return !Trim(unlockMissionId).empty() || unlockStatId != StatId::None || unlockZabuLevel > 0;
}

bool ShopItem::canPurchase() const {
    const ShopItem* previous = prevGroupItem();
    // A level goes on sale only once the one before it is owned. The first level and items outside
    // a group have no such predecessor.
    return !isPurchased() && isUnlocked() && (!previous || previous->isPurchased());
}

bool ShopItem::canMakePayment() const {
    // Several payments are each tested at their listed amount; a single one is tested at its
    // discounted price.
    if (payments.size() > 1) return std::ranges::all_of(payments, &Payment::CanMakePayment);
    return GetDiscountedPrice().CanMakePayment();
}

std::vector<GameDataTransaction> ShopItem::transactions() const {
    const Payment price = GetDiscountedPrice();
    // The price is positive, so it is negated to be taken away: a price of 500 becomes a change of
    // -500.
    std::vector<GameDataTransaction> changes = {{price.gameDataId, -price.amount}};
    if (isZabuLevelPurchase() && !payouts.empty()) {
        // The amount written in the payout is replaced by the kudos that are missing, matching the
        // price above.
        changes.emplace_back(payouts.front().gameDataId, GameDataUtil::GetKudosForNextLevel());
    } else {
        changes.insert(changes.end(), payouts.begin(), payouts.end());
    }
    return changes;
}

bool ShopItem::isEquiped() const {
    if (!isItem()) return false;
    // Headgear, glidegear and costumes have one slot each, compared by id, while several hat pins
    // can be worn at once and are looked up in a list.
    const UserSettings& worn = Game::save->userSettings;
    if (isHeadgear()) return worn.playerHeadCustomizationId == gameDataId();
    if (isGlidegear()) return worn.playerGlideCustomizationId == gameDataId();
    if (isCostume()) return worn.playerCostumeCustomizationId == gameDataId();
    return isHatpin() && Tavrin::ListExtensions::Contains(worn.playerEquipedHatPins, gameDataId());
}

bool ShopItem::canEquip() const {
    return isItem() && (isCustomizable() || isHatpin()) && !isEquiped();
}

bool ShopItem::isDefaultGlidegear() const {
    return isGlidegear() && gameDataId() == GameDataId::kDefaultGlideGear;
}

bool ShopItem::SharesGroupWith(const ShopItem& other) const {
    return groupName == other.groupName && !Trim(groupName).empty();
}

ShopItem* ShopItem::FindLevel(int index) const {
    // Compares the name and index of each item in the catalogue, so a gap in a group's indices
    // gives null.
    return Game::shop->shopConfig->FindShopItem(
        [&](const ShopItem& item) { return item.groupName == groupName && item.groupIndex == index; });
}

ShopItem* ShopItem::prevGroupItem() const {
    // Index 0 has no level before it, and an item outside a group keeps -1, so both give null.
    return groupIndex > 0 ? FindLevel(groupIndex - 1) : nullptr;
}

ShopItem* ShopItem::nextGroupItem() const {
    return groupIndex < groupCount ? FindLevel(groupIndex + 1) : nullptr;
}

ShopItem* ShopItem::firstGroupItem() {
    return isGroup() ? FindLevel(0) : this;
}

ShopItem* ShopItem::FindFirstGroupItem(const Predicate& predicate) {
    // Goes by the order of the catalogue, not by groupIndex; FindLastGroupItem walks the same list
    // from its end.
    for (ShopItem& item : Game::shop->shopConfig->shopItems) {
        if (isGroup() && item.groupName == groupName && predicate(item)) return &item;
    }
    return this;
}

ShopItem* ShopItem::FindLastGroupItem(const Predicate& predicate) {
    for (ShopItem& item : Game::shop->shopConfig->shopItems | std::views::reverse) {
        if (isGroup() && item.groupName == groupName && predicate(item)) return &item;
    }
    return this;
}

std::string ShopItem::GetLocalizedText(std::string_view term) {
    return Localization::Get(Format("Shop/{0}", term), term);
}

std::string ShopItem::localizedCategory() const {
    for (const auto& [named, term] : kShopCategoryTerms) {
        // Only an exact match counts, so a filter that combines categories gets no name.
        if (named == category) return Localization::Get(term);
    }
    return "";
}
