/*
 * Drives the shop's two screens: the front, whose buttons follow the 3D scene, and the item
 * screen, where things are browsed, bought and worn. The item screen lives on currentSection and
 * selectedShopItemId, which must be set before it is shown, because Show builds the filters, rows
 * and selection from them. Later selections, level changes, purchases and equips lead back to
 * Refresh, which redraws the panel from the current item. The item card used outside the shop and
 * the menu's jumps into the shop are here too.
 */
#include "metagame/shop/screens/UIShop.h"

#include "data/GameDataId.h"
#include "data/GameDataUtil.h"
#include "data/objectives/ObjectivesManager.h"
#include "data/save/SaveDataSystem.h"
#include "data/stats/Stat.h"
#include "data/stats/StatsManager.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ParticleEmitter.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/render/Screen.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UiTweens.h"
#include "foundation/AnimatorExtensions.h"
#include "foundation/SafetyExtensions.h"
#include "foundation/events/MetagameEvents.h"
#include "game/Game.h"
#include "game/audio/MusicManager.h"
#include "game/camera/VirtualCameraManager.h"
#include "metagame/shop/ShopManager.h"
#include "metagame/shop/screens/Shop3D.h"
#include "metagame/shop/screens/UIPremium.h"
#include "metagame/shop/screens/UIShopItemCard.h"
#include "services/Analytics.h"
#include "services/AnalyticsEvents.h"
#include "ui/framework/MenuManager.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIInventory.h"
#include "ui/framework/UIPopup.h"
#include "ui/framework/UISpriteChange.h"
#include "ui/framework/UISpriteDatabase.h"
#include "ui/framework/UITrackers.h"
#include "ui/hud/UIHud.h"

REGISTER(UIShop3D);
REGISTER(UIShopNew2);

using SafetyExtensions::SetActiveSafe;

namespace {

// State names that the elements' animators must have; ShowAnimElem plays them and Refresh tests
// for them.
const AnimationName kShowState = "Show", kHideState = "Hide";
constexpr float kDescriptionFadeSeconds = 0.15f;

// Counts text of nothing but whitespace as empty, so that a note translated as a single space is
// hidden.
bool IsBlank(std::string_view text) {
    return Trim(text).empty();
}

}  // namespace

// The front of the shop.

void UIShop3D::OnCreate() {
    UIPanel::OnCreate();
    // A tap on the shopkeeper reaches him through an invisible button that stays over him.
    if (Button* touch = buttonShopKeeper ? buttonShopKeeper->GetComponent<Button>() : nullptr) {
        touch->clicked.Connect(this, [] {
            // The scene is looked up at the tap, not captured when connecting, because it may not
            // exist at either moment.
            if (Game::shop3D) Game::shop3D->TouchShopKeeper();
        });
    }
}

void UIShop3D::Show(bool instant) {
    UIPanel::Show(instant);
    if (Shop3D* scene = Game::shop3D.get()) {
        // The buttons get their targets anew on each showing, from the scene that exists then.
        if (buttonDress) buttonDress->SetTarget(scene->buttonDressTarget.get());
        if (buttonPerks) buttonPerks->SetTarget(scene->buttonPerksTarget.get());
        if (buttonShopKeeper) buttonShopKeeper->SetTarget(scene->animatorShopKeeper.get());
    }
    VirtualCameraManager::Activate(VirtualCameraId::Shop);
    // Show and Hide share this handle; without the kill, a fade-out still running would work
    // against the new fade-in.
    buttonsFade.Kill();
    // Runs on unscaled time, so the buttons appear even when game time is slowed or stopped.
    buttonsFade = Tweens::Fade(buttonsCanvasGRP.get(), 1, 0.25f).Unscaled();
    if (inventory) inventory->SetEnabled(true);
    if (UI::hud) UI::hud->Show(UIHud::LayoutStyle::Pause, instant);
    if (Game::music) Game::music->Play(MusicManager::TrackId::Shop);
}

void UIShop3D::Hide(bool instant) {
    // Asked before the base Hide runs, so the answer describes the stack as it was when the hiding
    // began.
    const bool wasOnStack = UI::menu && UI::menu->IsPanelInStack(this);
    UIPanel::Hide(instant);
    if (inventory) inventory->SetEnabled(false);
    buttonsFade.Kill();
    buttonsFade = Tweens::Fade(buttonsCanvasGRP.get(), 0, 0.5f).Unscaled();
    // Opening the item screen on top keeps the shop's camera, HUD and music; going back to the menu does not.
    if (instant || wasOnStack || !UI::hud || !UI::hud->isVisible) return;
    UI::hud->Hide(false);
    VirtualCameraManager::Activate(VirtualCameraId::None);
    if (Game::music) Game::music->Play(MusicManager::TrackId::Menu);
}

void UIShop3D::EnterShop3D() {
    if (Game::shop3D) Game::shop3D->OnReset();
}

// Called by the item screen on its way out, to take the 3D scene back to its main view.
void UIShop3D::ExitShopNew() {
    if (Game::shop3D) Game::shop3D->BackToMain();
}

