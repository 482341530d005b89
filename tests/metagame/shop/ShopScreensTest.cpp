#include "characters/hero/PlayerZabu.h"
#include "characters/hero/customization/PlayerCustomization.h"
#include "data/GameDataId.h"
#include "data/save/SaveDataSystem.h"
#include "data/stats/Stat.h"
#include "data/stats/StatsManager.h"
#include "engine/audio/Sounds.h"
#include "engine/base/Files.h"
#include "engine/content/Content.h"
#include "engine/core/Application.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenGraphics.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Frame.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Localization.h"
#include "foundation/events/GameEvents.h"
#include "game/Game.h"
#include "game/audio/MusicManager.h"
#include "game/camera/LevelCamera.h"
#include "game/camera/VirtualCameraManager.h"
#include "metagame/shop/ShopManager.h"
#include "metagame/shop/screens/UIPremium.h"
#include "metagame/shop/screens/UIQuickChange.h"
#include "metagame/shop/screens/UIShop.h"
#include "metagame/shop/screens/UIShopItemCard.h"
#include "metagame/shop/screens/UIShopList.h"
#include "support/TestEngine.h"
#include "ui/BootScreens.h"
#include "ui/framework/MenuManager.h"
#include "ui/framework/UI.h"
#include "ui/framework/UISpriteDatabase.h"
#include "ui/hud/UIHud.h"
#include "ui/menus/PreviewRenderer.h"
#include "ui/menus/UIMainMenu.h"

namespace {

/// The whole game at its main menu, with the shop's key and bananas to spend.
class ShopScreens : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(BootScreens(engine));
        engine.Seconds(3);
        if (!Game::isInitialized) GameInitializedEvent{}.CallEvent();
        Game::save->AddTransaction(GameDataTransaction(GameDataId::kShopKey, 1));
        Game::save->AddTransaction(GameDataTransaction(GameDataId::kBanana, 10000));
        UI::menu->GoTo(UI::GetPanel<UIShop3D>(), false, true);
        engine.Seconds(1);
        shop = UI::GetPanel<UIShop3D>();
        items = UI::GetPanel<UIShopNew2>();
    }

    void Open(InputAction section) {
        shop->OnInputAction(section);
        engine.Seconds(1.5f);
        ASSERT_TRUE(items->isActiveScreen());
    }

    void Buy() {
        items->OnInputAction(InputAction::Shop_ItemBuy);
        engine.Seconds(1.5f);
    }

    static int Bananas() { return Game::save->GetDataById(GameDataId::kBanana); }
    /// What the catalogue asks for the item, before any discount.
    static int ListPrice(std::string_view shopItemId) {
        const ShopItem* item = Game::shop->shopConfig->GetShopItemById(shopItemId);
        EXPECT_NE(item, nullptr) << shopItemId;
        return item ? item->payments.front().amount : 0;
    }
    static bool IsShown(Object* element) {
        Animator* animator = element ? element->GetComponent<Animator>() : nullptr;
        return animator && animator->IsIn("Show");
    }

    TestEngine engine;
    UIShop3D* shop = nullptr;
    UIShopNew2* items = nullptr;
};

}  // namespace

// A restart while the shop is open, on its front screen or on a page of its items, keeps the shop's music on.
TEST_F(ShopScreens, ARestartInTheShopKeepsItsMusic) {
    MusicManager& music = *Game::music;
    GameRestartEvent{}.CallEvent();
    EXPECT_EQ(music.currentTrack(), MusicManager::TrackId::Shop) << "on its front screen";
    Open(InputAction::Shop_Powerups);
    GameRestartEvent{}.CallEvent();
    EXPECT_EQ(music.currentTrack(), MusicManager::TrackId::Shop) << "among its items";
    UI::menu->Clear();
    UI::menu->GoTo(UI::GetPanel<UIMainMenu>());
    engine.Seconds(1);
    GameRestartEvent{}.CallEvent();
    EXPECT_EQ(music.currentTrack(), MusicManager::TrackId::Menu) << "out of the shop";
}

TEST_F(ShopScreens, BuyingAnUpgradeTakesItsPriceAndMovesOnToTheNextLevel) {
    Open(InputAction::Shop_Powerups);
    ASSERT_EQ(items->selectedShopItemId, "shopID_upgrade_dash_1");
    const int price = ListPrice("shopID_upgrade_dash_1");
    Buy();
    EXPECT_EQ(Bananas(), 10000 - price);
    EXPECT_EQ(Game::save->GetDataById("Upgrade_Dash_1"), 1);
    EXPECT_EQ(items->selectedShopItemId, "shopID_upgrade_dash_2");

    // What is owned is offered for sale no more, and buying it all the same changes nothing.
    items->OnInputAction(InputAction::Generic_Left);
    engine.Seconds(1);
    ASSERT_EQ(items->selectedShopItemId, "shopID_upgrade_dash_1");
    EXPECT_FALSE(Game::shop->shopConfig->GetShopItemById("shopID_upgrade_dash_1")->canPurchase());
    EXPECT_FALSE(IsShown(items->object().Find("Body/Board/Detail/Buy"))) << "no buy button for what he owns";
    EXPECT_TRUE(IsShown(items->object().Find("Body/Board/Detail/Owned")));
    Buy();
    EXPECT_TRUE(engine.TakeError("item already bought"));
    EXPECT_EQ(Bananas(), 10000 - price);
}

