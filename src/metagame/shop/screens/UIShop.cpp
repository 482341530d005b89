#include "metagame/shop/screens/UIShop.h"

#include "data/GameDataId.h"
#include "data/GameDataUtil.h"
#include "data/objectives/ObjectivesManager.h"
#include "data/save/SaveDataSystem.h"
#include "engine/base/Log.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UiTweens.h"
#include "foundation/SafetyExtensions.h"
#include "foundation/events/MetagameEvents.h"
#include "game/Game.h"
#include "game/audio/MusicManager.h"
#include "game/camera/VirtualCameraManager.h"
#include "metagame/shop/ShopManager.h"
#include "metagame/shop/screens/Shop3D.h"
#include "metagame/shop/screens/UIPremium.h"
#include "services/Analytics.h"
#include "ui/framework/MenuManager.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIInventory.h"
#include "ui/framework/UIPopup.h"
#include "ui/framework/UISpriteDatabase.h"
#include "ui/framework/UITrackers.h"

REGISTER(UIShop3D);
REGISTER(UIShopElement);
REGISTER(UIShopList);
REGISTER(UIShopNew2);

using SafetyExtensions::SetActiveSafe;

namespace {

bool Listed(const ShopItem& item) {
    constexpr ShopItem::Category kUnlisted = ShopItem::Category::Hidden | ShopItem::Category::Debug;
    return !item.isHidden() && !item.isDebug() && !HasAny(item.category, kUnlisted) &&
           !HasAll(item.flags, ShopItem::Flag::Removed);
}

constexpr Color kPipSelected{1.0f, 0.85f, 0.23f}, kPipBought{0.42f, 0.75f, 0.29f},
    kPipEmpty{0.55f, 0.45f, 0.35f, 0.45f};

}  // namespace

// The front of the shop.

void UIShop3D::OnCreate() {
    UIPanel::OnCreate();
    // A tap on the shopkeeper reaches him through an invisible button that stays over him.
    if (Button* touch = buttonShopKeeper ? buttonShopKeeper->GetComponent<Button>() : nullptr) {
        touch->clicked.Connect(this, [] {
            if (Game::shop3D) Game::shop3D->TouchShopKeeper();
        });
    }
}

void UIShop3D::Show(bool instant) {
    UIPanel::Show(instant);
    if (Shop3D* scene = Game::shop3D.get()) {
        if (buttonDress) buttonDress->SetTarget(scene->buttonDressTarget.get());
        if (buttonPerks) buttonPerks->SetTarget(scene->buttonPerksTarget.get());
        if (buttonShopKeeper) buttonShopKeeper->SetTarget(scene->animatorShopKeeper.get());
    }
    VirtualCameraManager::Activate(VirtualCameraId::Shop);
    buttonsFade.Kill();
    buttonsFade = Tweens::Fade(buttonsCanvasGRP.get(), 1, 0.25f).Unscaled();
    if (inventory) inventory->SetEnabled(true);
    if (Game::music) Game::music->Play(MusicManager::TrackId::Shop);
}

void UIShop3D::Hide(bool instant) {
    const bool wasOnStack = UI::menu && UI::menu->IsPanelInStack(this);
    UIPanel::Hide(instant);
    if (inventory) inventory->SetEnabled(false);
    buttonsFade.Kill();
    buttonsFade = Tweens::Fade(buttonsCanvasGRP.get(), 0, 0.5f).Unscaled();
    // Opening the item screen on top keeps the shop's music; going back to the menu does not.
    if (instant || wasOnStack) return;
    VirtualCameraManager::Activate(VirtualCameraId::None);
    if (Game::music) Game::music->Play(MusicManager::TrackId::Menu);
}

void UIShop3D::EnterShop3D() {
    if (Game::shop3D) Game::shop3D->OnReset();
}

void UIShop3D::ExitShopNew() {
    if (Game::shop3D) Game::shop3D->BackToMain();
}

