/*
 * Decides what a mission reward holds, how it looks, what skipping costs, and pays it into the
 * save. TryDetermineReward settles kudos and fixed rewards, and gives the rest the look of a
 * capsule. A capsule's content comes from PickRandomReward, which collects candidates by tier,
 * draws one by weight and returns a new reward. Coin and banana amounts are drawn below the tier's
 * maximum, so that doubling or Reshuffle can still add to them. TryGiveReward pays a reward once
 * at most.
 */
#include "metagame/missions/MissionReward.h"

#include <algorithm>

#include "data/GameDataUtil.h"
#include "data/objectives/ObjectivesManager.h"
#include "data/save/SaveDataSystem.h"
#include "data/stats/StatsManager.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/ui/Localization.h"
#include "foundation/ListExtensions.h"
#include "game/Game.h"
#include "metagame/missions/MissionsManager.h"
#include "metagame/shop/ShopManager.h"
#include "services/AnalyticsEvents.h"
#include "services/RemoteConfigManager.h"
#include "ui/framework/UI.h"

namespace {

// What one tier of capsule offers, and what it costs to skip a mission that has it.
struct RewardTier {
    const char* capsuleId;
    int skipCoins;
    int kudos;
    MissionReward::AmountRange coins, bananas;
    std::array<const char*, 2> pinCoupons;  ///< Without any, the coupon is for some hat, glider or costume.
    // The weight of each pin coupon in the draw against the other candidates.
    int pinCouponChance;
    StatId openedStat;
    // Count of openedStat from which this tier's capsules can hold coupons.
    int openedBeforeCoupons;
};

/// In the order of RewardType.
constexpr RewardTier kRewardTiers[] = {
    {"Capsule_Gold", 100, 10, {50, 100}, {1000, 2000}, {"Coupon_HatPin_Golem"}, 100, StatId::Capsule_Opened_Gold, 0},
    {"Capsule_Silver",
     50,
     5,
     {10, 50},
     {500, 1000},
     {"Coupon_HatPin_Lucky", "Coupon_HatPin_Rodeo"},
     50,
     StatId::Capsule_Opened_Silver,
     3},
    {"Capsule_Bronze", 20, 3, {1, 10}, {100, 500}, {}, 0, StatId::Capsule_Opened_Bronze, 4},
};

// Shares of a capsule's highest amount.
constexpr float kDoubledCapsuleLeast = 0.35f;
// At half of the maximum, the same amount again still fits under it.
constexpr float kDoubledCapsuleMost = 0.5f;
constexpr float kLeastReshuffleShare = 0.1f;
// Keeps a reshuffle worthwhile in small capsules, where the share alone would round to 1.
constexpr int kLeastReshuffleAmount = 2;

// The enum's value is the index, so it must stay within the table; nothing checks it here.
const RewardTier& TierOf(MissionReward::RewardType rewardType) {
    return kRewardTiers[static_cast<int>(rewardType)];
}

bool IsOneOfIds(std::string_view id, std::initializer_list<std::string_view> ids) {
    return Tavrin::ListExtensions::Contains(ids, id);
}

ShopItem* FindUnboughtWithCoupon(std::string_view couponId) {
    return Game::shop->shopConfig->FindShopItem(
        [&](const ShopItem& item) { return item.HasCoupon(couponId) && !item.isPurchased(); });
}

/// Tickets and sceptre parts each take something off one price, and are worthless once they no longer can.
bool StillDiscounts(std::string_view pieceId, StatId discountStat, std::string_view wholeId) {
    // The item is found through the statistic that lowers its price. Pieces count while it exists,
    // wholeId is not in the save and fewer than maxStack are held: with a maxStack of 3, a third
    // piece is still of use and a fourth is not.
    const ShopItem* whole = Game::shop->shopConfig->FindShopItem(
        [&](const ShopItem& item) { return item.paymentDiscount.statId == discountStat; });
    return !Game::save->HasDataById(wholeId) && whole &&
           Game::save->GetDataById(pieceId) < whole->paymentDiscount.maxStack;
}

bool IsRewardPending(auto matches) {
    return std::ranges::any_of(Game::missions->pendingRewards, [&](const auto& reward) { return matches(*reward); });
}

// An amount of 0 means that it has yet to be drawn from the range; a candidate without a range is
// a single piece.
MissionReward CapsuleCandidate(std::string_view id, MissionReward::AmountRange range = {}) {
    MissionReward candidate;
    candidate.gameDataId = id;
    candidate.amountRandom = range;
    candidate.amount = range.max > 0 ? 0 : 1;
    return candidate;
}

void AddCouponCandidates(const RewardTier& tier, std::vector<MissionReward>& candidates) {
    // One pending coupon of any kind keeps further ones out of the draw.
    if (IsRewardPending(std::mem_fn(&MissionReward::isCoupon))) return;
    // Silver needs 3 on its statistic: at 2 there is no coupon yet, at 3 there can be. Gold has no
    // such wait.
    if (Game::stats->GetStatCount(tier.openedStat) < tier.openedBeforeCoupons) return;

    if (!tier.pinCoupons.front()) {
        const Coupon* coupon = Game::shop->RandomCustomizableCoupon();
        if (coupon) candidates.push_back(CapsuleCandidate(coupon->couponId));
    }
    for (const char* id : tier.pinCoupons) {
        // A tier may fill one of the two places or neither, so an id can be null.
        const Coupon* coupon = id ? Game::shop->shopConfig->GetCoupon(id) : nullptr;
        // A coupon is worth drawing only while it is below its limit and some item that takes it
        // is still unbought.
        if (!coupon || coupon->isMaxReached() || !FindUnboughtWithCoupon(id)) continue;
        candidates.emplace_back(CapsuleCandidate(id)).chance = tier.pinCouponChance;
    }
}

}  // namespace