TEST_F(ShopScreens, ALockedLevelIsNeverBoughtEvenWithBananasEnough) {
    Open(InputAction::Shop_Powerups);
    Buy();
    Buy();
    Buy();
    // The fourth level waits for a statistic that a fresh save has not reached.
    ASSERT_EQ(items->selectedShopItemId, "shopID_upgrade_dash_4");
    const int before = Bananas();
    Buy();
    EXPECT_EQ(Bananas(), before);
    EXPECT_EQ(Game::save->GetDataById("Upgrade_Dash_4"), 0);
}

TEST_F(ShopScreens, AHatIsWornAsSoonAsItIsBoughtAndCanBeTakenOff) {
    Open(InputAction::Shop_Dresses);
    ASSERT_EQ(items->selectedShopItemId, "shopID_item_headgear_cap");
    Buy();
    EXPECT_EQ(Bananas(), 10000 - ListPrice("shopID_item_headgear_cap"));
    EXPECT_EQ(Game::save->userSettings.playerHeadCustomizationId, "Item_Headgear_Cap");

    items->OnInputAction(InputAction::Shop_ItemEquip);
    EXPECT_EQ(Game::save->userSettings.playerHeadCustomizationId, GameDataId::kNone);
}

TEST_F(ShopScreens, TheWardrobeListsOnlyTheHighestOwnedLevelOfEachGroup) {
    Open(InputAction::Shop_Powerups);
    Buy();
    Buy();
    const auto owned =
        UIQuickChange::GetBoughtShopItemsByCategory(*Game::shop->shopConfig, ShopItem::Category::PlayerUpgrade);
    ASSERT_EQ(owned.size(), 1u);
    EXPECT_EQ(owned.front()->shopItemId, "shopID_upgrade_dash_2");
}

TEST_F(ShopScreens, TheWardrobeTakesOffTheHatByItsFirstEntryAndItsBackKeyKeepsIt) {
    Open(InputAction::Shop_Dresses);
    Buy();
    UI::menu->GoTo(UI::GetPanel<UIQuickChange>(), false, true);
    engine.Seconds(1);
    auto* wardrobe = UI::GetPanel<UIQuickChange>();
    auto* panel = wardrobe->GetComponentInChildren<UIQuickChangeSelectItems>(Search::IncludeInactive);
    auto* list = panel->GetComponentInChildren<UIQuickChangeList>(Search::IncludeInactive);

    // The back key of the screen closes the list without putting on what it had chosen.
    wardrobe->HandleCategorySelection(QuickChangeCategory::Hats);
    engine.Seconds(1);
    ASSERT_TRUE(panel->isVisible);
    ASSERT_EQ(list->selectedListElement->gameDataId, "Item_Headgear_Cap");
    list->SelectListItemIndex(0);
    wardrobe->OnInputAction(InputAction::Generic_Back);
    engine.Seconds(1);
    EXPECT_FALSE(panel->isVisible);
    EXPECT_EQ(Game::save->userSettings.playerHeadCustomizationId, "Item_Headgear_Cap");

    // The list's own button wears the choice, and the first entry is no hat at all.
    wardrobe->HandleCategorySelection(QuickChangeCategory::Hats);
    engine.Seconds(1);
    list->SelectListItemIndex(0);
    panel->OnInputAction(InputAction::Shop_ItemEquip);
    EXPECT_EQ(Game::save->userSettings.playerHeadCustomizationId, GameDataId::kNone);
}

// Zabu's picture hangs 40 units in from the left of the wardrobe, his buttons 40 in from the right and the board of
// what he owns 24 in from the right. Up to 16:9 those are the screen's sides; on a wider screen they are the sides of
// the middle 16:9 of it, so that the three stay as close together as at 16:9 instead of parting to the edges.
TEST_F(ShopScreens, TheWardrobeHoldsTogetherInTheMiddleSixteenByNineOfAWiderScreen) {
    auto* wardrobe = UI::GetPanel<UIQuickChange>();
    UI::menu->GoTo(wardrobe, false, true);
    engine.Seconds(1);
    wardrobe->HandleCategorySelection(QuickChangeCategory::Hats);
    engine.Seconds(1);
    Object& screen = wardrobe->object();
    for (const Vec2i& size : {Vec2i{800, 600}, Vec2i{1024, 768}, Vec2i{1280, 720}, Vec2i{1920, 1080}, Vec2i{2560, 1080},
                              Vec2i{1680, 720}, Vec2i{720, 1280}}) {
        Screen::SetSize(size);
        engine.Frames(2);
        const float unit = Canvas::scale();
        const float across = float(size.x) / unit;
        const float side = (across - std::min(across, 600.0f * 16 / 9)) / 2;  // Beyond 16:9, in units.
        const auto inFromLeft = [&](std::string_view path) {
            return Frame::Of(*screen.Find(path)).screenRect().x / unit;
        };
        const auto inFromRight = [&](std::string_view path) {
            return (float(size.x) - Frame::Of(*screen.Find(path)).screenRect().max().x) / unit;
        };
        const std::string where = Format("at {0}x{1}", size.x, size.y);
        EXPECT_NEAR(inFromLeft("Middle/Zabu"), side + 40, 0.5f) << where;
        EXPECT_NEAR(inFromRight("Middle/Categories"), side + 40, 0.5f) << where;
        EXPECT_NEAR(inFromRight("Items/Board/Plate"), side + 24, 0.5f) << where;
    }
    Screen::SetSize(Screen::kDefaultSize);
}