void UIShop3D::OpenItemScreen(ShopSection section) {
    UI::PlayClickSoundEffect();
    auto* items = UI::GetPanel<UIShopNew2>();
    if (!items) return;
    items->SetSection(section);
    UI::menu->GoTo(items, false, true);
    if (Shop3D* scene = Game::shop3D.get())
        section == ShopSection::Upgrade ? scene->PerksEnabed() : scene->DressEnabled();
}

void UIShop3D::OnInputAction(InputAction inputAction) {
    UIPanel::OnInputAction(inputAction);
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
            UI::PlayClickSoundEffect();
            if (UI::popupPremium) UI::popupPremium->ShowBananas();
            return;
        default: return;
    }
}

// A row.

ShopItem* UIShopElement::firstAvailable() const {
    for (ShopItem* item : shopItems) {
        if (!item->isPurchased()) return item;
    }
    return shopItems.empty() ? nullptr : shopItems.back();
}

void UIShopElement::SetShopItems(std::vector<ShopItem*> items) {
    shopItems = std::move(items);
    currentShopItem = firstAvailable();
    Refresh();
}

void UIShopElement::SelectShopItem(ShopItem* item) {
    currentShopItem = item;
    Refresh();
}

void UIShopElement::Refresh() {
    const ShopItem* item = currentShopItem;
    if (!item) return;
    const bool purchased = item->isPurchased();
    const bool unlocked = item->isUnlocked();
    if (_imageIcon) _imageIcon->sprite = item->icon;
    if (_textTitle) _textTitle->SetText(item->localizedTitle());
    SetActiveSafe(_imageLock ? &_imageLock->object() : nullptr, !unlocked && !purchased);
    SetActiveSafe(_imageBought ? &_imageBought->object() : nullptr, purchased && !item->isEquiped());
    SetActiveSafe(_imageEquiped ? &_imageEquiped->object() : nullptr, purchased && item->isEquiped());
    SetActiveSafe(_rtNew.get(), item->isNew());
    SetActiveSafe(_priceTag.get(), !purchased);
    if (_textPrice && !purchased) {
        const ShopItem::Payment price = item->GetDiscountedPrice();
        _textPrice->SetText(price.amount <= 0 ? Localization::Get("Shop/FREE", "FREE") : price.GetFormattedPrice());
    }
    if (_textCount) {
        if (item->isGroup()) {
            const auto owned =
                std::ranges::count_if(shopItems, [](const ShopItem* level) { return level->isPurchased(); });
            _textCount->SetFormatted("{0}/{1}", owned, std::ssize(shopItems));
        } else {
            _textCount->SetText("");
        }
    }
    SetActiveSafe(_imageBorderSelected ? &_imageBorderSelected->object() : nullptr, isSelected);
}

void UIShopElement::SetVisible(bool visible) {
    UIListElement::SetVisible(visible);
    if (_canvasGroup) _canvasGroup->alpha = visible ? 1.0f : 0.0f;
}

void UIShopElement::SetSelected(bool selected) {
    UIListElement::SetSelected(selected);
    if (selected && currentShopItem && currentShopItem->isNew()) {
        currentShopItem->data->isNew = false;
        if (Game::save) Game::save->SaveGameData();
    }
    if (!selected) currentShopItem = firstAvailable();
    Refresh();
}

// The list.

void UIShopList::Initialize(ShopConfig& config) {
    if (isInitialized) {
        Log::Warning("shop list already initialized");
        return;
    }
    isInitialized = true;
    std::vector<std::vector<ShopItem*>> groups;
    for (ShopItem& item : config.shopItems) {
        if (!Listed(item)) continue;
        if (!groups.empty() && groups.back().front()->SharesGroupWith(item)) {
            groups.back().push_back(&item);
        } else {
            groups.push_back({&item});
        }
    }
    for (int index = 0; index < std::ssize(groups); ++index) {
        UIShopElement* row = GetListElement(index);
        row->SetShopItems(std::move(groups[index]));
        row->object().SetActive(true);
    }
    for (int index = std::ssize(groups); index < std::ssize(_listElements); ++index) {
        _listElements[index]->object().SetActive(false);
    }
}

