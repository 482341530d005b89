#include "data/GameDataId.h"
#include "data/save/SaveDataSystem.h"
#include "game/Game.h"
#include "metagame/missions/MissionReward.h"
#include "metagame/shop/ShopItem.h"
#include "support/TestEngine.h"
#include "ui/BootScreens.h"

namespace {

/// The whole game, for the prices and rewards that read and change the save and the statistics.
class Payments : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(BootScreens(engine)); }

    /// Sets what the save holds of `id`.
    static void Hold(std::string_view id, int amount) {
        Game::save->AddTransaction(GameDataTransaction(std::string(id), amount - Game::save->GetDataById(id)));
    }
    static int Bananas() { return Game::save->GetDataById(GameDataId::kBanana); }

    TestEngine engine;
};

}  // namespace

// A hat of 1,000 bananas with 100 off for each sceptre part held, up to 3, a coupon that takes half off for each held,
// up to 2, and one that takes a quarter off. The discount comes off first, the coupons multiply what is left, and a
// half is rounded to the even neighbour; the purchase pays just that.
TEST_F(Payments, APurchasePaysTheDiscountedAndCouponedPriceOnce) {
    const std::string half = "Coupon_HatPin_Lucky", quarter = "Coupon_HatPin_Golem";
    ShopItem hat;
    hat.payments = {{GameDataId::kBanana, 1000}};
    hat.payouts = {{"Item_Headgear_Cap", 1}};
    hat.paymentDiscount = {StatId::ScepterOfKingParts, 100, 3};
    hat.coupons = {{half, 0.5f, 2}, {quarter, 0.25f, 1}};
    hat.unlockedByDefault = true;

    struct Case {
        int parts, halves, quarters, price;
    };
    const Case cases[] = {
        {0, 0, 0, 1000}, {1, 0, 0, 900}, {5, 0, 0, 700},  // the discount stops at 3 parts
        {0, 1, 0, 500},  {0, 0, 1, 750}, {0, 1, 1, 375},  // coupons multiply, never add
        {2, 1, 0, 400},  {1, 0, 1, 675}, {3, 1, 1, 262},  // 700 x 0.5 x 0.75 = 262.5
        {0, 2, 0, 0},    {0, 3, 1, 0},                    // two halves make it free
    };
    for (const Case& c : cases) {
        Hold(GameDataId::kScepterOfKingPart, c.parts);
        Hold(half, c.halves);
        Hold(quarter, c.quarters);
        Hold("Item_Headgear_Cap", 0);
        Hold(GameDataId::kBanana, 5000);
        const std::string named = Format("{0} parts, {1} halves, {2} quarters", c.parts, c.halves, c.quarters);

        EXPECT_EQ(hat.GetDiscountedPrice().amount, c.price) << named;
        EXPECT_EQ(hat.isDiscounted(), c.parts + c.halves + c.quarters > 0) << named;
        EXPECT_TRUE(hat.canPurchase()) << named;
        Game::save->AddTransaction(hat.transactions());
        EXPECT_EQ(Bananas(), 5000 - c.price) << named;
        EXPECT_EQ(Game::save->GetDataById("Item_Headgear_Cap"), 1) << named;
        EXPECT_EQ(Game::save->GetDataById(half), c.halves) << named << ": coupons are never used up";
    }
}

TEST_F(Payments, AnOwnedItemIsNotForSale) {
    ShopItem hat;
    hat.payments = {{GameDataId::kBanana, 300}};
    hat.payouts = {{"Item_Headgear_Cap", 1}};
    hat.unlockedByDefault = true;
    EXPECT_TRUE(hat.canPurchase());
    Hold("Item_Headgear_Cap", 1);
    EXPECT_TRUE(hat.isPurchased());
    EXPECT_FALSE(hat.canPurchase());
}

// Twelve screens pay rewards and some hand the same reward on to the next; however often it is given, and by a copy
// too, it pays once.
TEST_F(Payments, ARewardGivenTwicePaysOnce) {
    Hold(GameDataId::kBanana, 0);
    MissionReward reward;
    reward.type = MissionReward::Type::Fixed;
    reward.predeterminedReward = {GameDataId::kBanana, 120};
    reward.TryDetermineReward();

    EXPECT_TRUE(reward.TryGiveReward());
    EXPECT_EQ(Bananas(), 120);
    EXPECT_FALSE(reward.TryGiveReward());
    EXPECT_FALSE(reward.Copy()->TryGiveReward()) << "a copy of a paid reward is paid";
    EXPECT_EQ(Bananas(), 120);

    MissionReward dummy;
    dummy.isDummy = true;
    dummy.gameDataId = GameDataId::kBanana;
    dummy.amount = 50;
    EXPECT_FALSE(dummy.TryGiveReward()) << "an empty slot's reward pays nothing";
    EXPECT_EQ(Bananas(), 120);
}
