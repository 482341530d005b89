// Expands the short forms of a ShopShelf into a ShopConfig's items and coupons.

#include <algorithm>

#include "data/GameDataId.h"
#include "metagame/Shorthand.h"
#include "metagame/shop/ShopConfig.h"

namespace {

/// What an item is, going by how its id begins.
struct ShopItemKind {
    // Compared with the start of the item's written name, before any id is made from it.
    std::string_view prefix;
    // The flags every item of this kind gets; those written on the item are added to them.
    ShopItem::Flag flags;
    // The category used when the item names none.
    ShopItem::Category category;
};

// The first match wins, and the empty prefix matches every name. It has to stay last: before the
// others it would hide them, and without it the search in AddShopItem could end on nothing and
// still be dereferenced.
constexpr ShopItemKind kShopItemKinds[] = {
    {"Item_Headgear_", ShopItem::Flag::Item | ShopItem::Flag::Headgear, ShopItem::Category::Headgear},
    {"Item_GlideGear_", ShopItem::Flag::Item | ShopItem::Flag::Glidegear, ShopItem::Category::Glidegear},
    {"Item_Costume_", ShopItem::Flag::Item | ShopItem::Flag::Costume, ShopItem::Category::Costume},
    {"Item_HatPin_", ShopItem::Flag::Item | ShopItem::Flag::HatPin, ShopItem::Category::HatPin},
    {"Upgrade_", ShopItem::Flag::Upgrade, ShopItem::Category::PlayerUpgrade},
    {"", ShopItem::Flag::None, ShopItem::Category::Special},
};

// "Item_Headgear_Cap" becomes "shopID_item_headgear_cap".
std::string DefaultShopItemId(std::string name) {
    // The step through unsigned char matters because tolower is undefined for negative values,
    // which a plain char may hold.
    for (char& letter : name) letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    return "shopID_" + name;
}

/// "Item_Headgear_Cap" has the coupon "Coupon_Headgear_Cap".
std::string OwnCouponId(std::string_view title) {
    // A title without an underscore is kept whole: find gives npos, adding 1 wraps it round to 0,
    // and "Cap" becomes "Coupon_Cap".
    return Format("Coupon_{0}", title.substr(title.find('_') + 1));
}

Coupon ReadCoupon(const std::string& id, const Node& node) {
    node.AllowKeys("a coupon", {"off", "maxStack"});
    return {id, node.Require("off").AsFloat(), node["maxStack"].Or(1)};
}

/// A price is paid in bananas or coins, and never pays the player: `{Banana: 300}`.
void ReadItemPayments(ShopItem& item, const Node& price) {
    // An empty map is refused too, so an item cannot become free by leaving its price blank; a
    // price of 0 has to be written out.
    if (!price.isMap() || price.size() == 0) price.Fail("a price is an amount of bananas or coins, as {Banana: 300}");
    for (const auto& [id, amount] : price.entries()) {
        if (id.text() != GameDataId::kBanana && id.text() != GameDataId::kCoin) {
            id.Fail("a price is paid in {0} or {1}, not in \"{2}\"", GameDataId::kBanana, GameDataId::kCoin, id.text());
        }
        if (amount.AsInt() < 0) amount.Fail("a price cannot be less than nothing");
        item.payments.emplace_back(id.text(), amount.AsInt());
    }
}

void ReadItemPrice(ShopItem& item, const Node& node, ShopConfig& shop) {
    ReadItemPayments(item, node.Require("price"));
    // The discount may be left out, but once written it needs all three of its values.
    if (const Node& discount = node["discount"]) {
        discount.AllowKeys("a discount", {"stat", "off", "maxStack"});
        item.paymentDiscount = {discount.Require("stat").AsEnum<StatId>(), discount.Require("off").AsFloat(),
                                discount.Require("maxStack").AsInt()};
    }
    // Each entry is either the name of a coupon known to the shop or a map that defines the item's
    // own coupon on the spot.
    for (const Node& coupon : Shorthand::OneOrMany(node["coupon"])) {
        // At this point the title is still the one AddShopItem was given. For the levels of a
        // group that is the group's name, so they all come to the same coupon id.
        const std::string id = coupon.isScalar() ? coupon.text() : OwnCouponId(item.locTermTitle);
        // The first level to define the shared coupon adds it, and later levels find it there;
        // their own map is then not read.
        if (coupon.isMap() && !shop.GetCoupon(id)) shop.coupons.push_back(ReadCoupon(id, coupon));
        if (!shop.GetCoupon(id)) coupon.Fail("there is no coupon \"{0}\"", id);
        // The item takes a copy, so later growth of the shop's list cannot leave it pointing at
        // moved coupons.
        item.coupons.push_back(*shop.GetCoupon(id));
    }
}

void ReadItemUnlock(ShopItem& item, const Node& unlock) {
    // Leaving out the whole entry is what makes an item open from the start. NameItemTerms relies
    // on this being set before it runs.
    item.unlockedByDefault = unlock.isNull();
    unlock.AllowKeys("unlock", {"mission", "stat", "zabuLevel"});
    item.unlockMissionId = unlock["mission"].Or("");
    item.unlockStatId = Shorthand::EnumOr(unlock["stat"], StatId::None);
    item.unlockZabuLevel = unlock["zabuLevel"].Or(0);
}

/// A line that an item has no use for gets no term, or the shop would show the term itself.
void NameItemTerms(ShopItem& item, const std::string& name, const Node& node) {
    // For a level the name carries its number, so "Upgrade_X" has "Upgrade_X_2_DESC" for its
    // second level, while the title stays common to the group.
    item.locTermDescription = name + "_DESC";
    if (!item.unlockedByDefault) item.locTermUnlockDesc = name + "_UNLOCK";
    if (item.canDiscount()) item.locTermDiscountDesc = name + "_DISCOUNT";

    const Node& terms = node["terms"];
    terms.AllowKeys("terms", {"title", "description", "unlock", "discount", "info"});
    // A written term wins, and otherwise the value set so far is handed back as its own default.
    // The info line has no such default and stays empty unless written.
    item.locTermTitle = terms["title"].Or(item.locTermTitle.c_str());
    item.locTermDescription = terms["description"].Or(item.locTermDescription.c_str());
    item.locTermUnlockDesc = terms["unlock"].Or(item.locTermUnlockDesc.c_str());
    item.locTermDiscountDesc = terms["discount"].Or(item.locTermDiscountDesc.c_str());
    item.locTermInfoDesc = terms["info"].Or("");
}

/// `title` is the name of the group for one of its levels, and otherwise the item's own.
ShopItem& AddShopItem(ShopConfig& shop, const std::string& name, const std::string& title, const Node& written) {
    const Node node = written.Substituted(Node::Map({{Node::Scalar("id"), Node::Scalar(name)}}));
    node.AllowKeys("a shop item",
                   {"price", "pays", "id", "icon", "category", "flags", "unlock", "discount", "coupon", "terms"});
    // The lookup goes by the written name, so an id given by hand does not change an item's kind.
    const ShopItemKind& kind =
        *std::ranges::find_if(kShopItemKinds, [&](const ShopItemKind& kind) { return name.starts_with(kind.prefix); });

    ShopItem item;
    item.shopItemId = node["id"] ? node["id"].text() : DefaultShopItemId(name);
    // Ids have to be unique because the save keeps its records by them; two items under one id
    // would share a record.
    if (shop.GetShopItemById(item.shopItemId)) node.Fail("there is already an item \"{0}\"", item.shopItemId);
    item.locTermTitle = title;
    item.icon.Load(node["icon"], {});
    // Written flags can add to those of the kind but not take them away, whereas a written
    // category replaces the kind's.
    item.flags = kind.flags | Shorthand::EnumOr(node["flags"], ShopItem::Flag::None);
    item.category = Shorthand::EnumOr(node["category"], kind.category);
    // An item that does not say what it pays pays out itself, by name.
    item.payouts = Shorthand::Amounts(node["pays"] ? node["pays"] : Node::Scalar(name));
    // Price, unlock and terms are read in this order: the price needs the title before written
    // terms can replace it, and the terms need to know whether the item is locked and can be
    // discounted.
    ReadItemPrice(item, node, shop);
    ReadItemUnlock(item, node["unlock"]);
    NameItemTerms(item, name, node);
    // The reference holds only until the next item is added, since the list may move its items as
    // it grows.
    return shop.shopItems.emplace_back(std::move(item));
}

/// Key by key, so that a price in coins replaces a default in bananas rather than joining it.
Node LaidOver(const Node& shared, const Node& own) {
    // With {price: {Coin: 5}} over a shared {price: {Banana: 300}, icon: a}, the result has the
    // price in coins and the icon. Only the top level is merged; a nested map is taken whole from
    // one side.
    std::vector<Node::Entry> entries(own.entries().begin(), own.entries().end());
    for (const Node::Entry& entry : shared.entries()) {
        if (!own[entry.key.text()]) entries.push_back(entry);
    }
    return Node::Map(std::move(entries), own);
}

void AddShopGroup(ShopConfig& shop, const std::string& name, const Node& node) {
    const Node& levels = node["levels"];
    // Names count from 1 and indexes from 0: three levels of "Upgrade_X" become "Upgrade_X_1" to
    // "Upgrade_X_3", with indexes 0 to 2 and a count of 3.
    for (int index = 0; const Node& level : levels.items()) {
        // The group's own keys serve as defaults for each level. "levels" is dropped first because
        // AddShopItem does not accept it as a key.
        ShopItem& item =
            AddShopItem(shop, Format("{0}_{1}", name, index + 1), name, LaidOver(node.Without("levels"), level));
        item.groupName = name;
        item.groupIndex = index++;
        item.groupCount = static_cast<int>(levels.size());
    }
}

}  // namespace

void ShopConfig::OnLoaded(const LoadContext&) {
    // The coupons of every shelf are read before any item, so an item may name a coupon from a
    // shelf that comes later.
    for (const Asset<ShopShelf>& shelf : shelves) {
        for (const auto& [id, coupon] : shelf->coupons.entries()) coupons.push_back(ReadCoupon(id.text(), coupon));
    }
    for (const Asset<ShopShelf>& shelf : shelves) {
        for (const auto& [name, written] : shelf->items.entries()) {
            // Defaults of the shelf lie under the item's own keys, and for a group AddShopGroup
            // lays each level over the result: level, then group, then shelf.
            const Node node = LaidOver(shelf->defaults, written);
            if (node["levels"]) {
                AddShopGroup(*this, name.text(), node);
            } else {
                AddShopItem(*this, name.text(), name.text(), node);
            }
        }
    }
}
