/*
 * Checks the shop's catalogue as it loads from content: the order of levels within a group, the
 * category of each sampled item, discounts that add up to the price, and the refusal of bad
 * prices. Three tests share a fixture that loads the config under a running engine and finds items
 * by what they pay out. The price test builds its own engines instead, since it must add its own
 * shelf document before the config is read.
 */
#include <gmock/gmock.h>

#include "data/GameDataId.h"
#include "engine/content/Content.h"
#include "metagame/shop/ShopConfig.h"
#include "support/TestEngine.h"

namespace {

class ShopCatalogue : public ::testing::Test {
protected:
    // Matches on the first payout alone, so an item's further payouts do not find it. Items
    // without payouts are passed over before front() is called, and null means that nothing sells
    // the id.
    const ShopItem* Selling(std::string_view gameDataId) {
        return config->FindShopItem([&](const ShopItem& item) {
            return !item.payouts.empty() && item.payouts.front().gameDataId == gameDataId;
        });
    }

    // Declared before the config because members are built in this order: the engine is up when
    // the config loads, and is destroyed after it.
    TestEngine engine;
    Asset<ShopConfig> config = Content::Load<ShopConfig>("shop/config");
};

}  // namespace

TEST_F(ShopCatalogue, EveryLevelTheGameReadsIsSoldInItsOwnGroupInOrder) {
    using namespace GameDataId;
    for (const GameDataId::Group* group :
         {&UPGRADES_GLIDE,        &UPGRADES_DASH,    &UPGRADES_POWERBAR, &UPGRADES_TOTEM,   &UPGRADES_WARPGATE,
          &UPGRADES_GOLDENBANANA, &UPGRADES_TOUCAN,  &UPGRADES_BOAR,     &UPGRADES_GIRAFFE, &UPGRADES_TURTLE,
          &UPGRADES_SNAKE,        &UPGRADES_PENGUIN, &UPGRADES_KANGAROO, &HATPINS_HORSE,    &HATPINS_FAIRY,
          &HATPINS_LIANA,         &HATPINS_LUCKY,    &HATPINS_GOLEM,     &HATPINS_UNICORN,  &HATPINS_RODEO,
          &HATPINS_GORILLA,       &HATPINS_RETRODJ,  &HATPINS_COOLZABU,  &HATPINS_CRABBY,   &HATPINS_KANGAROO,
          &HATPINS_KUDOS}) {
        const ShopItem* first = Selling(group->front());
        ASSERT_NE(first, nullptr) << group->front();
        // The place in the id list is the expected index, counted from zero: a group of three must
        // carry groupIndex 0, 1 and 2, and groupCount 3 on each.
        for (int level = 0; level < static_cast<int>(group->size()); ++level) {
            const ShopItem* item = Selling((*group)[level]);
            ASSERT_NE(item, nullptr) << (*group)[level];
            EXPECT_EQ(item->groupName, first->groupName) << (*group)[level];
            EXPECT_EQ(item->groupIndex, level) << (*group)[level];
            EXPECT_EQ(item->groupCount, static_cast<int>(group->size())) << (*group)[level];
        }
    }
}

TEST_F(ShopCatalogue, EachKindLandsInTheSectionThatSellsIt) {
    using Category = ShopItem::Category;
    const struct {
        std::string_view id;
        Category category;
    } cases[] = {{"Upgrade_Toucan_2", Category::AnimalUpgrade},   {"Upgrade_Giraffe_1", Category::AnimalUpgrade},
                 {"Upgrade_PowerBar_1", Category::PlayerUpgrade}, {"Item_HatPin_Golem_1", Category::HatPin},
                 {"Item_Headgear_Crown_2", Category::Headgear},   {"Item_Headgear_Crown_3", Category::Headgear},
                 {"Powerup_FullDash", Category::Special},         {"Unlock_Level_Snow", Category::Special},
                 {"Unlock_TreasureMap", Category::Special}};
    for (const auto& c : cases) {
        const ShopItem* item = Selling(c.id);
        ASSERT_NE(item, nullptr) << c.id;
        EXPECT_EQ(item->category, c.category) << c.id;
    }
    for (std::string_view id : {"Powerup_FullDash", "Powerup_DoubleBanana", "Powerup_WaterBounce"}) {
        EXPECT_TRUE(Selling(id)->isConsumable() && Selling(id)->isStackable()) << id;
    }
}

TEST_F(ShopCatalogue, TicketsAndSceptrePiecesPayTheWholePriceAndTheAdvertBananasCostNothing) {
    for (const auto& [id, stat] : {std::pair{"Unlock_Level_Snow", StatId::NorthPoleTickets},
                                   std::pair{"Item_Headgear_Crown_3", StatId::ScepterOfKingParts}}) {
        const ShopItem* item = Selling(id);
        ASSERT_NE(item, nullptr) << id;
        EXPECT_EQ(item->paymentDiscount.statId, stat) << id;
        // A full stack must take off exactly the price: with a stack of three, each ticket takes
        // off a third. The cast drops any fraction before the multiplication, so 33.5 apiece would
        // count as 33.
        EXPECT_EQ(static_cast<int>(item->paymentDiscount.amount) * item->paymentDiscount.maxStack,
                  item->payments.front().amount)
            << id;
    }
    const ShopItem* advert = config->GetShopItemById("shopID_premiumBananas_RewardedAd");
    ASSERT_NE(advert, nullptr);
    EXPECT_EQ(advert->payments.front().amount, 0);
    EXPECT_TRUE(advert->isHidden());
}

TEST(ShopPrices, APriceIsBananasOrCoinsAndNeverPaysThePlayer) {
    const std::pair<std::string_view, std::string_view> refused[] = {
        {"price: 300", "a price is an amount of bananas or coins, as {Banana: 300}"},
        {"price: {Rupee: 300}", "a price is paid in Banana or Coin, not in \"Rupee\""},
        {"price: {Banana: -300}", "a price cannot be less than nothing"},
    };
    for (const auto& [price, why] : refused) {
        const TestEngine engine;
        // The price falls on the fourth line, after ShopShelf, items and Heart, so the error must
        // point at special.yaml:4 although shop/config is the record asked for.
        Content::AddDocument("shop/special", Format("ShopShelf:\n  items:\n    Heart:\n      {0}\n", price));
        try {
            Content::RequireRecord("shop/config");
            // Reached only when the load threw nothing; without it an accepted price would pass
            // unnoticed.
            ADD_FAILURE() << price << " was taken";
        } catch (const ContentError& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr("content/shop/special.yaml:4")) << price;
            EXPECT_THAT(error.what(), testing::HasSubstr(why)) << price;
        }
    }
    const TestEngine engine;
    // Zero is the lowest price allowed: -300 is refused above, while 0 loads and stays 0.
    Content::AddDocument("shop/special", "ShopShelf:\n  items:\n    Heart: {price: {Coin: 0}}\n");
    auto& shop = dynamic_cast<ShopConfig&>(Content::RequireRecord("shop/config"));
    const ShopItem* heart = shop.FindShopItem([](const ShopItem& item) { return item.shopItemId == "shopID_heart"; });
    ASSERT_NE(heart, nullptr);
    EXPECT_EQ(heart->payments.front().amount, 0);
}
