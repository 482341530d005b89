/*
 * Runs the wardrobe: category buttons, and a panel listing what has been bought of the chosen
 * category. Showing the screen rebuilds the lists from the shop's catalogue; a tapped button hands
 * its list and the worn id to the panel. On its own back or wear action the panel equips the
 * selected row and signals the screen, which redraws the buttons. Lists and rows hold plain
 * pointers to catalogue items and to the screen's removal entries, so those must stay in place
 * meanwhile. Hide puts back the level's hero and camera, which the screen switches off while it is
 * up.
 */
#include "metagame/shop/screens/UIQuickChange.h"

#include <algorithm>

#include "characters/hero/PlayerZabu.h"
#include "data/GameDataId.h"
#include "data/GameDataUtil.h"
#include "data/save/SaveDataSystem.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Texture.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UiTweens.h"
#include "foundation/SafetyExtensions.h"
#include "game/Game.h"
#include "metagame/shop/ShopManager.h"
#include "ui/framework/MenuManager.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIButton.h"
#include "ui/menus/PreviewRenderer.h"

REGISTER(UIQuickChangeCategory);
REGISTER(UIQuickChangeListElement);
REGISTER(UIQuickChangeList);
REGISTER(UIQuickChangeSelectItems);
REGISTER(UIQuickChange);

using SafetyExtensions::SetActiveSafe;

namespace {

// Gives the zero-based hat pin slot, the index used in the saved pins and in GameDataUtil. Other
// categories give -1, and so does the combined Hatpin mask, which equals none of the single flags;
// callers test for slot >= 0.
int SlotOf(QuickChangeCategory category) {
    switch (category) {
        case QuickChangeCategory::Hatpin1: return 0;
        case QuickChangeCategory::Hatpin2: return 1;
        case QuickChangeCategory::Hatpin3: return 2;
        default: return -1;
    }
}

/// What is worn takes this entry to be taken off.
ShopItem MakeRemovalEntry(std::string_view title, const Resource<Sprite>& icon) {
    // The kNone payout is the same id that GetEquipedGameDataIdByCategory returns for an empty
    // place, so taking something off runs through the same equip calls as putting something on.
    ShopItem entry;
    entry.payouts.emplace_back(GameDataId::kNone, 1);
    entry.locTermTitle = title;
    entry.icon = icon;
    return entry;
}

}  // namespace

// A category button.

void UIQuickChangeCategory::OnCreate() {
    // The authored look has to be kept before SetButtonActive and RefreshCategories overwrite it,
    // because both restore from these copies.
    if (background) initialBackgroundColor = background->color;
    if (iconItem) {
        initialIconColor = iconItem->color;
        initialIcon = iconItem->sprite;
    }
}

// Changes the look alone: the button itself is not touched here, so a greyed category still
// reports its clicks.
void UIQuickChangeCategory::SetButtonActive(bool active) {
    if (background) background->color = active ? initialBackgroundColor : _disabledBackgroundColor;
    if (iconItem) {
        iconItem->color = active ? initialIconColor : _disabledIconColor;
        iconItem->grey = !active;
    }
}

// The list of owned things.

void UIQuickChangeListElement::SetVisible(bool visible) {
    // This override adds only the alpha. It leaves the object's active flag alone, since that flag
    // tells filled rows from spare ones in the item panel's search.
    UIListElement::SetVisible(visible);
    if (canvasGroup) canvasGroup->alpha = visible ? 1.0f : 0.0f;
}

void UIQuickChangeListElement::SetSelected(bool selected) {
    UIListElement::SetSelected(selected);
    SetActiveSafe(selectedMark ? &selectedMark->object() : nullptr, selected);
}