TEST(ShopSections, HatPinsAreSoldBesideTheUpgradesAndAMixOfBothSectionsOpensTheThingsToWear) {
    using Category = ShopItem::Category;
    struct Case {
        Category category;
        ShopSection section;
    };
    for (const Case& c :
         {Case{Category::Headgear, ShopSection::Customize}, Case{Category::Costume, ShopSection::Customize},
          Case{Category::HatPin, ShopSection::Upgrade}, Case{Category::Special, ShopSection::Upgrade},
          Case{Category::AnimalUpgrade | Category::PlayerUpgrade, ShopSection::Upgrade},
          Case{Category::Headgear | Category::HatPin, ShopSection::Customize}}) {
        EXPECT_EQ(UIShopNew2::GetSectionForCategory(c.category), c.section) << int(c.category);
    }
}

// The section's title carries the picture of the card that opened it, and changes with the section.
TEST_F(ShopScreens, EachSectionShowsThePictureOfItsCardBesideItsTitle) {
    const auto picture = [](Object& screen, const char* path) {
        return screen.Find(path)->GetComponent<Image>()->sprite.get();
    };
    const struct {
        InputAction open;
        const char* card;
    } sections[] = {{InputAction::Shop_Dresses, "Buttons/Dress/Icon"},
                    {InputAction::Shop_Powerups, "Buttons/Perks/Icon"},
                    {InputAction::Shop_Dresses, "Buttons/Dress/Icon"}};
    for (const auto& [open, card] : sections) {
        SCOPED_TRACE(card);
        Open(open);
        ASSERT_NE(items->object().Find("Heading/Icon"), nullptr);
        EXPECT_EQ(picture(items->object(), "Heading/Icon"), picture(shop->object(), card));
        items->OnInputAction(InputAction::Generic_Back);
        engine.Seconds(1);
    }
    EXPECT_NE(picture(shop->object(), "Buttons/Dress/Icon"), picture(shop->object(), "Buttons/Perks/Icon"));
}

TEST_F(ShopScreens, EachRowSitsUnderTheHeaderOfItsKindAndTheTabsFollowTheChoice) {
    Open(InputAction::Shop_Dresses);
    auto* list = items->GetComponentInChildren<UIShopList>(Search::IncludeInactive);
    auto* filters = items->GetComponentInChildren<UIShopFilters>(Search::IncludeInactive);
    ASSERT_TRUE(list && filters);
    for (const UIShopElement* row : list->listElements()) {
        if (!row->object().activeInHierarchy()) continue;
        const auto* header = row->object().parent()->GetComponent<UIShopCategory>();
        ASSERT_NE(header, nullptr) << row->currentShopItem->shopItemId;
        EXPECT_EQ(header->category, row->currentShopItem->category) << row->currentShopItem->shopItemId;
    }
    // Only the kinds of this section that have something to sell get a tab.
    const auto shownTabs = [filters] {
        ShopItem::Category shown = ShopItem::Category::None;
        for (const UIShopCategory* tab : filters->filters) {
            if (tab->object().activeSelf()) shown |= tab->category;
        }
        return shown;
    };
    EXPECT_EQ(shownTabs(), ShopItem::Category::Headgear | ShopItem::Category::Glidegear | ShopItem::Category::Costume);
    EXPECT_EQ(filters->selectedCategories, ShopItem::Category::Headgear);

    // A tap on the costumes' tab chooses the first costume; choosing a hat again lights the hats' tab.
    const auto tab = [filters](ShopItem::Category category) {
        return *std::ranges::find_if(filters->filters,
                                     [category](const UIShopCategory* each) { return each->category == category; });
    };
    tab(ShopItem::Category::Costume)->toggle->Click();
    engine.Seconds(0.5f);
    ASSERT_TRUE(list->selectedListElement);
    EXPECT_EQ(list->selectedListElement->currentShopItem->category, ShopItem::Category::Costume);
    EXPECT_TRUE(tab(ShopItem::Category::Costume)->toggle->isOn());
    // The list slides that first costume into view, a little in from its start, so the last glider still shows.
    engine.Seconds(1);
    const Rect view = list->frame().screenRect(), card = list->selectedListElement->frame().screenRect();
    EXPECT_GT(card.x, view.x + card.width / 2);
    EXPECT_LT(card.x + card.width, view.x + view.width);
    list->SelectShopItemId("shopID_item_headgear_cap");
    EXPECT_EQ(filters->selectedCategories, ShopItem::Category::Headgear);
    EXPECT_TRUE(tab(ShopItem::Category::Headgear)->toggle->isOn());
    EXPECT_FALSE(tab(ShopItem::Category::Costume)->toggle->isOn());

    Buy();
    items->OnInputAction(InputAction::Generic_Back);
    engine.Seconds(1);
    Open(InputAction::Shop_Powerups);
    EXPECT_EQ(shownTabs(), ShopItem::Category::AnimalUpgrade | ShopItem::Category::PlayerUpgrade |
                               ShopItem::Category::Special | ShopItem::Category::HatPin);
}