void UIShopList::SetVisible(ShopItem::Category categories) {
    if (selectedListElement) SelectListElement(nullptr);
    for (UIShopElement* row : _listElements) {
        const bool shown = !row->shopItems.empty() && HasAny(row->shopItems.front()->category, categories);
        row->object().SetActive(shown);
    }
    RefreshElementVisibility();
}

void UIShopList::SelectShopItemId(std::string_view shopItemId) {
    UIShopElement* found = nullptr;
    for (UIShopElement* row : _listElements) {
        if (!row->object().activeSelf()) continue;
        const auto item = std::ranges::find_if(row->shopItems,
                                               [&](const ShopItem* level) { return level->shopItemId == shopItemId; });
        if (item == row->shopItems.end()) continue;
        found = row;
        row->SelectShopItem(*item);
        break;
    }
    ScrollToListElement(found, true);
    SelectListElement(found);
}

UIShopElement* UIShopList::GetFirstVisibleElement(ShopItem::Category categories) const {
    for (UIShopElement* row : _listElements) {
        if (!row->object().activeSelf()) continue;
        if (row->shopItems.empty() || HasAny(row->shopItems.front()->category, categories)) return row;
    }
    return nullptr;
}

// The item screen.

ShopItem::Category UIShopNew2::GetCategoriesForSection(ShopSection section) {
    using Category = ShopItem::Category;
    if (section == ShopSection::Upgrade) return Category::PlayerUpgrade | Category::AnimalUpgrade | Category::Special;
    return Category::Headgear | Category::Glidegear | Category::Costume | Category::HatPin;
}

ShopSection UIShopNew2::GetSectionForCategory(ShopItem::Category category) {
    return HasAny(category, GetCategoriesForSection(ShopSection::Upgrade)) ? ShopSection::Upgrade
                                                                           : ShopSection::Customize;
}

void UIShopNew2::SetSection(ShopSection section) {
    currentSection = section;
    selectedShopItemId.reset();
}

void UIShopNew2::SetSelectedShopItemId(const std::string& shopItemId) {
    const ShopItem* item = Game::shop ? Game::shop->shopConfig->GetShopItemById(shopItemId) : nullptr;
    if (item && Listed(*item)) {
        selectedShopItemId = shopItemId;
        currentSection = GetSectionForCategory(item->category);
    } else {
        currentSection = ShopSection::Customize;
    }
}

void UIShopNew2::SetSelectedCategory(ShopItem::Category category) {
    list->SetVisible(category);
    const UIShopElement* row = list->GetFirstVisibleElement(category);
    if (!row || row->shopItems.empty()) return;
    selectedShopItemId = row->shopItems.front()->shopItemId;
    currentSection = GetSectionForCategory(category);
}

void UIShopNew2::Show(bool instant) {
    UIPanel::Show(instant);
    if (inventory) inventory->SetEnabled(true);
    if (Game::shop && !list->isInitialized) list->Initialize(*Game::shop->shopConfig);

    const ShopItem::Category categories = GetCategoriesForSection(currentSection);
    list->SetVisible(categories);
    list->onListElementSelection.Connect(this, [this](UIShopElement* row) { HandleShopElemSelection(row); });
    if (textSection) {
        textSection->SetTerm(currentSection == ShopSection::Upgrade ? "Shop/SECTION_PERKS" : "Shop/SECTION_DRESS");
    }
    if (selectedShopItemId) {
        list->SelectShopItemId(*selectedShopItemId);
    } else {
        list->SelectListElement(list->GetFirstVisibleElement(categories));
    }
    list->ScrollToListElement(list->selectedListElement.get(), true);
    list->RefreshAll();
    Refresh(true);
    if (Game::objectives) Game::objectives->Progress(ObjectiveEvent::Visit_Shop, 1);
}