// Refills the rows from the start of the list and switches off the surplus. After a category of 5
// items, one of 3 fills rows 0 to 2 and deactivates rows 3 and 4. The rows keep the item pointers,
// not copies.
void UIQuickChangeList::Initialize(const std::vector<const ShopItem*>& shopItems, Color color) {
    for (int index = 0; index < std::ssize(shopItems); ++index) {
        UIQuickChangeListElement* row = GetListElement(index);
        const ShopItem* item = shopItems[index];
        row->shopItem = item;
        row->gameDataId = item->gameDataId();
        row->shopItemId = item->shopItemId;
        if (row->icon) row->icon->sprite = item->icon;
        if (row->border) row->border->color = color;
        // The tint replaces the hue, while the authored transparency of the row is kept.
        if (row->background) row->background->color = color.WithAlpha(row->background->color.a);
        // A reused row may still carry the mark from the category shown before.
        row->SetSelected(false);
        row->object().SetActive(true);
    }
    for (int index = std::ssize(shopItems); index < std::ssize(_listElements); ++index) {
        _listElements[index]->object().SetActive(false);
    }
    // The old selection may point to a row that is now switched off and still holds an item of the
    // previous category. Left in place, it could be read as the current choice by
    // RefreshWearButton and TryEquipSelectedItem.
    if (selectedListElement) {
        selectedListElement->SetSelected(false);
        selectedListElement = nullptr;
    }
}

// The item panel.

void UIQuickChangeSelectItems::OnCreate() {
    UIPanel::OnCreate();
    _itemList->onListElementSelection.Connect(this,
                                              [this](UIQuickChangeListElement* row) { HandleItemSelection(row); });
}

// Fills the list, selects the row of the worn item and picks the info block. The worn id must come
// in the form GetEquipedGameDataIdByCategory gives, with kNone for nothing, or the removal row
// would not be matched.
void UIQuickChangeSelectItems::Show(QuickChangeCategory category, const std::vector<const ShopItem*>& shopItems,
                                    const std::string& equipedItemId) {
    UIPanel::Show(false);
    // Set before the list is touched, because RefreshWearButton reads it and is also reached
    // through the list's selection signal.
    _currentCategory = category;
    Color tint;
    // Compared by equality, so each pin slot needs its own entry: one authored with the combined
    // mask (28) is not found for Hatpin1 (4). Without an entry the tint stays at Color's default.
    const auto info = std::ranges::find(_categoryInfos, category, &CategoryInfo::category);
    if (info != _categoryInfos.end()) tint = info->color;
    if (_imageItemListBackground) _imageItemListBackground->color = tint.WithAlpha(_imageItemListBackground->color.a);
    _itemList->Initialize(shopItems, tint);

    UIQuickChangeListElement* chosen = nullptr;
    for (UIQuickChangeListElement* row : _itemList->listElements()) {
        // Spare rows keep the ids of an earlier category, so the inactive ones must be passed
        // over.
        if (row->object().activeSelf() && row->gameDataId == equipedItemId) {
            chosen = row;
            break;
        }
    }
    // With the worn id not among the rows, the first row is taken. In the lists of hats, costumes
    // and pins that is the removal entry, which is inserted at the front.
    if (!chosen && !_itemList->listElements().empty()) chosen = _itemList->listElements().front();
    _itemList->ScrollToListElement(chosen, true);
    _itemList->SelectListElement(chosen);
    SetItemInfo(chosen ? chosen->shopItem : nullptr);
    RefreshWearButton();

    // A locked slot outranks the other two messages, whatever the number of pins owned. Hatpin2 is
    // slot 1 and Hatpin3 is slot 2; the first pin slot is not tested here.
    const bool pinsLocked = (category == QuickChangeCategory::Hatpin2 && !GameDataUtil::CanEquipHatPinSlot(1)) ||
                            (category == QuickChangeCategory::Hatpin3 && !GameDataUtil::CanEquipHatPinSlot(2));
    if (pinsLocked) {
        SetContentVisible(Content::InfoHatPinUpgrade);
    } else {
        // The removal entry counts as one, so a size of 1 means no hat, costume or pin has been
        // bought, and one bought hat makes 2. Parachutes have no such entry, so a single owned one
        // also gets the InfoNoItem block: there is nothing to change to.
        SetContentVisible(shopItems.size() < 2 ? Content::InfoNoItem : Content::InfoItemDesc);
    }
}