TEST_F(ShopScreens, TheWardrobePicturesZabuOnItsOwnStageAndTheLevelIsNotDrawnMeanwhile) {
    auto* wardrobe = UI::GetPanel<UIQuickChange>();
    PreviewRenderer* preview = PreviewRenderer::instance.get();
    ASSERT_TRUE(wardrobe && preview && Game::levelCamera);
    const Camera* level = Game::levelCamera->camera();
    EXPECT_FALSE(preview->object().activeSelf());

    UI::menu->GoTo(wardrobe, false, true);
    engine.Seconds(1.5f);
    ASSERT_TRUE(wardrobe->isActiveScreen());
    EXPECT_TRUE(preview->object().activeSelf());
    ASSERT_NE(preview->renderTexture, nullptr);
    EXPECT_FALSE(level->isActiveAndEnabled());
    EXPECT_TRUE(Graphics::isBackdropFrozen());

    wardrobe->OnInputAction(InputAction::Generic_Back);
    engine.Seconds(1.5f);
    EXPECT_FALSE(preview->object().activeSelf());
    EXPECT_TRUE(level->isActiveAndEnabled());
    EXPECT_FALSE(Graphics::isBackdropFrozen()) << "the next screen would blur the wardrobe's last picture";
}

// Whatever Zabu wears is drawn whole in the wardrobe's picture: nothing of him or it runs off its edge, and no glider
// swallows a tall hat, as its canopy once did the Viking helmet's horns.
TEST_F(ShopScreens, TheWardrobesPictureHoldsEveryHatGliderAndCostumeWhole) {
    StartOffscreenGraphics();
    PreviewRenderer* preview = PreviewRenderer::instance.get();
    UI::menu->GoTo(UI::GetPanel<UIQuickChange>(), false, true);
    engine.Seconds(1.5f);
    ASSERT_TRUE(preview && preview->object().activeInHierarchy());
    Object& zabu = *preview->object().Find("Zabu");
    Camera& camera = *preview->object().Find("Camera")->GetComponent<Camera>();
    auto& head = *zabu.GetComponent<PlayerHeadCustomization>();
    const Vec2i size(120);
    const auto edgeIsClear = [&size](const Bitmap& picture) {
        for (int i = 0; i < size.x; ++i) {
            for (const Vec2i& at : {Vec2i(i, 0), Vec2i(i, size.y - 1), Vec2i(0, i), Vec2i(size.x - 1, i)}) {
                if (picture.At(at.x, at.y)[3] != 0) return false;
            }
        }
        return true;
    };
    const auto changed = [](const Bitmap& a, const Bitmap& b) {
        int count = 0;
        for (size_t i = 0; i < a.bytes.size(); i += 4) {
            int difference = 0;
            for (size_t c = 0; c < 4; ++c) difference += std::abs(int(a.bytes[i + c]) - int(b.bytes[i + c]));
            count += difference > 24;
        }
        return count;
    };
    const auto draw = [](Object* model, bool shown) {
        for (MeshRenderer* renderer : model->GetComponentsInChildren<MeshRenderer>(Search::IncludeInactive)) {
            renderer->SetEnabled(shown);
        }
    };
    // How much of the hat shows with the glider, of what shows without it: only the grips may cross it.
    const auto hatShownUnder = [&](Object* glider) {
        Object* hat = head.currentAttachedCustomization();
        const Bitmap whole = camera.Capture(size);
        draw(hat, false);
        const Bitmap hatless = camera.Capture(size);
        draw(glider, false);
        const Bitmap bare = camera.Capture(size);
        draw(hat, true);
        const Bitmap gliderless = camera.Capture(size);
        draw(glider, true);
        return float(changed(whole, hatless)) / float(std::max(1, changed(gliderless, bare)));
    };
    const auto checkAll = [&](auto& wearer, const auto* database, bool underViking) {
        ASSERT_NE(database, nullptr);
        for (const auto& item : database->items()) {
            const std::string& id = item.customizationId;
            wearer.Attach(id);
            // A glider bounces as it shows; the picture is judged once it has settled.
            engine.Frames(underViking ? 21 : 3);
            Object* model = wearer.currentAttachedCustomization();
            ASSERT_NE(model, nullptr) << id;
            EXPECT_TRUE(edgeIsClear(camera.Capture(size))) << id << " runs off the picture";
            if (underViking) {
                EXPECT_GT(hatShownUnder(model), 0.85f) << id << " hides the helmet's horns";
            }
        }
    };
    const std::string folder = "characters/zabu/customization/";
    checkAll(head, Content::Load<PlayerHeadCustomizationDatabase>(folder + "headgear"), false);
    head.Attach("Item_Headgear_Viking");
    checkAll(*zabu.GetComponent<PlayerGlideCustomization>(),
             Content::Load<PlayerGlideCustomizationDatabase>(folder + "glidegear"), true);
    checkAll(*zabu.GetComponent<PlayerCostumeCustomization>(),
             Content::Load<PlayerCostumeCustomizationDatabase>(folder + "costumes"), false);
}

// The shop's screen of items freezes the blurred world behind it once it is up; whatever comes after it blurs the
// world as it is, not the stall (the game over after a run, the pause screen).
TEST_F(ShopScreens, LeavingTheShopLetsTheBlurredBackdropFollowTheWorldAgain) {
    Open(InputAction::Shop_Dresses);
    EXPECT_TRUE(Graphics::isBackdropFrozen());
    items->OnInputAction(InputAction::Generic_Back);
    engine.Seconds(1.5f);
    EXPECT_FALSE(items->isActiveScreen());
    EXPECT_FALSE(Graphics::isBackdropFrozen());
}