bool MissionReward::TryDetermineReward() {
    if (type == Type::Kudos) {
        gameDataId = GameDataId::kKudos;
        amount = GetKudosRewardAmount(rewardType);
        // Depends on the amount set just above: the price of skipping grows with the kudos.
        skipCost = {GameDataId::kCoin, amount * COINS_PER_KUDO};
        icon = GetSprite(gameDataId);
    } else if (type == Type::Fixed && CanGiveReward(predeterminedReward.gameDataId)) {
        gameDataId = predeterminedReward.gameDataId;
        amount = predeterminedReward.amount;
        skipCost = GetSkipCost();
        icon = GetIcon(gameDataId);
    } else {
        LookLikeCapsule();
    }
    return true;
}

void MissionReward::LookLikeCapsule() {
    icon = iconCapsule();
    skipCost = GetSkipCost(rewardType);
}

bool MissionReward::CanGiveReward(std::string_view id) const {
    using namespace GameDataId;
    // Comes first, so that a dummy is judged without asking the shop or the save.
    if (isDummy) return !id.empty();
    if (id == kNorthPoleTicket) return StillDiscounts(id, StatId::NorthPoleTickets, kUnlockLevelSnow);
    if (id == kScepterOfKingPart) return StillDiscounts(id, StatId::ScepterOfKingParts, kCrown3);
    if (id == kShopKey) return !Game::save->HasDataById(id);
    if (id == kKudos) return !GameDataUtil::isZabuLevelLimitReached() && isValid();
    return !id.empty();
}

// False means that nothing was paid: the reward is a dummy or was given before.
bool MissionReward::TryGiveReward() {
    if (isDummy) {
        Log::Warning("dummy reward not added to save data ({0}x{1})", amount, gameDataId);
        return false;
    }
    if (isGiven) {
        Log::Warning("reward was already added to save data ({0}x{1})", amount, gameDataId);
        return false;
    }

    if (isReviveHeart()) {
        Game::objectives->Progress(ObjectiveEvent::Receive_Heart, amount);
    } else if (isConsumable()) {
        // Consumables other than coins are reported as bananas.
        const bool isCoins = gameDataId == GameDataId::kCoin;
        Game::objectives->Progress(isCoins ? ObjectiveEvent::Receive_Coin : ObjectiveEvent::Receive_Banana, amount);
        Analytics::Report<Analytics::CCR_EarnVirtualCurrencyEvent>(gameDataId, amount, "CompletedMission",
                                                                   Analytics::Source::Free);
    }
    // Runs for every kind of reward, including those that report no objective progress above.
    Game::save->AddTransaction(*this);
    isGiven = true;
    return true;
}

