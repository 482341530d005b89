#pragma once

#include <memory>
#include <vector>

#include "data/GameDataTransaction.h"
#include "metagame/shop/ShopItem.h"

/// What a mission, an event day or a champion run pays: a fixed prize, kudos, or a capsule that is drawn when opened.
///
/// Rewards travel from screen to screen before they are paid, so they are held by `shared_ptr`. None is ever saved.
class MissionReward : public GameDataTransaction {
public:
    NESTED_ENUM(RewardType, Gold, Silver, Bronze);
    NESTED_ENUM(Type, Random, Fixed, Kudos);
    /// What a capsule may hold.
    NESTED_FLAGS(RandomRewardType, None = 0, Bananas = 1, Coins = 2, Burst = 3, Heart = 4, Coupon = 8, All = 15);

    /// Both ends are included.
    struct AmountRange {
        int min = 0;
        int max = 0;
    };

    static constexpr int COINS_PER_KUDO = 3;
    static constexpr int BANANAS_PER_COIN = 50;
    static constexpr int BANANAS_PER_KUDO = 10;

    explicit MissionReward(RewardType rewardType = RewardType::Bronze) : rewardType(rewardType) {}
    std::shared_ptr<MissionReward> Copy() const { return std::make_shared<MissionReward>(*this); }

    /// Settles the icon and the skip cost, and the id and amount of anything but a capsule. Always true.
    bool TryDetermineReward();
    /// False for a prize that the player has outgrown; the screens then open a capsule in its place.
    bool CanGiveReward(std::string_view id) const;
    bool canGiveReward() const { return CanGiveReward(gameDataId); }
    /// Adds it to the game data and saves; only once.
    bool TryGiveReward();

    /// Opens a capsule of this tier. Unless `canAlwaysGiveReward`, it avoids currencies that are already pending.
    std::shared_ptr<MissionReward> PickRandomReward(RandomRewardType availableRewards, bool canAlwaysGiveReward) const;
    int minimumReshuffleAmount() const;
    bool canReshuffle() const;
    /// Draws a higher total, and leaves in `amount` what is still to pay on top.
    void Reshuffle();
    void UpgradeToAlwaysCoins();

    ShopItem::Payment GetSkipCost() const;
    static ShopItem::Payment GetSkipCost(RewardType rewardType);
    static int GetKudosRewardAmount(RewardType rewardType);
    static Resource<Sprite> GetCapsuleIcon(RewardType rewardType);
    Resource<Sprite> iconCapsule() const { return GetCapsuleIcon(rewardType); }
    /// The picture of the shop item that the id discounts or is, or else its own.
    static Resource<Sprite> GetIcon(std::string_view id);
    /// The picture that the interface has for the id.
    static Resource<Sprite> GetSprite(std::string_view id);

    bool isShopKey() const;
    bool isChampionKey() const;
    bool isReviveHeart() const;
    bool isEventTrophy() const;
    /// It puts a pet on sale.
    bool isPetShopUnlock() const;
    /// It is a pet.
    bool isPetUnlock() const;
    bool isRandomCapsule() const { return type == Type::Random; }
    bool isSpecialReward() const;
    bool isCoupon() const;
    std::vector<ShopItem*> couponShopItems() const;
    /// What it is, for the player to read: its own name in "Reward/<id>", its amount of a currency, or the title of
    /// the shop item that it is. Empty when none of these says.
    std::string localizedName() const;
    /// The first item with this coupon that is not yet bought, or null.
    ShopItem* couponFirstAvailableShopItem() const;

    bool hasPredeterminedReward() const { return predeterminedReward.isValid(); }
    bool hasPredeterminedSkipCost() const { return predeterminedSkipCost.isValid(); }

    RewardType rewardType;
    Type type = Type::Random;
    int chance = 100;  ///< Its weight among a capsule's candidates.
    AmountRange amountRandom;
    GameDataTransaction predeterminedReward;
    bool isGiven = false;
    bool isDummy = false;  ///< It belongs to an empty slot and pays nothing.
    int reshuffleCount = 0;
    bool canDoubleReward = false;
    bool canUpgradeToAlwaysCoins = false;
    Resource<Sprite> icon;
    ShopItem::Payment skipCost;
    GameDataTransaction predeterminedSkipCost;

private:
    void LookLikeCapsule();
    void DrawAmount();
};