// The level's Zabu stands about where the wardrobe pictures him, and the world behind the screen is blurred from the
// level: he is out of it while the screen is up, and comes back in what was chosen there.
TEST_F(ShopScreens, TheWardrobeLeavesNoSecondZabuInTheWorldBehindItAndDressesTheOneWhoComesBack) {
    Open(InputAction::Shop_Dresses);
    Buy();
    items->OnInputAction(InputAction::Generic_Back);
    engine.Seconds(1.5f);
    ASSERT_TRUE(Game::player);
    const auto drawn = [] {
        std::vector<const Renderer*> shown;
        for (const Renderer* part : Game::player->GetComponentsInChildren<MeshRenderer>()) {
            if (part->isActiveAndEnabled()) shown.push_back(part);
        }
        for (const Renderer* shadow : Game::player->GetComponentsInChildren<BlobShadow>()) {
            if (shadow->isActiveAndEnabled()) shown.push_back(shadow);
        }
        return shown.size();
    };
    const size_t inCap = drawn();
    ASSERT_EQ(Game::save->userSettings.playerHeadCustomizationId, "Item_Headgear_Cap");

    auto* wardrobe = UI::GetPanel<UIQuickChange>();
    UI::menu->GoTo(wardrobe, false, true);
    for (int frame = 0; frame < 60 && !wardrobe->isVisible; ++frame) engine.Frames(1);
    ASSERT_TRUE(wardrobe->isVisible);
    EXPECT_EQ(drawn(), 0u) << "from its first frame, before the world behind is blurred";
    engine.Seconds(1.5f);
    auto* panel = wardrobe->GetComponentInChildren<UIQuickChangeSelectItems>(Search::IncludeInactive);
    wardrobe->HandleCategorySelection(QuickChangeCategory::Hats);
    engine.Seconds(1);
    panel->GetComponentInChildren<UIQuickChangeList>(Search::IncludeInactive)->SelectListItemIndex(0);
    panel->OnInputAction(InputAction::Shop_ItemEquip);
    engine.Seconds(1);
    EXPECT_EQ(drawn(), 0u);

    wardrobe->OnInputAction(InputAction::Generic_Back);
    engine.Seconds(1.5f);
    const size_t bareHeaded = drawn();
    EXPECT_GT(bareHeaded, 1u) << "his figure and shadow are back";
    EXPECT_LT(bareHeaded, inCap) << "without the cap taken off in the wardrobe";
}

// A price's currency sign stands clear of its digits, on a card and in the detail, however long the amount; a free
// thing shows the word alone, in the middle.
TEST_F(ShopScreens, APricesSignStandsClearOfItsDigitsWhateverTheirLength) {
    Open(InputAction::Shop_Powerups);
    ShopItem& chosen = *Game::shop->shopConfig->GetShopItemById("shopID_upgrade_dash_1");
    ShopItem& other = *Game::shop->shopConfig->GetShopItemById("shopID_upgrade_glide_1");
    UIShopElement* card = nullptr;
    for (UIShopElement* row : items->GetComponentInChildren<UIShopList>()->listElements()) {
        if (row->currentShopItem == &other) card = row;
    }
    ASSERT_TRUE(card);
    const struct Place {
        const char* where;
        Object* price;
    } places[] = {{"detail", items->object().Find("Body/Board/Detail/Price")}, {"card", card->object().Find("Price")}};
    const Sprite* banana = UI::spriteDatabase()->GetSprite(GameDataId::kBanana).get();
    // Where the ink of a centred label's text begins and ends, in pixels.
    const auto ink = [](Label& label) {
        Frame& frame = Frame::Of(label.object());
        const Rect box = frame.screenRect();
        const float half = label.fitted().size().x * box.width / frame.width() / 2;
        return std::pair(box.x + box.width / 2 - half, box.x + box.width / 2 + half);
    };
    const int wasChosen = chosen.payments.front().amount, wasOther = other.payments.front().amount;
    for (const int amount : {5, 250, 12000, 999999, 0}) {
        chosen.payments.front().amount = other.payments.front().amount = amount;
        items->Refresh(true);
        card->Refresh();
        engine.Frames(2);
        const std::string shown = amount > 0 ? Format("{0}", amount) : Localization::Get("Shop/FREE", "FREE");
        for (const Place& place : places) {
            SCOPED_TRACE(Format("{0} {1}", place.where, amount));
            ASSERT_TRUE(place.price);
            Label* digits = nullptr;
            for (Label* label : place.price->GetComponentsInChildren<Label>()) {
                if (label->text() == shown) digits = label;
            }
            const Image* sign = nullptr;
            for (const Image* image : place.price->GetComponentsInChildren<Image>()) {
                if (image->sprite.get() == banana && image->isActiveAndEnabled()) sign = image;
            }
            ASSERT_TRUE(digits) << "the amount alone, with no sign in its text";
            const Rect pill = Frame::Of(*place.price).screenRect();
            const auto [left, right] = ink(*digits);
            EXPECT_LE(right, pill.x + pill.width);
            if (amount == 0) {
                EXPECT_FALSE(sign);
                EXPECT_NEAR(left + right, 2 * pill.x + pill.width, 2.0f) << "in the middle";
                continue;
            }
            ASSERT_TRUE(sign) << "beside the amount";
            const Rect icon = Frame::Of(sign->object()).screenRect();
            EXPECT_GE(icon.x, pill.x);
            EXPECT_GT(left - (icon.x + icon.width), icon.width / 8) << "the sign touches the digits";
        }
    }
    chosen.payments.front().amount = wasChosen;
    other.payments.front().amount = wasOther;
}