void UIShop3D::OpenItemScreen(ShopSection section) {
    UI::PlayClickSoundEffect();
    auto* items = UI::GetPanel<UIShopNew2>();
    if (!items) return;
    // Must come before GoTo, since the item screen's Show reads the section. It also drops the
    // remembered item, so the screen opens at the first row of that section.
    items->SetSection(section);
    UI::menu->GoTo(items, false, true);
    // The scene is told which side was entered once the screen change is under way; without a
    // scene the item screen still opens.
    if (Shop3D* scene = Game::shop3D.get())
        section == ShopSection::Upgrade ? scene->PerksEnabed() : scene->DressEnabled();
}

void UIShop3D::OnInputAction(InputAction inputAction) {
    UIPanel::OnInputAction(inputAction);
    // The front stays on the stack beneath the item screen, so input is left alone unless this is
    // the screen in front.
    if (!isActiveScreen()) return;
    switch (inputAction) {
        case InputAction::Generic_Back:
        case InputAction::Generic_Exit:
            UI::PlayBackSoundEffect();
            UI::menu->GoBack();
            return;
        case InputAction::Shop_Dresses: return OpenItemScreen(ShopSection::Customize);
        case InputAction::Shop_Powerups: return OpenItemScreen(ShopSection::Upgrade);
        case InputAction::Shop_Premium_Bananas:
            // Silent here: the free-bananas page makes its own sounds.
            if (UI::popupPremium) UI::popupPremium->ShowBananas();
            return;
        default: return;
    }
}

// A card of an item outside the shop.

void UIShopItemCard::ShowShopItem(const ShopItem& item) const {
    const std::optional<float> coupons = item.TryGetCombinedCoupons();
    if (coupons && textShopItemCoupon) textShopItemCoupon->SetText(ShopItem::FormatCouponDiscountFactor(*coupons));
    if (couponLabel) couponLabel->SetActive(coupons.has_value());
    if (icon) icon->sprite = item.icon;
    if (textShopItemName) textShopItemName->SetText(item.localizedTitle());
    if (textShopItemCategory) textShopItemCategory->SetText(item.localizedCategory());

    const ShopItem::Payment discounted = item.GetDiscountedPrice();
    if (textShopItemPrice) textShopItemPrice->SetNumber(discounted.amount);
    if (textShopItemPriceIcon && UI::spriteDatabase()) {
        textShopItemPriceIcon->sprite = UI::spriteDatabase()->GetSprite(discounted.gameDataId);
    }
    if (textShopItemPriceDiscount) {
        // The discounted price less the full one, so a reduction reads as a negative number: 80
        // instead of 100 gives -20. Without a discount the label is hidden.
        textShopItemPriceDiscount->SetNumber(discounted.amount - item.payments.front().amount);
        textShopItemPriceDiscount->object().SetActive(item.isDiscounted());
    }
    if (textLevel) {
        const std::string* prefix = Localization::Find("Menu/SHOP_DESCRIPTION_LEVEL_PREFIX");
        // The level appears only for an item in a group and when the prefix term exists. It counts
        // from 1, so groupIndex 0 reads as level 1.
        const bool shown = item.isGroup() && prefix;
        if (shown) textLevel->SetText(Format(*prefix, item.groupIndex + 1));
        textLevel->object().SetActive(shown);
    }
}

// The item screen.

ShopItem::Category UIShopNew2::GetCategoriesForSection(ShopSection section) {
    using Category = ShopItem::Category;
    // Hat pins grant perks, so they are sold beside the upgrades.
    if (section == ShopSection::Upgrade) {
        return Category::AnimalUpgrade | Category::PlayerUpgrade | Category::Special | Category::HatPin;
    }
    return Category::Headgear | Category::Glidegear | Category::Costume;
}

// Finds the section that holds all the given flags, by checking that no bit lies outside the
// section's set. HatPin alone gives Upgrade, Headgear with Costume gives Customize, and a mix such
// as HatPin with Headgear fits neither and falls back to Customize. None fits both and also gives
// Customize, which is tested first.
ShopSection UIShopNew2::GetSectionForCategory(ShopItem::Category category) {
    const auto within = [category](ShopSection section) {
        return (category & ~GetCategoriesForSection(section)) == ShopItem::Category::None;
    };
    if (within(ShopSection::Customize)) return ShopSection::Customize;
    return within(ShopSection::Upgrade) ? ShopSection::Upgrade : ShopSection::Customize;
}

// The remembered item belongs to the old section, and Show would prefer it to the first row of the
// new one.
void UIShopNew2::SetSection(ShopSection section) {
    currentSection = section;
    selectedShopItemId.reset();
}