std::shared_ptr<MissionReward> MissionReward::PickRandomReward(RandomRewardType availableRewards,
                                                               bool canAlwaysGiveReward) const {
    // A currency is offered if the caller asks for it and no pending reward already holds it;
    // canAlwaysGiveReward lifts the second condition.
    const auto offers = [&](RandomRewardType kind, std::string_view currency) {
        const auto isSameCurrency = [&](const MissionReward& pending) { return pending.gameDataId == currency; };
        return HasAll(availableRewards, kind) && (canAlwaysGiveReward || !IsRewardPending(isSameCurrency));
    };

    const RewardTier& tier = TierOf(rewardType);
    std::vector<MissionReward> candidates;
    if (HasAll(availableRewards, RandomRewardType::Coupon)) AddCouponCandidates(tier, candidates);
    if (offers(RandomRewardType::Coins, GameDataId::kCoin)) {
        candidates.push_back(CapsuleCandidate(GameDataId::kCoin, tier.coins));
    }
    // Bananas also step in when nothing else is left, even if not asked for, so the draw below has
    // at least one candidate.
    if (offers(RandomRewardType::Bananas, GameDataId::kBanana) || candidates.empty()) {
        candidates.push_back(CapsuleCandidate(GameDataId::kBanana, tier.bananas));
    }

    auto drawn = candidates[Tavrin::ListExtensions::GetRandomWeightedIndex(candidates)].Copy();
    drawn->rewardType = rewardType;
    // Only coins and bananas arrive with 0; a coupon keeps its amount of 1 and skips this step.
    if (drawn->amount == 0) {
        drawn->DrawAmount();
        drawn->LookLikeCapsule();
    }
    return drawn;
}

/// Leaves room below the highest amount for what an advert adds: the same again, or a reshuffle.
void MissionReward::DrawAmount() {
    const RemoteConfigManager* remote = RemoteConfigManager::instance;
    canDoubleReward = remote && remote->doubleCapsuleRewards();
    if (canDoubleReward) {
        const auto most = static_cast<float>(amountRandom.max);
        // For a maximum of 50, this draws from 17 up to 25, and 25 doubled just reaches 50.
        amount = Random::Range(FloorToInt(most * kDoubledCapsuleLeast), CeilToInt(most * kDoubledCapsuleMost) + 1);
    } else {
        const int drawn = Random::Range(amountRandom.min, amountRandom.max + 1);
        // For a maximum of 50 the least reshuffle is 5, so a draw of 48 is cut to 45.
        amount = std::min(drawn, amountRandom.max - minimumReshuffleAmount());
    }
    // Zero would read as an amount not yet drawn.
    amount = std::max(amount, 1);
}

int MissionReward::minimumReshuffleAmount() const {
    // A tenth of the maximum, rounded up, but at least 2: a maximum of 100 gives 10, and one of 10
    // gives 2 instead of 1.
    return std::max(CeilToInt(static_cast<float>(amountRandom.max) * kLeastReshuffleShare), kLeastReshuffleAmount);
}

bool MissionReward::canReshuffle() const {
    // Allowed once, and only if the least addition fits: with a maximum of 50, an amount of 45
    // qualifies and 46 does not.
    return isRandomCapsule() && reshuffleCount == 0 && amount + minimumReshuffleAmount() <= amountRandom.max;
}

void MissionReward::Reshuffle() {
    ++reshuffleCount;
    // The draw is a new total, but the amount keeps only the difference. From 20 with a maximum of
    // 50, a draw of 40 leaves 20, the part that comes on top. Callers should ask canReshuffle
    // first, as the range relies on that room.
    amount = Random::Range(amount + minimumReshuffleAmount(), amountRandom.max) - amount;
}

void MissionReward::UpgradeToAlwaysCoins() {
    if (!canUpgradeToAlwaysCoins || !isRandomCapsule()) {
        return Log::Error("unable to upgrade mission reward to always coins");
    }
    // Passing true ignores coins that are already pending, so coins are the sole candidate and the
    // draw cannot turn to bananas.
    const auto coins = PickRandomReward(RandomRewardType::Coins, true);
    gameDataId = coins->gameDataId;
    amountRandom = coins->amountRandom;
    amount = coins->amount;
    LookLikeCapsule();
}

ShopItem::Payment MissionReward::GetSkipCost() const {
    if (!hasPredeterminedSkipCost()) return GetSkipCost(rewardType);
    return {predeterminedSkipCost.gameDataId, predeterminedSkipCost.amount};
}