TEST_F(ShopScreens, ACardOutsideTheShopShowsTheLevelAndPriceOfAnUpgradeAndOnlyTheNameOfAThing) {
    Object& card = engine.Spawn(
        "{Canvas: {}, children: [{name: Name, Label: {text: ''}}, {name: Level, Label: {text: ''}}, "
        "{name: Price, Label: {text: ''}}, {name: Icon, Image: {}}]}");
    const auto label = [&card](const char* name) { return card.Find(name)->GetComponent<Label>(); };
    struct Card : UIShopItemCard {
        using UIShopItemCard::ShowShopItem;
        Card(Image* picture, Label* name, Label* level, Label* price) {
            icon = picture;
            textShopItemName = name;
            textLevel = level;
            textShopItemPrice = price;
        }
    };
    const Card parts(card.Find("Icon")->GetComponent<Image>(), label("Name"), label("Level"), label("Price"));
    ShopConfig& config = *Game::shop->shopConfig;
    parts.ShowShopItem(*config.GetShopItemById("shopID_upgrade_dash_2"));
    EXPECT_EQ(label("Price")->text(), "1000");
    EXPECT_TRUE(card.Find("Level")->activeSelf());
    EXPECT_NE(label("Level")->text().find('2'), std::string::npos) << label("Level")->text();

    parts.ShowShopItem(*config.GetShopItemById("shopID_item_headgear_cap"));
    EXPECT_EQ(label("Name")->text(), config.GetShopItemById("shopID_item_headgear_cap")->localizedTitle());
    EXPECT_FALSE(card.Find("Level")->activeSelf());
}

namespace {

const Label& Note(const UIShopNew2& items) {
    return *items.object().FindDescendant("Note")->GetComponent<Label>();
}
const Image& NoteIcon(const UIShopNew2& items) {
    return *items.object().FindDescendant("NoteIcon")->GetComponent<Image>();
}

}  // namespace

// The note tells how far the player has come: a level locked behind a statistic, and a world whose price drops with
// each ticket held, up to three.
TEST_F(ShopScreens, AnItemsNoteCountsWhatUnlocksItOrMakesItCheaperBesideItsOwnIcon) {
    const auto select = [this](const ShopItem& item) {
        items->SetSelectedShopItemId(item.shopItemId);
        items->Hide(true);
        items->Show(true);
        engine.Seconds(0.5f);
    };
    Open(InputAction::Shop_Powerups);
    // The warp gate's first level opens after ten trips through gates.
    const ShopItem* gate = Game::shop->shopConfig->GetShopItemWithPayout("Upgrade_WarpGate_1");
    ASSERT_NE(gate, nullptr);
    const ShopItem& locked = *gate;
    const IStat* stat = Game::stats->TryGetStatInfo(locked.unlockStatId);
    ASSERT_TRUE(stat && stat->target() == 10);
    select(locked);
    EXPECT_EQ(Note(*items).text(),
              locked.localizedUnlockDesc() + Format(" <size=80%><style=HLY>({0}/10)</style></size>", stat->count()));
    EXPECT_EQ(NoteIcon(*items).sprite, Sprite::Find("ui/kit/icons/lock"));
    EXPECT_TRUE(NoteIcon(*items).object().activeSelf());

    Game::save->AddTransaction(GameDataTransaction(GameDataId::kNorthPoleTicket, 1));
    const ShopItem& world = *Game::shop->shopConfig->GetShopItemWithPayout(GameDataId::kUnlockLevelSnow);
    ASSERT_EQ(world.paymentDiscount.maxStack, 3);
    select(world);
    EXPECT_EQ(Note(*items).text(), world.localizedDiscountDesc() + " <size=80%><style=HLY>(1/3)</style></size>");
    EXPECT_EQ(NoteIcon(*items).sprite, Sprite::Find("ui/kit/icons/info-round"));

    // A level's name is held to the words that follow it.
    const ShopItem& level = *Game::shop->shopConfig->GetShopItemById("shopID_upgrade_dash_2");
    select(level);
    const std::string* prefix = Localization::Find("Menu/SHOP_DESCRIPTION_LEVEL_PREFIX");
    ASSERT_NE(prefix, nullptr);
    EXPECT_EQ(items->object().FindDescendant("Description")->GetComponent<Label>()->text(),
              "<style=HLY>" + Format(*prefix, 2) + "<nbsp></style>" + level.localizedDescription());
}

// The shop shows the HUD as a pause does, and takes it away again on the way back to the menu; the item screen, opened
// straight from elsewhere, brings the shop's camera with it.
TEST_F(ShopScreens, TheShopShowsTheHudAsAPauseDoesUntilItIsLeft) {
    ASSERT_TRUE(UI::hud->isVisible);
    EXPECT_EQ(UI::hud->layoutStyle(), UIHud::LayoutStyle::Pause);
    Open(InputAction::Shop_Dresses);
    EXPECT_TRUE(UI::hud->isVisible) << "the item screen keeps it";
    items->OnInputAction(InputAction::Generic_Back);
    engine.Seconds(1.5f);
    ASSERT_TRUE(shop->isActiveScreen());
    EXPECT_TRUE(UI::hud->isVisible);
    shop->OnInputAction(InputAction::Generic_Back);
    engine.Seconds(1.5f);
    EXPECT_FALSE(UI::hud->isVisible);
    EXPECT_EQ(VirtualCameraManager::currentActive, VirtualCameraId::None);

    UI::menu->GoToShop(ShopItem::Category::Headgear);
    engine.Seconds(1.5f);
    ASSERT_TRUE(items->isActiveScreen());
    EXPECT_EQ(VirtualCameraManager::currentActive, VirtualCameraId::Shop);
    EXPECT_EQ(UI::hud->layoutStyle(), UIHud::LayoutStyle::Pause);
}