// Prepares the screen to open at one item, taking the section from the item's own category. An id
// that is unknown or not listed in the shop leads to the Customize section.
void UIShopNew2::SetSelectedShopItemId(const std::string& shopItemId) {
    const ShopItem* item = Game::shop ? Game::shop->shopConfig->GetShopItemById(shopItemId) : nullptr;
    if (item && IsListedInShop(*item)) {
        selectedShopItemId = shopItemId;
        currentSection = GetSectionForCategory(item->category);
    } else {
        currentSection = ShopSection::Customize;
    }
}

// Narrows the list to the category just to find its first row, then remembers that row's first
// item. Show widens the list to the whole section again and selects by the id. With no row in the
// category, the section and item stay as the caller set them.
void UIShopNew2::SetSelectedCategory(ShopItem::Category category) {
    list->SetVisible(category);
    const UIShopElement* row = list->GetFirstVisibleElement(category);
    if (!row || row->shopItems.empty()) return;
    selectedShopItemId = row->shopItems.front()->shopItemId;
    currentSection = GetSectionForCategory(category);
}

void UIShopNew2::Show(bool instant) {
    UIPanel::Show(instant);
    UI::RefreshBackgroundBlur(true);
    if (inventory) inventory->SetEnabled(true);
    // The rows are built once; later showings reuse them and refresh their state.
    if (Game::shop && !list->isInitialized) list->Initialize(*Game::shop->shopConfig);

    const ShopItem::Category categories = GetCategoriesForSection(currentSection);
    if (shopFilters) {
        // Categories without a listed item get no filter button, even if the section allows them.
        shopFilters->Initialize(categories & list->listedCategories);
        shopFilters->onCategorySelection.Connect(
            this, [this](ShopItem::Category category) { HandleCategorySelection(category); });
    }
    // Visibility has to be set before the first visible row is asked for below, or the answer
    // could come from the section shown before.
    list->SetVisible(categories);
    // Connected on each showing and disconnected in Hide, so that a hidden screen does not react
    // to the list.
    list->onListElementSelection.Connect(this, [this](UIShopElement* row) { HandleShopElemSelection(row); });
    if (textSection) {
        textSection->SetTerm(currentSection == ShopSection::Upgrade ? "Shop/SECTION_PERKS" : "Shop/SECTION_DRESS");
    }
    UISpriteChange::RefreshChildren(object(), currentSection);
    // A remembered item wins, which is how the jumps from elsewhere land on their target and how
    // the screen returns to the last choice. Otherwise the first row of the section is selected,
    // and the filter follows that row's item.
    if (selectedShopItemId) {
        const ShopItem* item = Game::shop ? Game::shop->shopConfig->GetShopItemById(*selectedShopItemId) : nullptr;
        if (shopFilters && item) shopFilters->SetSelected(item->category);
        list->SelectShopItemId(*selectedShopItemId);
    } else {
        list->SelectListElement(list->GetFirstVisibleElement(categories));
        const UIShopElement* row = list->selectedListElement.get();
        if (shopFilters && row && row->currentShopItem) shopFilters->SetSelected(row->currentShopItem->category);
    }
    list->ScrollToListElement(list->selectedListElement.get(), true);
    list->RefreshAll();
    // Instant, so the panel opens with its elements already in their final states instead of
    // animating from those of the last item.
    Refresh(true);
    // The HUD and the camera are set here as well as on the front screen, because GoToShop can
    // open this screen without passing through it.
    if (UI::hud) UI::hud->Show(UIHud::LayoutStyle::Pause, instant);
    VirtualCameraManager::Activate(VirtualCameraId::Shop);
    if (Game::objectives) Game::objectives->Progress(ObjectiveEvent::Visit_Shop, 1);
}

void UIShopNew2::OnTransitionInComplete() {
    UIPanel::OnTransitionInComplete();
    // The level camera stops only once the transition is over; until then the level is still drawn
    // behind the screen. Hide starts it again.
    UI::RefreshBackgroundBlur(false);
    UI::SetLevelCameraRendering(false);
}

void UIShopNew2::OnVisibilityChanged(bool visible) {
    UIPanel::OnVisibilityChanged(visible);
    if (background) background->SetActive(visible);
}

void UIShopNew2::Hide(bool instant) {
    UIPanel::Hide(instant);
    // Matches the connections made in Show.
    list->onListElementSelection.Disconnect(this);
    if (shopFilters) shopFilters->onCategorySelection.Disconnect(this);
    if (inventory) inventory->SetEnabled(false);
    // However it goes, the level is drawn again behind whatever comes next, and blurred as it is.
    UI::SetLevelCameraRendering(true);
    UI::RefreshBackgroundBlur(true);
    // An instant hide builds the rows ahead of the first Show, which then skips that work. It also
    // gives SetSelectedCategory rows to search before the screen has been shown. A list already
    // built is reported and left alone.
    if (instant && Game::shop) {
        if (list->isInitialized) {
            Log::Warning("shop list already initialized");
        } else {
            list->Initialize(*Game::shop->shopConfig);
        }
    }
}