// A null item blanks the title and the description, so nothing of the last choice stays on the
// panel.
void UIQuickChangeSelectItems::SetItemInfo(const ShopItem* shopItem) {
    if (_textItemTitle) _textItemTitle->SetText(shopItem ? shopItem->localizedTitle() : "");
    if (!_textItemDescription) return;
    if (!shopItem) return _textItemDescription->SetText("");
    const std::string* prefix = Localization::Find("Menu/SHOP_DESCRIPTION_LEVEL_PREFIX");
    // groupIndex counts from 0 and the player sees levels from 1: index 2 reads as level 3. If the
    // prefix term is not found, the description goes out without a level.
    if (shopItem->isGroup() && prefix) {
        _textItemDescription->SetText("<style=HLY>" + Format(*prefix, shopItem->groupIndex + 1) + " </style>" +
                                      shopItem->localizedDescription());
    } else {
        _textItemDescription->SetText(shopItem->localizedDescription());
    }
}

// At most one block shows at a time; Content::None hides all three.
void UIQuickChangeSelectItems::SetContentVisible(Content content) {
    SetActiveSafe(_infoItemDesc.get(), content == Content::InfoItemDesc);
    SetActiveSafe(_infoHatPins.get(), content == Content::InfoHatPinUpgrade);
    SetActiveSafe(_infoNoItems.get(), content == Content::InfoNoItem);
}

void UIQuickChangeSelectItems::HandleItemSelection(UIQuickChangeListElement* elem) {
    UI::PlayTickSoundEffect();
    SetItemInfo(elem ? elem->shopItem : nullptr);
    RefreshWearButton();
}

void UIQuickChangeSelectItems::RefreshWearButton() {
    // What he already wears is not offered to be put on.
    const UIQuickChangeListElement* row = _itemList->selectedListElement.get();
    // The removal row counts as worn while nothing is worn, as both ids are then kNone. No
    // selected row counts as not worn.
    const bool worn = row && row->gameDataId == UIQuickChange::GetEquipedGameDataIdByCategory(_currentCategory);
    SetActiveSafe(_buttonWear.get(), !worn);
    SetActiveSafe(_buttonWorn.get(), worn);
}

// Puts on the selected row, or takes off what is worn when that row is the removal entry, whose id
// is kNone.
void UIQuickChangeSelectItems::TryEquipSelectedItem() {
    if (const UIQuickChangeListElement* row = _itemList->selectedListElement.get()) {
        const std::string& id = row->gameDataId;
        // Spares the equip call when the choice is already worn, as happens when the panel is
        // opened and closed without a new selection.
        const auto differs = [&](QuickChangeCategory category) {
            return id != UIQuickChange::GetEquipedGameDataIdByCategory(category);
        };
        switch (_currentCategory) {
            case QuickChangeCategory::Hats:
                if (differs(_currentCategory)) GameDataUtil::EquipHeadgear(id);
                break;
            case QuickChangeCategory::Parachutes:
                if (differs(_currentCategory)) GameDataUtil::EquipGlidegear(id);
                break;
            case QuickChangeCategory::Hatpin1:
            case QuickChangeCategory::Hatpin2:
            // Pins skip that comparison and are set each time, into the slot of the category the
            // panel was opened for.
            case QuickChangeCategory::Hatpin3: GameDataUtil::EquipHatPin(id, SlotOf(_currentCategory), true); break;
            case QuickChangeCategory::Costumes:
                if (differs(_currentCategory)) GameDataUtil::EquipCostume(id);
                break;
            default: break;
        }
    }
    // Raised even when nothing was selected or changed, because the screen's handler is what makes
    // the category buttons visible and touchable again.
    onEquipItem();
}