ShopItem::Payment MissionReward::GetSkipCost(RewardType rewardType) {
    return {GameDataId::kCoin, TierOf(rewardType).skipCoins};
}

int MissionReward::GetKudosRewardAmount(RewardType rewardType) {
    return TierOf(rewardType).kudos;
}

Resource<Sprite> MissionReward::GetSprite(std::string_view id) {
    const UISpriteDatabase* sprites = UI::spriteDatabase();
    // Without a sprite database the result is an empty resource.
    return sprites ? sprites->GetSprite(id) : Resource<Sprite>{};
}

Resource<Sprite> MissionReward::GetCapsuleIcon(RewardType rewardType) {
    return GetSprite(TierOf(rewardType).capsuleId);
}

// Tries the icon of an item that takes this id as a coupon, then that of an item that pays it out,
// and last the sprite of the id itself.
Resource<Sprite> MissionReward::GetIcon(std::string_view id) {
    ShopConfig& shop = *Game::shop->shopConfig;
    const ShopItem* discounted = shop.FindShopItem([&](const ShopItem& item) { return item.HasCoupon(id); });
    if (discounted && discounted->icon) return discounted->icon;
    // Coins and bananas go straight to their own sprite, so that no shop item selling them lends
    // its icon.
    const ShopItem* sold =
        id == GameDataId::kBanana || id == GameDataId::kCoin ? nullptr : shop.GetShopItemWithPayout(id);
    return sold && sold->icon ? sold->icon : GetSprite(id);
}

bool MissionReward::isShopKey() const {
    return gameDataId == GameDataId::kShopKey;
}

bool MissionReward::isChampionKey() const {
    return gameDataId == GameDataId::kChampionKey;
}

bool MissionReward::isReviveHeart() const {
    return gameDataId == GameDataId::kHeart;
}

bool MissionReward::isEventTrophy() const {
    return GameDataId::Contains(GameDataId::SPECIAL_EVENTTROPHY, gameDataId);
}

// These ids differ from those of isPetUnlock, which start with Upgrade_ and include a kangaroo.
bool MissionReward::isPetShopUnlock() const {
    return IsOneOfIds(gameDataId, {"Unlock_Pet_Toucan", "Unlock_Pet_Boar", "Unlock_Pet_Turtle", "Unlock_Pet_Snake",
                                   "Unlock_Pet_Penguin"});
}

bool MissionReward::isPetUnlock() const {
    return IsOneOfIds(gameDataId, {"Upgrade_Toucan_1", "Upgrade_Boar_1", "Upgrade_Turtle_1", "Upgrade_Snake_1",
                                   "Upgrade_Penguin_1", "Upgrade_Kangaroo_1"});
}

bool MissionReward::isSpecialReward() const {
    return !isRandomCapsule() && !IsOneOfIds(gameDataId, {GameDataId::kCoin, GameDataId::kBanana, GameDataId::kKudos});
}

bool MissionReward::isCoupon() const {
    // The shop's configuration decides: an id is a coupon if one is found under it.
    return Game::shop->shopConfig->GetCoupon(gameDataId);
}

std::string MissionReward::localizedName() const {
    // A text written for this very id comes first, with the amount filled in.
    if (const std::string* own = Localization::Find(Format("Reward/{0}", gameDataId))) return Format(*own, amount);
    if (isConsumable()) return GetFormattedPrice();
    // The shop may be absent here; the name is then empty unless an earlier step gave one.
    ShopConfig* config = Game::shop ? Game::shop->shopConfig.get() : nullptr;
    const ShopItem* item = config ? config->GetShopItemWithPayout(gameDataId) : nullptr;
    return item ? item->localizedTitle() : std::string();
}

// Lists bought items too, unlike couponFirstAvailableShopItem. The pointers lead into the shop's
// configuration, which keeps ownership.
std::vector<ShopItem*> MissionReward::couponShopItems() const {
    std::vector<ShopItem*> items;
    for (ShopItem& item : Game::shop->shopConfig->shopItems) {
        if (item.HasCoupon(gameDataId)) items.push_back(&item);
    }
    return items;
}

ShopItem* MissionReward::couponFirstAvailableShopItem() const {
    // Null once each item that takes the coupon has been bought.
    return FindUnboughtWithCoupon(gameDataId);
}