// A filter does not narrow the list: it selects the first row of its category and scrolls there,
// and rows of the other categories stay visible.
void UIShopNew2::HandleCategorySelection(ShopItem::Category categories) {
    UIShopElement* row = list->GetFirstVisibleElement(categories);
    list->SelectListElement(row);
    // The first of the kind stands a little in from the left, so that the kind before it still shows: the offset
    // counts to the left of the list's start, so it is negative here.
    constexpr float kLeadIn = 240;
    list->ScrollToListElement(row, false, Vec2(-kLeadIn, 0));
}

void UIShopNew2::HandleShopElemSelection(UIShopElement* row) {
    if (row && row->currentShopItem) {
        // The id is kept through Hide, so the screen comes back to the same item; leaving with
        // Back, SetSection and a jump to a category clear it.
        selectedShopItemId = row->currentShopItem->shopItemId;
        if (shopFilters) shopFilters->SetSelected(row->currentShopItem->category);
    }
    // Also run without a usable row, because Refresh is what hides the description then.
    Refresh(false);
}

// Shows or hides an element through its animator. An element without one is simply switched on or
// off; one with an animator stays active, and its Hide state takes it out of view.
void UIShopNew2::ShowAnimElem(Object* element, bool show, bool instant) {
    if (!element) return;
    Animator* animator = element->GetComponent<Animator>();
    if (!animator) return element->SetActive(show);
    element->SetActive(true);
    const AnimationName target = show ? kShowState : kHideState;
    // Already in the wanted state: playing it again would restart the animation on each Refresh.
    if (animator->IsIn(target)) return;
    // An instant change enters the state at its end, 1.0, and an animated one at its start.
    animator->Play(target, instant ? 1.0f : 0.0f);
}

// Redraws the panel from the selected row's current item and stores nothing but the fade handle,
// so it can be called after each change. With instant set, elements jump to their states instead
// of animating.
void UIShopNew2::Refresh(bool instant) {
    UIShopElement* row = list->selectedListElement.get();
    SetActiveSafe(description ? &description->object() : nullptr, row && row->currentShopItem);
    // With no item the description is hidden and the rest keeps its last content.
    if (!row || !row->currentShopItem) return;
    ShopItem& item = *row->currentShopItem;
    const bool purchased = item.isPurchased();
    const bool unlocked = item.isUnlocked();

    descriptionFade.Kill();
    if (description) descriptionFade = Tweens::Fade(description.get(), 1, kDescriptionFadeSeconds).Unscaled();
    for (Label* title : {textDescriptionTitleCenter.get(), textDescriptionTitleOffset.get()}) {
        if (title) title->SetText(item.localizedTitle());
    }
    // A level's title gives way to its pips; a thing on its own has the panel's width for its title.
    SetActiveSafe(textDescriptionTitleCenter.get(), !item.isGroup());
    SetActiveSafe(textDescriptionTitleOffset.get(), item.isGroup());
    if (textDescription) {
        const std::string* prefix = Localization::Find("Menu/SHOP_DESCRIPTION_LEVEL_PREFIX");
        if (item.isGroup() && prefix) {
            textDescription->SetText("<style=HLY>" + Format(*prefix, item.groupIndex + 1) + "<nbsp></style>" +
                                     item.localizedDescription());
        } else {
            textDescription->SetText(item.localizedDescription());
        }
    }
    if (levels) levels->SetShopItems(&item, row->shopItems);
    RefreshNote(item, purchased, unlocked);

    const bool canBuy = item.canPurchase();
    bool canEquip = false, canUnequip = false;
    if (purchased) {
        // Wearing concerns the highest bought level, not the one on view: browsing level 1 with
        // level 3 owned offers to wear level 3. The shown item is itself bought here, so the
        // search has a match.
        const ShopItem* target = item.FindLastGroupItem([](const ShopItem& level) { return level.isPurchased(); });
        canEquip = target->canEquip();
        canUnequip = target->canUnequip();
    }
    ShowAnimElem(infoPrice, !purchased, instant);
    // The purchased sign is for things that are owned but can be neither worn nor taken off at the
    // moment; otherwise one of the equip buttons can stand there.
    ShowAnimElem(infoPurchased, purchased && !canEquip && !canUnequip, instant);
    ShowAnimElem(buttonLeft, item.prevGroupItem() != nullptr, instant);
    ShowAnimElem(buttonRight, item.nextGroupItem() != nullptr, instant);
    ShowAnimElem(buttonCannotBuy, !purchased && !canBuy, instant);
    // canPurchase does not settle whether the player can pay. The buy button stays for someone
    // short of money, and Purchase answers the tap with a popup.
    ShowAnimElem(buttonBuy, canBuy, instant);
    // Wearing and taking off swap in place, without a pop between them.
    const auto isShown = [](Object* element) {
        Animator* animator = element ? element->GetComponent<Animator>() : nullptr;
        return animator && animator->IsIn(kShowState);
    };
    // Read before either button is changed, since the first call below may already move one of
    // them out of its Show state.
    const bool swap = isShown(buttonEquip) || isShown(buttonUnequip);
    ShowAnimElem(buttonEquip, unlocked && canEquip, instant || swap);
    ShowAnimElem(buttonUnequip, unlocked && canUnequip, instant || swap);
    // What follows is about the price, whose element has just been hidden for a bought item.
    if (purchased) return;

    // The sign of the price's own currency stands beside the amount; a free thing has none.
    const ShopItem::Payment price = item.GetDiscountedPrice();
    const bool free = price.amount <= 0;
    if (textPrice) textPrice->SetText(free ? Localization::Get("Shop/FREE", "FREE") : Format("{0}", price.amount));
    // Coins have an icon object of their own, while other currencies share one whose sprite comes
    // from the database. At most one of the two shows, and neither for a free item.
    const bool coin = !free && price.gameDataId == GameDataId::kCoin;
    SetActiveSafe(iconDescriptionPriceCoin.get(), coin);
    SetActiveSafe(iconDescriptionPrice.get(), !free && !coin);
    if (!free && !coin && iconDescriptionPrice && UI::spriteDatabase()) {
        iconDescriptionPrice->sprite = UI::spriteDatabase()->GetSprite(price.gameDataId);
    }
    if (textDiscount) {
        // A price cut from 100 to 75 shows -25. If the discount brings the price to 0, the text
        // says it is free and this number is hidden.
        textDiscount->SetFormatted("{0}", price.amount - item.payments.front().amount);
        textDiscount->object().SetActive(price.amount > 0 && item.isDiscounted());
    }
}