// A worn thing is also an owned one: its row keeps the mark of having been bought.
TEST_F(ShopScreens, AWornRowKeepsItsBoughtMark) {
    Open(InputAction::Shop_Dresses);
    Buy();
    ASSERT_EQ(Game::save->userSettings.playerHeadCustomizationId, "Item_Headgear_Cap");
    Object& row = items->GetComponentInChildren<UIShopList>()->selectedListElement->object();
    EXPECT_TRUE(row.Find("Worn")->activeSelf());
    EXPECT_TRUE(row.Find("Bought")->activeSelf());
}

// The wardrobe offers to put on only what he is not wearing: his own hat says it is worn.
TEST_F(ShopScreens, TheWardrobeOffersToWearOnlyWhatHeIsNotWearing) {
    Open(InputAction::Shop_Dresses);
    Buy();
    ASSERT_EQ(Game::save->userSettings.playerHeadCustomizationId, "Item_Headgear_Cap");
    UI::menu->GoTo(UI::GetPanel<UIQuickChange>(), false, true);
    engine.Seconds(1);
    auto* wardrobe = UI::GetPanel<UIQuickChange>();
    auto* panel = wardrobe->GetComponentInChildren<UIQuickChangeSelectItems>(Search::IncludeInactive);
    auto* list = panel->GetComponentInChildren<UIQuickChangeList>(Search::IncludeInactive);
    const auto offers = [&] {
        const bool wear = panel->object().FindDescendant("Wear")->activeInHierarchy();
        const bool worn = panel->object().FindDescendant("Worn")->activeInHierarchy();
        EXPECT_NE(wear, worn);
        return wear ? "wear" : "worn";
    };

    wardrobe->HandleCategorySelection(QuickChangeCategory::Hats);
    engine.Seconds(1);
    ASSERT_EQ(list->selectedListElement->gameDataId, "Item_Headgear_Cap");
    EXPECT_STREQ(offers(), "worn");
    list->SelectListItemIndex(0);  // No hat.
    engine.Frames(1);
    EXPECT_STREQ(offers(), "wear");
    panel->OnInputAction(InputAction::Shop_ItemEquip);
    engine.Seconds(1);

    // Now that he wears none, the hat is the one offered, and no hat is what he wears.
    wardrobe->HandleCategorySelection(QuickChangeCategory::Hats);
    engine.Seconds(1);
    EXPECT_EQ(list->selectedListElement->gameDataId, GameDataId::kNone);
    EXPECT_STREQ(offers(), "worn");
    list->SelectListItemIndex(1);
    engine.Frames(1);
    EXPECT_STREQ(offers(), "wear");
}

// A row shows the level to buy next, and its padlock says whether that level may be bought yet: after the first level
// of the totem, the second waits for ten magnets and wears the padlock, in colour since the totem is his; after the
// first dash, the second waits for nothing and has none.
TEST_F(ShopScreens, ARowsPadlockIsThatOfTheNextLevelToBuy) {
    Open(InputAction::Shop_Powerups);
    UIShopList& list = *items->GetComponentInChildren<UIShopList>();
    const auto row = [&](std::string_view firstLevel) -> Object& {
        for (UIShopElement* element : list.listElements()) {
            if (!element->shopItems.empty() && element->shopItems.front()->shopItemId == firstLevel) {
                return element->object();
            }
        }
        ADD_FAILURE() << firstLevel;
        return items->object();
    };
    struct Case {
        const char *first, *second;
        bool padlock;
    };
    for (const auto [first, second, padlock] : {Case{"shopID_upgrade_totem_1", "shopID_upgrade_totem_2", true},
                                                Case{"shopID_upgrade_dash_1", "shopID_upgrade_dash_2", false}}) {
        SCOPED_TRACE(first);
        items->SetSelectedShopItemId(first);
        items->Hide(true);
        items->Show(true);
        engine.Seconds(0.5f);
        Buy();
        ASSERT_EQ(items->selectedShopItemId, second);
        Object& shown = row(first);
        EXPECT_EQ(shown.GetComponent<UIShopElement>()->currentShopItem->shopItemId, second);
        EXPECT_EQ(shown.Find("Lock")->activeSelf(), padlock);
        EXPECT_EQ(shown.Find("Icon")->GetComponent<Image>()->color, kWhite) << "the first level is his";
    }
}

// The front of the shop opens the free bananas without a click of its own; the item screen's button clicks once, and
// is counted as a visit of the free bananas from the shop's button.
TEST_F(ShopScreens, OnlyTheItemScreensFreeBananasButtonClicks) {
    const auto clicks = [] { return Sounds::CountPlaying("UI_Generic_Click"); };
    ASSERT_TRUE(engine.RunUntil([&] { return clicks() == 0; }, 2));
    shop->OnInputAction(InputAction::Shop_Premium_Bananas);
    engine.Frames(1);
    ASSERT_TRUE(UI::popupPremium->isVisible);
    EXPECT_EQ(clicks(), 0) << "the front of the shop";
    UI::popupPremium->OnInputAction(InputAction::Generic_Back);
    engine.Seconds(1);
    ASSERT_FALSE(UI::popupPremium->isVisible);

    Open(InputAction::Shop_Dresses);
    ASSERT_TRUE(engine.RunUntil([&] { return clicks() == 0; }, 2));
    items->OnInputAction(InputAction::Shop_Premium_Bananas);
    engine.Frames(1);
    ASSERT_TRUE(UI::popupPremium->isVisible);
    EXPECT_EQ(clicks(), 1) << "the item screen";
    // Only the item screen's button is counted as a visit from the shop's button.
    const Files::Contents sent = Files::Read(Application::dataFolder() / "Analytics" / "engine.jsonl");
    ASSERT_TRUE(sent);
    int visits = 0;
    for (size_t at = sent.bytes.find("Visit_Premium_ShopButton"); at != std::string::npos;
         at = sent.bytes.find("Visit_Premium_ShopButton", at + 1)) {
        ++visits;
    }
    EXPECT_EQ(visits, 1) << sent.bytes;
}