// Leaving with Back or Exit equips the selected row just as the wear action does; the difference
// between them is the sound.
void UIQuickChangeSelectItems::OnInputAction(InputAction inputAction) {
    switch (inputAction) {
        case InputAction::Generic_Submit: {
            // A row's own button chooses it.
            if (UIButton* button = UIButton::current.get()) {
                if (auto* row = button->object().GetComponentInParent<UIQuickChangeListElement>()) {
                    _itemList->SelectListElement(row);
                    return;
                }
            }
            using Category = ShopItem::Category;
            // A submit from outside the rows leads to the shop at the matching category. The three
            // pin slots are tested by mask, since they share one shop category.
            Category category = Category::None;
            if (_currentCategory == QuickChangeCategory::Hats) category = Category::Headgear;
            if (_currentCategory == QuickChangeCategory::Parachutes) category = Category::Glidegear;
            if (HasAny(_currentCategory, QuickChangeCategory::Hatpin)) category = Category::HatPin;
            if (_currentCategory == QuickChangeCategory::Costumes) category = Category::Costume;
            if (category == Category::None) return;
            UI::PlayClickSoundEffect();
            UI::menu->GoToShop(category);
            return;
        }
        case InputAction::Generic_Back:
        case InputAction::Generic_Exit:
            UI::PlayBackSoundEffect();
            TryEquipSelectedItem();
            Hide(false);
            return;
        case InputAction::Shop_ItemEquip: {
            TryEquipSelectedItem();
            Hide(false);
            if (const UIQuickChangeListElement* row = _itemList->selectedListElement.get()) {
                UI::PlaySound(row->gameDataId != GameDataId::kNone ? "UI_Shop_Equip" : "UI_Shop_Unequip");
            }
            return;
        }
        default: return;
    }
}

// The wardrobe.

void UIQuickChange::OnCreate() {
    UIPanel::OnCreate();
    // The entries are members because the category lists store their addresses.
    removeHeadgear = MakeRemovalEntry("NO_HEADGEAR", _removeHeadGearSprite);
    removeCostume = MakeRemovalEntry("NO_COSTUME", _removeCostumeSprite);
    removeHatpin = MakeRemovalEntry("", _removeHatpinSprite);
    // Inactive buttons are included because a pin button may be switched off while its slot is
    // locked, and RefreshCategories has to reach it to switch it on later.
    object().ForEachComponentInChildren<UIQuickChangeCategory>(
        [this](UIQuickChangeCategory& category) {
            _categories.push_back(&category);
            category.button->clicked.Connect(this,
                                             [this, target = category.category] { HandleCategorySelection(target); });
        },
        Search::IncludeInactive);
    _selectItemsPanel->onEquipItem.Connect(this, [this] { HandleItemSelection(); });
    _selectItemsPanel->object().SetActive(true);
}

// Each showing starts from the category buttons with the item panel closed, both set at once. The
// lists are rebuilt before the buttons, whose icons are looked up in them, so things bought since
// the last visit appear.
void UIQuickChange::Show(bool instant) {
    UIPanel::Show(instant);
    // Before the blur is made.
    SetLevelHeroShown(false);
    SetCategoriesVisible(true, true);
    _selectItemsPanel->Hide(true);
    UI::RefreshBackgroundBlur(true);
    RefreshAvailableShopItems();
    RefreshCategories();
    if (PreviewRenderer* preview = PreviewRenderer::instance.get()) {
        preview->object().SetActive(true);
        preview->Initialize();
        preview->SetPreviewState(PreviewRenderer::PreviewState::Glide, true);
        if (_previewImage) {
            // The sprite wraps the preview's render texture and is made after Initialize on each
            // showing, so it refers to the texture the preview holds by then.
            _previewImage->sprite = std::make_shared<Sprite>(Resource<Texture>(preview->renderTexture));
            _previewImage->object().SetActive(true);
        }
    }
}

void UIQuickChange::OnTransitionInComplete() {
    UIPanel::OnTransitionInComplete();
    UI::RefreshBackgroundBlur(false);
    // Zabu is in the picture: the level behind the screen need not be drawn.
    UI::SetLevelCameraRendering(false);
}

void UIQuickChange::OnVisibilityChanged(bool visible) {
    UIPanel::OnVisibilityChanged(visible);
    if (background) background->SetActive(visible);
}

// The order matters: the hero is put back and the level camera switched on before the blur is
// refreshed, since the blur is taken from the level.
void UIQuickChange::Hide(bool instant) {
    UIPanel::Hide(instant);
    if (PreviewRenderer* preview = PreviewRenderer::instance.get()) preview->object().SetActive(false);
    SetLevelHeroShown(true);
    // However it goes, the level is drawn again behind whatever comes next, and blurred as it is.
    UI::SetLevelCameraRendering(true);
    UI::RefreshBackgroundBlur(true);
}