// Picks one note by priority: the unlock condition while the item is locked, then the info text
// once it is bought, then the discount or coupon text. The icon beside it is the lock in the first
// case and the info sign in the others.
void UIShopNew2::RefreshNote(const ShopItem& item, bool purchased, bool unlocked) {
    // How far the player has come, after the note: "(3/5)".
    const auto withCount = [](const std::string& note, int count, int target) {
        return note + Format(" <size=80%><style=HLY>({0}/{1})</style></size>", count, target);
    };
    std::string note;
    bool shown = false, locked = false;
    if (item.hasUnlockConditions() && !unlocked) {
        const IStat* stat = Game::stats ? Game::stats->TryGetStatInfo(item.unlockStatId) : nullptr;
        // A count helps only when there are several steps: a target of 5 with 3 done adds "(3/5)",
        // while a target of 1 leaves the plain text. A missing stat also leads to the plain text.
        if (stat && stat->target() > 1) {
            note = withCount(item.localizedUnlockDesc(), stat->count(), stat->target());
        } else {
            note = item.localizedUnlockDesc();
            // The text then carries a placeholder for the level, which is filled in here.
            if (item.unlockZabuLevel > 0) note = Format(note, item.unlockZabuLevel);
        }
        // Something bought while its condition is unmet shows no unlock note.
        shown = !purchased;
        locked = true;
    } else if (purchased) {
        note = item.localizedInfoDesc();
        shown = !IsBlank(note);
    } else {
        const std::string discount = item.localizedDiscountDesc();
        // The item's own discount comes before its coupons; when it has both, the coupon text is
        // not used.
        if (item.canDiscount()) {
            const ShopItem::PaymentDiscount& by = item.paymentDiscount;
            note = by.maxStack > 1 ? withCount(discount, by.count(), by.maxStack) : discount;
            // Tests the bare text, not the finished note: with a count added, the note would no
            // longer be blank even if there were nothing to say.
            shown = !IsBlank(discount);
        } else if (item.hasCoupons()) {
            const Coupon* best = item.TryGetBestCoupon();
            note = best && best->maxStack > 1 ? withCount(discount, best->discountCount(), best->maxStack) : discount;
            shown = !IsBlank(discount);
        }
    }
    if (textDescriptionSub) {
        // The text is emptied as well as hidden, so no note of an earlier item is left in the
        // label.
        textDescriptionSub->SetText(shown ? note : std::string());
        textDescriptionSub->object().SetActive(shown);
    }
    if (iconDescriptionSub) {
        iconDescriptionSub->sprite = locked ? spriteLock : spriteInfo;
        iconDescriptionSub->object().SetActive(shown);
    }
}

void UIShopNew2::StopPurchaseEffects() {
    purchaseEffects.Stop();
}