// The title stands in the middle for a thing on its own and beside the pips for a level; a price in coins shows the
// coin's own sign, any other the sprite of its currency, and a free thing neither.
TEST_F(ShopScreens, TheDetailPanelHasATitleForAThingAndOneForALevelAndASignForCoins) {
    Open(InputAction::Shop_Powerups);
    Object* detail = items->object().FindDescendant("Detail");
    ASSERT_NE(detail, nullptr);
    Object *centered = detail->FindDescendant("TitleCenter"), *beside = detail->FindDescendant("TitleOffset");
    Object *coins = detail->Find("Price/Sum/Coin"), *other = detail->Find("Price/Sum/Icon");
    ASSERT_TRUE(centered && beside && coins && other) << "two titles and two signs";
    Object &center = *centered, &offset = *beside, &coin = *coins, &sign = *other;
    const auto select = [this](const ShopItem& item) {
        items->SetSelectedShopItemId(item.shopItemId);
        items->Hide(true);
        items->Show(true);
        engine.Seconds(0.5f);
    };
    // A level of a group paid in bananas, and a thing on its own paid in coins.
    const ShopItem& level = *Game::shop->shopConfig->GetShopItemById("shopID_upgrade_dash_1");
    ShopItem* single = nullptr;
    for (ShopItem& item : Game::shop->shopConfig->shopItems) {
        if (!item.isGroup() && !item.isPurchased() && !item.isHidden() && !item.isHiddenWhenLocked() &&
            item.payments.front().gameDataId == GameDataId::kCoin &&
            UIShopNew2::GetSectionForCategory(item.category) == ShopSection::Upgrade) {
            single = &item;
            break;
        }
    }
    ASSERT_TRUE(level.isGroup());
    ASSERT_NE(single, nullptr);

    select(level);
    EXPECT_TRUE(offset.activeSelf());
    EXPECT_FALSE(center.activeSelf());
    EXPECT_EQ(offset.GetComponent<Label>()->text(), level.localizedTitle());
    EXPECT_FALSE(coin.activeSelf());
    EXPECT_TRUE(sign.activeSelf());
    EXPECT_EQ(sign.GetComponent<Image>()->sprite, UI::spriteDatabase()->GetSprite(GameDataId::kBanana));

    select(*single);
    EXPECT_TRUE(center.activeSelf());
    EXPECT_FALSE(offset.activeSelf());
    EXPECT_EQ(center.GetComponent<Label>()->text(), single->localizedTitle());
    EXPECT_TRUE(coin.activeSelf());
    EXPECT_FALSE(sign.activeSelf());

    const int was = single->payments.front().amount;
    single->payments.front().amount = 0;
    items->Refresh(true);
    EXPECT_FALSE(coin.activeSelf()) << "free";
    EXPECT_FALSE(sign.activeSelf()) << "free";
    single->payments.front().amount = was;
}

// A worn row that shows a next level out of reach has its border dimmed: the kind's hue at half brightness, not gold.
TEST_F(ShopScreens, AWornRowShowingALevelOutOfReachHasADimBorder) {
    Open(InputAction::Shop_Powerups);
    const ShopItem& fairy = *Game::shop->shopConfig->GetShopItemWithPayout("Item_HatPin_Fairy_1");
    items->SetSelectedShopItemId(fairy.shopItemId);
    items->Hide(true);
    items->Show(true);
    engine.Seconds(0.5f);
    Buy();
    UIShopElement& row = *items->GetComponentInChildren<UIShopList>()->selectedListElement;
    ASSERT_TRUE(row.shopItems.front()->isEquiped()) << "a pin is worn once bought";
    const ShopItem& next = *row.currentShopItem;
    ASSERT_FALSE(next.isPurchased());
    ASSERT_EQ(next.payments.front().gameDataId, GameDataId::kCoin);
    ASSERT_FALSE(next.canMakePayment());
    ASSERT_TRUE(row.object().Find("Worn")->activeSelf());

    const Color header = items->object().Find("List/Content/Pins")->GetComponent<UIShopCategory>()->color;
    const Color border = row.object().Find("Border")->GetComponent<Image>()->color;
    EXPECT_NEAR(std::max({border.r, border.g, border.b}), 0.5f, 1e-3f) << "value 0.5";
    const float scale = 0.5f / std::max({header.r, header.g, header.b});
    EXPECT_NEAR(border.r, header.r * scale, 1e-3f) << "the kind's hue and saturation";
    EXPECT_NEAR(border.g, header.g * scale, 1e-3f);
    EXPECT_NEAR(border.b, header.b * scale, 1e-3f);
    EXPECT_EQ(border.a, 1);
}