// The list of hidden parts makes this safe to repeat. A second hide takes nothing twice, since the
// parts are no longer active, and a second restore finds the list empty.
void UIQuickChange::SetLevelHeroShown(bool shown) {
    if (shown) {
        for (const Ref<Object>& part : hiddenHeroParts) {
            // A part may have gone with its hero while the screen was up.
            if (part) part->SetActive(true);
        }
        hiddenHeroParts.clear();
        return;
    }
    PlayerZabu* hero = Game::player.get();
    if (!hero) return;
    // Only what shows is taken, so that a part hidden for its own reasons stays so.
    const auto take = [this](Object* part) {
        if (!part || !part->activeSelf()) return;
        part->SetActive(false);
        hiddenHeroParts.emplace_back(part);
    };
    if (hero->animator) take(&hero->animator->object());
    if (BlobShadow* shadow = hero->GetComponentInChildren<BlobShadow>()) take(&shadow->object());
}

// Works in two layers: with the item panel open it closes that and returns to the categories,
// otherwise it leaves the screen. Closing the panel from here equips nothing, unlike the panel's
// own handling of these actions.
void UIQuickChange::OnInputAction(InputAction inputAction) {
    if (inputAction != InputAction::Generic_Back && inputAction != InputAction::Generic_Exit) return;
    if (_selectItemsPanel->isVisible) {
        // A press during the panel's transition is swallowed, so that it does not fall through to
        // GoBack.
        if (_selectItemsPanel->isTransitioning()) return;
        UI::PlayBackSoundEffect();
        _selectItemsPanel->Hide(false);
        SetCategoriesVisible(true, false);
        return;
    }
    if (!isActiveScreen()) return;
    UI::PlayBackSoundEffect();
    UI::menu->GoBack();
}

void UIQuickChange::HandleCategorySelection(QuickChangeCategory category) {
    // Stops a second tap from refilling the panel while it is still visible.
    if (_selectItemsPanel->isVisible) return;
    UI::PlayClickSoundEffect();
    const std::vector<const ShopItem*>* list = ListOf(category);
    // There is no list when the shop did not exist at the last refresh; the categories then stay
    // as they are.
    if (!list) return;
    _selectItemsPanel->Show(category, *list, GetEquipedGameDataIdByCategory(category));
    SetCategoriesVisible(false, false);
}

// Answers the panel's onEquipItem. The buttons are redrawn before they fade in, because a changed
// hat alters both its icon and the look of the pin buttons.
void UIQuickChange::HandleItemSelection() {
    RefreshCategories();
    SetCategoriesVisible(true, false);
}

void UIQuickChange::SetCategoriesVisible(bool visible, bool instant) {
    // A fade still running would go on writing the alpha over the value set below.
    categoriesFade.Kill();
    if (!_categoriesCanvasGroup) return;
    // Touch switches at once, ahead of the quarter-second fade, so buttons on their way out take
    // no more taps.
    _categoriesCanvasGroup->SetTouchable(visible);
    if (instant) {
        _categoriesCanvasGroup->alpha = visible ? 1.0f : 0.0f;
    } else {
        categoriesFade = Tweens::Fade(_categoriesCanvasGroup.get(), visible ? 1.0f : 0.0f, 0.25f);
    }
}

std::vector<const ShopItem*> UIQuickChange::GetBoughtShopItemsByCategory(ShopConfig& config,
                                                                         ShopItem::Category category) {
    std::vector<const ShopItem*> owned;
    for (const ShopItem& item : config.shopItems) {
        if (!HasAny(item.category, category) || !item.isPurchased()) continue;
        // Keeps one entry per group and relies on the catalogue listing lower levels first. With
        // levels 1 and 2 bought and 3 not, level 1 is appended, level 2 replaces it in the same
        // position, and level 3 was already skipped.
        const auto group =
            std::ranges::find_if(owned, [&](const ShopItem* other) { return other->SharesGroupWith(item); });
        // A higher level takes the place of a lower one.
        if (group != owned.end()) {
            *group = &item;
        } else {
            owned.push_back(&item);
        }
    }
    return owned;
}