void UIShopNew2::OnInputAction(InputAction inputAction) {
    UIPanel::OnInputAction(inputAction);
    // An input action cuts the effects short, even while another screen is in front. Purchase has
    // recorded the transaction before it starts the sequence, so the purchase itself stands.
    if (isShowingPurchaseEffects) StopPurchaseEffects();
    if (!isActiveScreen()) return;
    UIShopElement* row = list->selectedListElement.get();
    switch (inputAction) {
        case InputAction::Generic_Back:
        case InputAction::Generic_Exit:
            // Forgotten so that the next visit starts at the first row and not at this item.
            selectedShopItemId.reset();
            UI::PlayBackSoundEffect();
            UI::menu->GoBack();
            // The 3D scene is sent back too, if the front screen's panel exists.
            if (auto* shop = UI::TryGetPanel<UIShop3D>()) shop->ExitShopNew();
            return;
        case InputAction::Generic_Submit:
            // A row's own button selects it.
            if (UIButton* button = UIButton::current.get()) {
                if (auto* tapped = button->object().GetComponentInParent<UIShopElement>()) {
                    UI::PlayTickSoundEffect();
                    list->SelectListElement(tapped);
                }
            }
            return;
        case InputAction::Generic_Left:
        case InputAction::Generic_Right: {
            if (!row || !row->currentShopItem) return;
            // Right goes to the next higher level in the group and left to the lower one; at
            // either end nothing happens.
            const bool up = inputAction == InputAction::Generic_Right;
            ShopItem* level = up ? row->currentShopItem->nextGroupItem() : row->currentShopItem->prevGroupItem();
            if (!level) return;
            UI::PlaySound(up ? "UI_Shop_Level_Up" : "UI_Shop_Level_Down");
            // The row stays selected and only its level changes, so the remembered id and the
            // panel are updated here by hand.
            row->SelectShopItem(level);
            selectedShopItemId = level->shopItemId;
            return Refresh(false);
        }
        case InputAction::Shop_ItemBuy: return Purchase();
        case InputAction::Shop_Premium_Bananas:
            UI::PlayClickSoundEffect();
            if (UI::popupPremium) UI::popupPremium->ShowBananas();
            Analytics::Send(Analytics::EventType::Visit_Premium_ShopButton);
            return;
        // One action serves both wearing and taking off; Equip decides which from the item's
        // state.
        case InputAction::Shop_ItemEquip: Equip(); return Refresh(false);
        default: return;
    }
}

// Tells the player that the payment failed. The plain form has one button; the upsell form asks
// yes or no, and yes opens the banana page.
void UIShopNew2::ShowPopup(std::string_view spriteId, std::string_view term, bool upsell) {
    if (!UI::popupGeneric) return;
    PopupParams popup;
    if (UISpriteDatabase* sprites = UI::spriteDatabase()) popup.icon = sprites->GetSprite(spriteId);
    popup.SetMessageLocTerm(term);
    popup.SetButtonLocTerm(upsell ? "Menu/DEFAULT_YES" : "Menu/DEFAULT_OKAY");
    if (upsell) popup.SetButton2LocTerm("Menu/DEFAULT_NO");
    // Backing out counts as Cancel, which the upsell callback ignores.
    popup.buttonBackResponse = PopupResponse::Cancel;
    if (upsell) {
        // Captures nothing, so the answer does not depend on this screen still being there; the
        // premium popup is looked up when the answer comes.
        popup.callback = [](PopupResponse response) {
            if (response != PopupResponse::Accept) return;
            if (UI::popupPremium) UI::popupPremium->ShowBananas();
            Analytics::Send(Analytics::EventType::Visit_Premium_ShopUpsell);
        };
    }
    UI::popupGeneric->Show(std::move(popup));
}

// Buys the current item of the selected row. The checks come first and change nothing; then the
// objectives progress, the transaction is recorded, listeners and analytics are told, and the
// effects start.
void UIShopNew2::Purchase() {
    UIShopElement* row = list->selectedListElement.get();
    if (!row || !row->currentShopItem) return;
    ShopItem& item = *row->currentShopItem;
    if (item.isPurchased()) {
        Log::Error("item already bought ({0})", item.payouts.empty() ? std::string() : item.payouts.back().gameDataId);
        return;
    }
    // A tap as the buy button goes away must not buy what is locked or not for sale.
    if (!item.canPurchase()) return;
    const std::string& currency = item.payments.back().gameDataId;
    // Too little money ends here with a popup. Hearts and coins get a plain message, while
    // bananas, and a currency not known here after it is logged, get the offer to visit the banana
    // page.
    if (!item.canMakePayment()) {
        if (currency == GameDataId::kHeart) {
            ShowPopup(currency, "Shop/CANNOT_PAY_HEART", false);
        } else if (currency == GameDataId::kCoin) {
            ShowPopup(currency, "Shop/CANNOT_PAY_COINS", false);
        } else {
            if (currency != GameDataId::kBanana) Log::Error("unsupport payment type {0}", currency);
            ShowPopup(currency, "Shop/CANNOT_PAY_BANANAS_UPSELL", true);
        }
        return;
    }
    if (ObjectivesManager* objectives = Game::objectives.get()) {
        if (item.isCustomizable()) objectives->Progress(ObjectiveEvent::Purchase_Customizable, 1);
        objectives->Progress(currency == GameDataId::kCoin ? ObjectiveEvent::Purchase_Any_With_Coins
                                                           : ObjectiveEvent::Purchase_Any_With_Bananas,
                             1);
        objectives->Progress(ObjectiveEvent::Purchase_Any, 1);
    }
    // Recorded before the event and the analytics, so both see the item as bought.
    // SendAnalyticsEvents compares the purchase count with 1, so this purchase must already be
    // counted by then.
    Game::save->AddTransaction(item.transactions());
    ShopItemPurchasedEvent{.shopItem = &item}.CallEvent();
    SendAnalyticsEvents(item);
    UI::PlayBuySoundEffect();
    // Debug items are bought without the show.
    if (item.isDebug()) return;
    purchaseEffects = StartSequence(PurchaseEffectsSequence(&item, row));
}