void UIShopNew2::Hide(bool instant) {
    UIPanel::Hide(instant);
    list->onListElementSelection.Disconnect(this);
    if (inventory) inventory->SetEnabled(false);
    if (instant && Game::shop) {
        if (list->isInitialized) {
            Log::Warning("shop list already initialized");
        } else {
            list->Initialize(*Game::shop->shopConfig);
        }
    }
}

void UIShopNew2::HandleShopElemSelection(UIShopElement* row) {
    if (row && row->currentShopItem) selectedShopItemId = row->currentShopItem->shopItemId;
    Refresh(false);
}

void UIShopNew2::Refresh(bool /*instant*/) {
    UIShopElement* row = list->selectedListElement.get();
    SetActiveSafe(description ? &description->object() : nullptr, row && row->currentShopItem);
    if (!row || !row->currentShopItem) return;
    ShopItem& item = *row->currentShopItem;
    const bool purchased = item.isPurchased();
    const bool unlocked = item.isUnlocked();

    if (textTitle) textTitle->SetText(item.localizedTitle());
    if (textDescription) {
        const std::string* prefix = Localization::Find("Menu/SHOP_DESCRIPTION_LEVEL_PREFIX");
        if (item.isGroup() && prefix) {
            textDescription->SetText("<style=HLY>" + Format(*prefix, item.groupIndex + 1) + " </style>" +
                                     item.localizedDescription());
        } else {
            textDescription->SetText(item.localizedDescription());
        }
    }
    for (int index = 0; index < std::ssize(levelPips); ++index) {
        Image* pip = levelPips[index].get();
        if (!pip) continue;
        const ShopItem* level = index < std::ssize(row->shopItems) ? row->shopItems[index] : nullptr;
        pip->object().SetActive(item.isGroup() && level);
        if (!level) continue;
        pip->color = level == &item ? kPipSelected : level->isPurchased() ? kPipBought : kPipEmpty;
    }
    if (textDescriptionSub) {
        std::string note;
        if (item.hasUnlockConditions() && !unlocked && !purchased) {
            note = item.localizedUnlockDesc();
            if (item.unlockZabuLevel > 0) note = Format(note, item.unlockZabuLevel);
        } else if (purchased) {
            note = item.localizedInfoDesc();
        } else if (item.canDiscount() || item.hasCoupons()) {
            note = item.localizedDiscountDesc();
        }
        textDescriptionSub->SetText(note);
    }

    const bool canBuy = item.canPurchase();
    bool canEquip = false, canUnequip = false;
    if (purchased) {
        const ShopItem* target = item.FindLastGroupItem([](const ShopItem& level) { return level.isPurchased(); });
        canEquip = target->canEquip();
        canUnequip = target->canUnequip();
    }
    SetActiveSafe(infoPrice.get(), !purchased);
    SetActiveSafe(infoPurchased.get(), purchased && !canEquip && !canUnequip);
    SetActiveSafe(buttonLeft.get(), item.prevGroupItem() != nullptr);
    SetActiveSafe(buttonRight.get(), item.nextGroupItem() != nullptr);
    SetActiveSafe(buttonCannotBuy.get(), !purchased && !canBuy);
    SetActiveSafe(buttonBuy.get(), canBuy);
    SetActiveSafe(buttonEquip.get(), unlocked && canEquip);
    SetActiveSafe(buttonUnequip.get(), unlocked && canUnequip);
    if (purchased) return;

    // Only the sign of the price's own currency goes with the amount.
    const ShopItem::Payment price = item.GetDiscountedPrice();
    if (textPrice) {
        textPrice->SetText(price.amount <= 0 ? Localization::Get("Shop/FREE", "FREE") : price.GetFormattedPrice());
    }
    if (textDiscount) {
        textDiscount->SetFormatted("{0}", price.amount - item.payments.front().amount);
        textDiscount->object().SetActive(price.amount > 0 && item.isDiscounted());
    }
}