void UIQuickChange::RefreshAvailableShopItems() {
    // Cleared even without a shop, so ListOf then gives null rather than pointers from an earlier
    // visit.
    _availableShopItems.clear();
    if (!Game::shop) return;
    ShopConfig& config = *Game::shop->shopConfig;
    const auto withEntry = [&](const ShopItem* entry, ShopItem::Category category) {
        std::vector<const ShopItem*> list = GetBoughtShopItemsByCategory(config, category);
        if (entry) list.insert(list.begin(), entry);
        return list;
    };
    _availableShopItems[QuickChangeCategory::Hats] = withEntry(&removeHeadgear, ShopItem::Category::Headgear);
    // No removal entry here: a parachute can be swapped for another but not taken off.
    _availableShopItems[QuickChangeCategory::Parachutes] = withEntry(nullptr, ShopItem::Category::Glidegear);
    _availableShopItems[QuickChangeCategory::Costumes] = withEntry(&removeCostume, ShopItem::Category::Costume);
    // Stored once under the combined mask; ListOf brings the three slots to this key.
    _availableShopItems[QuickChangeCategory::Hatpin] = withEntry(&removeHatpin, ShopItem::Category::HatPin);
}

const std::vector<const ShopItem*>* UIQuickChange::ListOf(QuickChangeCategory category) const {
    const QuickChangeCategory key =
        HasAny(category, QuickChangeCategory::Hatpin) ? QuickChangeCategory::Hatpin : category;
    const auto found = _availableShopItems.find(key);
    return found == _availableShopItems.end() ? nullptr : &found->second;
}

// Turns an empty saved id into kNone, so that callers can compare worn ids and row ids directly.
std::string UIQuickChange::GetEquipedGameDataIdByCategory(QuickChangeCategory category) {
    const UserSettings& settings = Game::save->userSettings;
    std::string id;
    switch (category) {
        case QuickChangeCategory::Hats: id = settings.playerHeadCustomizationId; break;
        case QuickChangeCategory::Parachutes: id = settings.playerGlideCustomizationId; break;
        case QuickChangeCategory::Costumes: id = settings.playerCostumeCustomizationId; break;
        case QuickChangeCategory::Hatpin1:
        case QuickChangeCategory::Hatpin2:
        case QuickChangeCategory::Hatpin3: id = settings.playerEquipedHatPins[SlotOf(category)]; break;
        default: break;
    }
    return id.empty() ? std::string(GameDataId::kNone) : id;
}

// The owned list is searched first and the whole catalogue after it. The second step finds a worn
// lower level whose place in the list was taken by a higher one.
const ShopItem* UIQuickChange::GetShopItemWithPayout(QuickChangeCategory category, std::string_view gameDataId) const {
    const auto pays = [&](const ShopItem& item) {
        return std::ranges::any_of(item.payouts, [&](const auto& payout) { return payout.gameDataId == gameDataId; });
    };
    if (const std::vector<const ShopItem*>* list = ListOf(category)) {
        const auto found = std::ranges::find_if(*list, [&](const ShopItem* item) { return pays(*item); });
        if (found != list->end()) return *found;
    }
    return Game::shop ? Game::shop->shopConfig->FindShopItem(pays) : nullptr;
}

void UIQuickChange::RefreshCategories() {
    const bool hat = GameDataUtil::HasEquipedHeadgear();
    const bool pin = GameDataUtil::HasEquipedAnyHatPin();
    SetActiveSafe(_infoWearHatpin.get(), pin && !hat);
    for (UIQuickChangeCategory* button : _categories) {
        const int slot = SlotOf(button->category);
        if (slot >= 0) {
            button->object().SetActive(GameDataUtil::CanEquipHatPinSlot(slot));
            // Pins need a hat: their buttons grey out only when a pin is set and no hat is worn,
            // the same case in which the hint shows. With neither, they keep their normal look.
            button->SetButtonActive(hat || !pin);
        }
        if (!button->iconItem) continue;
        const std::string wornId = GetEquipedGameDataIdByCategory(button->category);
        // kNone must not reach the lookup. It would match the payout of the removal entry, and the
        // button would show the removal sprite instead of its own initial icon.
        const ShopItem* worn = wornId == GameDataId::kNone ? nullptr : GetShopItemWithPayout(button->category, wornId);
        button->iconItem->sprite = worn ? worn->icon : button->initialIcon;
    }
}