// Plays the purchase in steps: price and buy button leave, the purchased sign comes and, if
// something else is due in its place, goes again before the panel moves on. The row is held as a
// Ref and tested before use, because the sequence runs over many frames.
Sequence UIShopNew2::PurchaseEffectsSequence(ShopItem* item, Ref<UIShopElement> elem) {
    // Waits for an element's state to have played, or not at all for one without an animator.
    const auto waitFor = [](Object* element) -> Sequence {
        // The frame lets the state just started by ShowAnimElem become current, so that its name,
        // and not that of the state before it, is read below.
        co_await NextFrame();
        Animator* animator = element ? element->GetComponent<Animator>() : nullptr;
        if (animator) co_await AnimatorExtensions::WaitWhilePlaying(animator, animator->currentState().name);
    };
    constexpr float kPurchasedPause = 0.5f;
    // While this is set, an input action stops the sequence.
    isShowingPurchaseEffects = true;
    if (_particlesPurchased) _particlesPurchased->Play();
    if (elem) elem->PlayPurchaseEffects(*item);
    list->RefreshAll();
    if (levels) levels->PlayPurchaseEffect(item->groupIndex);
    // A new thing is worn straight away. This stands before the first wait, so a tap that cuts the
    // effects short later does not leave it off.
    if (item->canEquip()) TryEquipItem(*item, true);
    ShowAnimElem(infoPrice, false, false);
    ShowAnimElem(buttonBuy, false, false);
    // Both elements began to hide together, so waiting for one after the other takes about as long
    // as the slower of the two.
    co_await waitFor(infoPrice);
    co_await waitFor(buttonBuy);
    ShowAnimElem(infoPurchased, true, false);
    co_await waitFor(infoPurchased);
    ShopItem* next = item->nextGroupItem();
    // The sign gives way when a next level, an equip button or another purchase of a consumable
    // can follow. Otherwise it stays, as Refresh would show it.
    if (next || item->canEquip() || item->canUnequip() || item->isConsumable()) {
        co_await WaitRealSeconds(kPurchasedPause);
        ShowAnimElem(infoPurchased, false, false);
        co_await waitFor(infoPurchased);
    }
    // Moves on to the next level so that its price is on view: after buying index 1 of three
    // levels, index 2 is selected. After the last level there is no next one and the row stays.
    if (next && elem) {
        elem->SelectShopItem(next);
        selectedShopItemId = next->shopItemId;
    }
    // Sets the panel from the item's real state, whatever the steps above have shown or hidden.
    Refresh(false);
    isShowingPurchaseEffects = false;
}