void UIShopNew2::StopPurchaseEffects() {
    purchaseEffects.Stop();
}

void UIShopNew2::OnInputAction(InputAction inputAction) {
    UIPanel::OnInputAction(inputAction);
    if (isShowingPurchaseEffects) StopPurchaseEffects();
    if (!isActiveScreen()) return;
    UIShopElement* row = list->selectedListElement.get();
    switch (inputAction) {
        case InputAction::Generic_Back:
        case InputAction::Generic_Exit:
            selectedShopItemId.reset();
            UI::PlayBackSoundEffect();
            UI::menu->GoBack();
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
            const bool up = inputAction == InputAction::Generic_Right;
            ShopItem* level = up ? row->currentShopItem->nextGroupItem() : row->currentShopItem->prevGroupItem();
            if (!level) return;
            UI::PlaySound(up ? "UI_Shop_Level_Up" : "UI_Shop_Level_Down");
            row->SelectShopItem(level);
            selectedShopItemId = level->shopItemId;
            return Refresh(false);
        }
        case InputAction::Shop_ItemBuy: return Purchase();
        case InputAction::Shop_Premium_Bananas:
            UI::PlayClickSoundEffect();
            if (UI::popupPremium) UI::popupPremium->ShowBananas();
            return;
        case InputAction::Shop_ItemEquip: Equip(); return Refresh(false);
        default: return;
    }
}

void UIShopNew2::ShowPopup(std::string_view spriteId, std::string_view term, bool upsell) {
    if (!UI::popupGeneric) return;
    PopupParams popup;
    if (UISpriteDatabase* sprites = UI::spriteDatabase()) popup.icon = sprites->GetSprite(spriteId);
    popup.SetMessageLocTerm(term);
    popup.SetButtonLocTerm(upsell ? "Menu/DEFAULT_YES" : "Menu/DEFAULT_OKAY");
    if (upsell) popup.SetButton2LocTerm("Menu/DEFAULT_NO");
    popup.buttonBackResponse = PopupResponse::Cancel;
    if (upsell) {
        popup.callback = [](PopupResponse response) {
            if (response != PopupResponse::Accept) return;
            if (UI::popupPremium) UI::popupPremium->ShowBananas();
            Analytics::Send(Analytics::EventType::Visit_Premium_ShopUpsell);
        };
    }
    UI::popupGeneric->Show(std::move(popup));
}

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
    Game::save->AddTransaction(item.transactions());
    ShopItemPurchasedEvent{.shopItem = &item}.CallEvent();
    UI::PlayBuySoundEffect();
    if (item.isDebug()) return;
    purchaseEffects = StartSequence(PurchaseEffectsSequence(&item, row));
}

Sequence UIShopNew2::PurchaseEffectsSequence(ShopItem* item, Ref<UIShopElement> elem) {
    isShowingPurchaseEffects = true;
    list->RefreshAll();
    if (item->canEquip()) TryEquipItem(*item, true);
    SetActiveSafe(infoPrice.get(), false);
    SetActiveSafe(buttonBuy.get(), false);
    SetActiveSafe(infoPurchased.get(), true);
    co_await WaitRealSeconds(0.5f);
    if (ShopItem* next = item->nextGroupItem(); next && elem) {
        elem->SelectShopItem(next);
        selectedShopItemId = next->shopItemId;
    }
    Refresh(false);
    isShowingPurchaseEffects = false;
}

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
    if (auto* items = UI::GetPanel<UIShopNew2>()) items->SetSelectedShopItemId(shopItemId);
    GoToShopItemScreen();
}

void MenuManager::GoToShop(ShopItem::Category category) {
    if (auto* items = UI::GetPanel<UIShopNew2>()) {
        items->currentSection = UIShopNew2::GetSectionForCategory(category);
        items->selectedShopItemId.reset();
        items->SetSelectedCategory(category);
    }
    GoToShopItemScreen();
}