// Sends one general purchase event and then more specific ones for the same item, so a single
// purchase can send several. Debug items and items with a blank id send nothing.
void UIShopNew2::SendAnalyticsEvents(const ShopItem& item) {
    using Analytics::EventType;
    if (item.isDebug()) return;
    const std::string name(item.gameDataId());
    if (Trim(name).empty()) return;
    Analytics::Send(EventType::Purchase, "item", name);
    // Spending is reported for bananas and coins alone, with the discounted price.
    if (const ShopItem::Payment price = item.GetDiscountedPrice();
        price.gameDataId == GameDataId::kBanana || price.gameDataId == GameDataId::kCoin) {
        Analytics::Report<Analytics::CCR_SpendVirtualCurrencyEvent>(price.gameDataId, price.amount, name);
    }
    // Equals 1 for the very first purchase only because the count already includes this one.
    if (Game::stats && Game::stats->GetStatCount(StatId::Purchased_Any) == 1) {
        Analytics::Send(EventType::Purchase_First, "item", name);
    }
    if (item.isCostume()) Analytics::Send(EventType::Purchase_Costume, "item", name);
    if (item.isHeadgear()) Analytics::Send(EventType::Purchase_Hat, "item", name);
    if (item.isGlidegear()) Analytics::Send(EventType::Purchase_Parachute, "item", name);
    if (GameDataId::Contains(GameDataId::UPGRADES_KING, name)) {
        Analytics::Send(EventType::Purchase_Hat_KingOfTheJungle, "item", name);
    }
    using Kinds = std::initializer_list<std::pair<const GameDataId::Group*, EventType>>;
    // Sends at most one event, for the first group that contains the name, so the order of the
    // pairs decides if groups overlap.
    const auto sendFirstKind = [&name](Kinds kinds) {
        for (const auto& [group, event] : kinds) {
            if (GameDataId::Contains(*group, name)) return Analytics::Send(event, "item", name);
        }
    };
    using namespace GameDataId;
    if (item.isUpgrade()) {
        sendFirstKind({{&UPGRADES_GLIDE, EventType::Purchase_Upgrade_Glide},
                       {&UPGRADES_DASH, EventType::Purchase_Upgrade_Dash},
                       {&UPGRADES_TOTEM, EventType::Purchase_Upgrade_Totem},
                       {&UPGRADES_WARPGATE, EventType::Purchase_Upgrade_Warpgate},
                       {&UPGRADES_TOUCAN, EventType::Purchase_Upgrade_Toucan},
                       {&UPGRADES_BOAR, EventType::Purchase_Upgrade_Boar},
                       {&UPGRADES_GIRAFFE, EventType::Purchase_Upgrade_Giraffe},
                       {&UPGRADES_TURTLE, EventType::Purchase_Upgrade_Turtle},
                       {&UPGRADES_SNAKE, EventType::Purchase_Upgrade_Snake},
                       {&UPGRADES_PENGUIN, EventType::Purchase_Upgrade_Penguin},
                       {&UPGRADES_KANGAROO, EventType::Purchase_Upgrade_Kangaroo}});
    }
    if (item.isHatpin()) {
        sendFirstKind({{&HATPINS_HORSE, EventType::Purchase_HatPin_Horse},
                       {&HATPINS_FAIRY, EventType::Purchase_HatPin_Fairy},
                       {&HATPINS_LIANA, EventType::Purchase_HatPin_Liana},
                       {&HATPINS_LUCKY, EventType::Purchase_HatPin_Lucky},
                       {&HATPINS_GOLEM, EventType::Purchase_HatPin_Golem},
                       {&HATPINS_UNICORN, EventType::Purchase_HatPin_Unicorn},
                       {&HATPINS_RODEO, EventType::Purchase_HatPin_Rodeo},
                       {&HATPINS_GORILLA, EventType::Purchase_HatPin_Gorilla},
                       {&HATPINS_RETRODJ, EventType::Purchase_HatPin_RetroDJ},
                       {&HATPINS_COOLZABU, EventType::Purchase_HatPin_CoolZabu},
                       {&HATPINS_CRABBY, EventType::Purchase_HatPin_Crabby}});
    }
    // These compare the bought id itself, independent of the item's category.
    if (name == GameDataId::kHeart) Analytics::Send(EventType::Purchase_Heart);
    if (name == GameDataId::kBanana) Analytics::Send(EventType::Purchase_Bananas);
    if (name == "Special_NorthPoleTicket") Analytics::Send(EventType::Purchase_NorthPoleTicket);
}

// Acts on the highest bought level, the same one Refresh consults for its buttons, so the button
// on view and its effect agree even while another level is being browsed.
void UIShopNew2::Equip() {
    UIShopElement* row = list->selectedListElement.get();
    if (!row || !row->currentShopItem) return;
    ShopItem* target =
        row->currentShopItem->FindLastGroupItem([](const ShopItem& level) { return level.isPurchased(); });
    if (target->canEquip()) {
        TryEquipItem(*target, true);
        UI::PlaySound("UI_Shop_Equip");
    } else if (target->canUnequip()) {
        TryEquipItem(*target, false);
        UI::PlaySound("UI_Shop_Unequip");
    }
}

// Taking off is the same call with kNone as the id. The list is refreshed afterwards in each case,
// so the rows show the new state.
void UIShopNew2::TryEquipItem(ShopItem& item, bool equip) {
    const std::string id = equip ? std::string(item.gameDataId()) : std::string(GameDataId::kNone);
    if (item.isHeadgear()) {
        GameDataUtil::EquipHeadgear(id);
    } else if (item.isGlidegear()) {
        GameDataUtil::EquipGlidegear(id);
    } else if (item.isCostume()) {
        GameDataUtil::EquipCostume(id);
    } else if (item.isHatpin()) {
        int slot = 0;
        // A pin whose group is already worn keeps its slot, so a higher level replaces the lower
        // one and taking off clears the right slot. Otherwise it goes to the first free slot. With
        // none free it goes to slot 0 and replaces the pin there.
        if (!GameDataUtil::GetSlotEquipedHatPinGroup(item.gameDataId(), slot) &&
            !GameDataUtil::GetFirstFreeHatPinSlot(slot)) {
            slot = 0;
        }
        GameDataUtil::EquipHatPin(id, slot, true);
    }
    list->RefreshAll();
}

// The ways into the shop from elsewhere.

void MenuManager::GoToShop(const std::string& shopItemId) {
    // The selection is made before the screen opens, because Show reads it.
    if (auto* items = UI::GetPanel<UIShopNew2>()) items->SetSelectedShopItemId(shopItemId);
    GoToShopItemScreen();
}

void MenuManager::GoToShop(ShopItem::Category category) {
    if (auto* items = UI::GetPanel<UIShopNew2>()) {
        // Set before the search for a row: if the category has none listed, the screen still opens
        // in the right section, at its first row.
        items->currentSection = UIShopNew2::GetSectionForCategory(category);
        items->selectedShopItemId.reset();
        items->SetSelectedCategory(category);
    }
    GoToShopItemScreen();
}
