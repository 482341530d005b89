/*
 * Builds the shop's scrolling list from the catalogue and draws its rows, level pips and category
 * tabs. UIShopList::Initialize gathers the headers under the scroll content, folds items that
 * share a group into one row, and gives that row its header, whose colours it borrows. A row keeps
 * its levels in shopItems and shows one of them, currentShopItem; changes of level or selection
 * end in Refresh, which redraws the row from the item's state. The tabs keep their own selection
 * and report a choice through onCategorySelection. Initialize has to run before SetVisible and the
 * lookups, since it fills the headers, rows and listedCategories they work on.
 */
#include "metagame/shop/screens/UIShopList.h"

#include "data/save/SaveDataSystem.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ParticleEmitter.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/render/Screen.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UiTweens.h"
#include "foundation/SafetyExtensions.h"
#include "game/Game.h"
#include "ui/framework/UI.h"
#include "ui/framework/UISpriteDatabase.h"

REGISTER(UIShopCategory);
REGISTER(UIShopFilters);
REGISTER(UIShopElementLevel);
REGISTER(UIShopElementLevelGroup);
REGISTER(UIShopElement);
REGISTER(UIShopList);

using SafetyExtensions::SetActiveSafe;

// Being locked or already bought does not take an item off the list; UIShopElement::Refresh deals
// with those states. Hidden and debug are tested both through the item's own methods and as
// category bits, and one hit is enough to leave the item out.
bool IsListedInShop(const ShopItem& item) {
    constexpr ShopItem::Category kUnlisted = ShopItem::Category::Hidden | ShopItem::Category::Debug;
    return !item.isHidden() && !item.isDebug() && !HasAny(item.category, kUnlisted) &&
           !HasAll(item.flags, ShopItem::Flag::Removed);
}

// The kinds of things, as tabs and as headers.

Animator* UIShopCategory::toggleAnimator() const {
    // Null without a toggle or without an animator on it. Callers test the result, and a non-null
    // result also proves that toggle is set.
    return toggle ? toggle->GetComponent<Animator>() : nullptr;
}

void UIShopCategory::SetSelected(bool isSelected) {
    if (Animator* animator = toggleAnimator()) animator->SetTrigger(isSelected ? "Selected" : "Normal");
}

void UIShopCategory::OnPointerDown(const Pointer&) {
    if (Animator* animator = toggleAnimator()) animator->SetTrigger("Pressed");
}

// Plays the state directly instead of setting a trigger, so a press that left the toggle unchanged
// still gets out of the pressed look.
void UIShopCategory::OnPointerUp(const Pointer&) {
    if (Animator* animator = toggleAnimator()) animator->Play(toggle->isOn() ? "Selected" : "Normal");
}

void UIShopCategory::ForceRebuildLayoutImmediate() {
    Layout::Rebuild(object());
}

// Collects the tabs from the direct children. The other methods loop over filters, so until this
// has run they have no tab to act on.
void UIShopFilters::OnCreate() {
    for (Object* child : object().children()) {
        auto* filter = child->GetComponent<UIShopCategory>();
        if (!filter) continue;
        filters.push_back(filter);
        if (filter->toggle) {
            filter->toggle->changed.Connect(this, [this, filter](bool isOn) { OnFilterToggleScroll(filter, isOn); });
        }
    }
}

// Starts with the whole set selected: the tabs that overlap it are shown and switched on, the
// others are deactivated.
void UIShopFilters::Initialize(ShopItem::Category categories) {
    visibleCategories = selectedCategories = categories;
    for (UIShopCategory* filter : filters) {
        const bool shown = HasAny(filter->category, categories);
        filter->object().SetActive(shown);
        if (!shown) continue;
        if (filter->toggle) filter->toggle->SetOnSilently(true);
        // The tabs are laid out before the row that holds them, so that the row is arranged from
        // their final sizes.
        filter->ForceRebuildLayoutImmediate();
    }
    Layout::Rebuild(object());
}

void UIShopFilters::SetSelected(ShopItem::Category selected) {
    // Stored before the toggles change, so that OnFilterToggleScroll would drop a change coming
    // from the tab of this same category.
    selectedCategories = selected;
    for (UIShopCategory* filter : filters) {
        if (!filter->object().activeSelf() || !filter->toggle) continue;
        const bool isOn = HasAny(filter->category, selected);
        filter->toggle->SetOnSilently(isOn);
        filter->SetSelected(isOn);
    }
}

void UIShopFilters::OnFilterToggleScroll(UIShopCategory* filter, bool isOn) {
    // A tab whose category is already the entire selection is ignored, so it neither ticks nor
    // reports again. After Initialize with two categories the selection is their union, which
    // equals neither tab alone, so a change on either one gets through.
    if (!filter || selectedCategories == filter->category) return;
    UI::PlayTickSoundEffect();
    selectedCategories = filter->category;
    filter->SetSelected(isOn);
    if (isOn) onCategorySelection(filter->category);
}

// The pips of the levels.

void UIShopElementLevel::SetVisible(bool available, bool bought, bool selected) {
    object().SetActive(available);
    if (_imageEmpty) _imageEmpty->SetEnabled(available);
    if (_imageBought) _imageBought->SetEnabled(bought);
    if (_imageSelected) _imageSelected->SetEnabled(selected);
}

void UIShopElementLevelGroup::OnCreate() {
    if (_imagePurchaseEffect) _imagePurchaseEffect->SetEnabled(false);
}

// Pip i stands for shopItems[i], and a thing without a group shows no pips. With five pips, three
// levels and a current groupIndex of 1, pips 0 and 1 are marked selected, pip 2 is shown
// unselected, and pips 3 and 4 are hidden.
void UIShopElementLevelGroup::SetShopItems(const ShopItem* currentShopItem, const std::vector<ShopItem*>& shopItems) {
    const bool isGroup = currentShopItem && currentShopItem->isGroup();
    for (int i = std::ssize(_levels) - 1; i >= 0; --i) {
        UIShopElementLevel* pip = _levels[size_t(i)];
        if (!pip) continue;
        const bool available = isGroup && i < std::ssize(shopItems);
        const ShopItem* level = available ? shopItems[size_t(i)] : nullptr;
        pip->SetVisible(available, level && level->isPurchased(),
                        level && currentShopItem->groupIndex >= level->groupIndex);
    }
}

// The index is the bought item's groupIndex, so the pips must be authored in that order. An index
// outside them plays nothing.
void UIShopElementLevelGroup::PlayPurchaseEffect(int levelIndex) {
    if (levelIndex < 0 || levelIndex >= std::ssize(_levels)) return;
    UIShopElementLevel* pip = _levels[size_t(levelIndex)];
    Image* ring = _imagePurchaseEffect;
    if (!pip || !ring) return;
    Object& effect = ring->object();
    // The ring and the pip may have different parents, so the pip's world position is converted
    // into the space of the ring's parent; the depth is then flattened to 0.
    const Vec3 at = effect.parent()->InverseTransformPoint(pip->object().position());
    effect.SetLocalPosition(Vec3(Vec2(at), 0));
    ring->SetEnabled(true);
    // A second purchase can arrive while the ring is still growing. The old tween is stopped
    // before scale and alpha are reset, or it would go on writing over them.
    tween.Kill();
    effect.SetLocalScale(Vec3(1));
    ring->color.a = 1;
    tween =
        Tweens::Group(this)
            .Join(Tweens::Scale(&effect, Vec3(2.5f, 2.5f, 1), 0.6f).WithEase(Ease::OutBack))
            .Join(Tweens::Fade(ring, 0, 0.6f).WithEase(Ease::InQuad).OnComplete([ring] { ring->SetEnabled(false); }));
    tween.Unscaled();
}

// A row.

namespace {

constexpr Color kEquippedBorder = Color::Hex(0xeea401);
constexpr Color kLockedBackground{0.5f, 0.5f, 0.5f, 1};

/// The same hue and saturation at half the brightness.
Color Dimmed(Color color) {
    // Scales the brightest channel to 0.5 and the others with it: (0.8, 0.4, 0.2) has a factor of
    // 0.625 and becomes (0.5, 0.25, 0.125). Black is returned early, as it would divide by zero.
    const float brightest = std::max({color.r, color.g, color.b});
    if (brightest <= 0) return kBlack;
    const float factor = 0.5f / brightest;
    return {color.r * factor, color.g * factor, color.b * factor, 1};
}

}  // namespace

// The next level to buy, or the last one when they are all owned: with the first of three bought
// it is the second. It relies on shopItems being in level order, and gives null for an empty row.
ShopItem* UIShopElement::firstAvailable() const {
    for (ShopItem* item : shopItems) {
        if (!item->isPurchased()) return item;
    }
    return shopItems.empty() ? nullptr : shopItems.back();
}

void UIShopElement::Initialize(UIShopList* shopList, UIShopCategory* shopCategory) {
    _shopList = shopList;
    _shopCategory = shopCategory;
}

// The row keeps pointers into the catalogue and does not own the items, so these must stay in
// place for as long as the row uses them.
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
    ShopItem* item = currentShopItem;
    if (!item) return;
    const bool purchased = item->isPurchased();
    const bool unlocked = item->isUnlocked();
    // A thing that hides until it may be bought has no row before.
    const bool hidden = !unlocked && item->isHiddenWhenLocked() && !purchased;
    object().SetActive(!hidden);
    if (hidden) return;

    if (_imageIcon) _imageIcon->sprite = item->icon;
    if (_textTitle) _textTitle->SetText(item->localizedTitle());
    const ShopItem* first = item->firstGroupItem();
    // Judged by the first level, not the shown one: a group whose first level is owned keeps its
    // colours even while the next level is locked.
    const bool groupLocked = !first->isPurchased() && !first->isUnlocked();
    const ShopItem* highestOwned = item->FindLastGroupItem([](const ShopItem& level) { return level.isPurchased(); });
    const bool equipped = highestOwned->isEquiped();
    if (_levels) _levels->SetShopItems(item, shopItems);

    if (_textCount) {
        const int held = item->isStackable() && Game::save ? Game::save->GetDataById(item->gameDataId()) : 0;
        _textCount->SetText(held > 0 ? Format("{0}", held) : std::string());
    }
    if (_textPrice && !purchased) {
        const ShopItem::Payment price = item->GetDiscountedPrice();
        // Tested after the discount, so a coupon that brings the price down to 0 also shows the
        // word for free.
        const bool free = price.amount <= 0;
        // Out of the price's line, so that the word for free stands in the middle of it.
        SetActiveSafe(_iconDescriptionPrice, !free);
        if (!free && _iconDescriptionPrice && UI::spriteDatabase()) {
            _iconDescriptionPrice->sprite = UI::spriteDatabase()->GetSprite(price.gameDataId);
        }
        _textPrice->SetText(free ? Localization::Get("Shop/FREE", "FREE") : Format("{0}", price.amount));
    }
    // A required level of 1 or less does not count as a level requirement. A locked item that
    // needs level 5 shows the badge with 5, and a locked one with 0 shows the plain lock, so the
    // two marks exclude each other.
    const bool levelLocked = !unlocked && item->unlockZabuLevel > 1;
    SetActiveSafe(_unlockZabuLevel.get(), levelLocked);
    if (_textZabuLevel && levelLocked) {
        _textZabuLevel->SetFormatted("<sprite name=\"Lock\" tint=1>{0}", item->unlockZabuLevel);
    }
    SetActiveSafe(_imageLock ? &_imageLock->object() : nullptr, !unlocked && item->unlockZabuLevel <= 1);
    SetActiveSafe(_imageBought ? &_imageBought->object() : nullptr, purchased);
    SetActiveSafe(_imageEquiped ? &_imageEquiped->object() : nullptr, equipped);
    // The price goes once it is bought, and gives way to the detail panel's while the row is chosen.
    SetActiveSafe(_imagePriceBackground ? &_imagePriceBackground->object() : nullptr, !purchased && !isSelected);

    const Color header = _shopCategory ? _shopCategory->color : kWhite;
    if (_imageIcon) _imageIcon->color = groupLocked ? kBlack : kWhite;
    if (_imageBackground) _imageBackground->color = groupLocked ? kLockedBackground : header;
    if (_imagePriceBackground && _shopCategory) _imagePriceBackground->color = _shopCategory->colorNoAlpha;
    const Color border = equipped ? kEquippedBorder : header;
    if (_imageBorderSelected) _imageBorderSelected->color = border;
    if (_imageBorder) {
        // Dimming wins over the equipped colour: when the shown next level cannot be paid for,
        // this border is the dimmed header colour even if an owned level is equipped. The border
        // for the selected state keeps the equipped colour.
        const bool dim = groupLocked || (!purchased && !item->canMakePayment());
        _imageBorder->color = dim ? Dimmed(header) : border;
    }
    SetActiveSafe(_imageBorderSelected ? &_imageBorderSelected->object() : nullptr, isSelected);
    SetActiveSafe(_rtNew.get(), item->isNew());

    const std::optional<float> coupons = item->TryGetCombinedCoupons();
    SetActiveSafe(_rtDiscount.get(), coupons && !purchased);
    if (_textDiscount) _textDiscount->SetText(coupons ? ShopItem::FormatCouponDiscountFactor(*coupons) : "");
}

// Fades the row out through its alpha and stops its animator and particles. Alpha does not affect
// activeInHierarchy, which is what the list's lookups test.
void UIShopElement::SetVisible(bool visible) {
    UIListElement::SetVisible(visible);
    if (_canvasGroup) _canvasGroup->alpha = visible ? 1.0f : 0.0f;
    if (_animator) _animator->SetEnabled(visible);
    if (_particlesPurchased) _particlesPurchased->SetEnabled(visible);
}

// Compares the pivot with the screen size in pixels, so it needs a canvas whose world units are
// pixels. A row that is partly visible with its pivot off the screen counts as out of view.
bool UIShopElement::isElementInView() const {
    const Vec2 at = Vec2(frame().worldPivot());
    return at.x > 0 && at.y > 0 && at.x < float(Screen::width()) && at.y < float(Screen::height());
}

void UIShopElement::SetSelected(bool selected) {
    UIListElement::SetSelected(selected);
    // The mark of a new thing goes once the player has seen it.
    if (selected && currentShopItem && currentShopItem->isNew() && isElementInView()) {
        currentShopItem->data->isNew = false;
        if (Game::save) Game::save->SaveGameData();
    }
    // A row left on another level goes back to the next one to buy. Refresh comes after this and
    // after the new mark is cleared, so that it draws both changes.
    if (!selected) currentShopItem = firstAvailable();
    Refresh();
}

void UIShopElement::PlayPurchaseEffects(const ShopItem& shopItem) {
    if (_animator && _animator->HasState("Purchased")) _animator->Play("Purchased", 0.0f);
    if (_particlesPurchased) _particlesPurchased->Play();
    if (_imageBought) {
        Tweens::PunchScale(&_imageBought->object(), Vec3(0.25f, 0.25f, 0.25f), 0.3f, 5, 0.5f).Unscaled();
    }
    if (_levels) _levels->PlayPurchaseEffect(shopItem.groupIndex);
}

// The list.

void UIShopList::Initialize(ShopConfig& config) {
    // The rows are built once; a second call, even with another config, changes nothing.
    if (isInitialized) {
        Log::Warning("shop list already initialized");
        return;
    }
    ShopItem::Category shown = ShopItem::Category::None;
    categories.clear();
    if (Frame* content = _scrollRect ? _scrollRect->content.get() : nullptr) {
        for (Object* child : content->object().children()) {
            if (auto* header = child->GetComponent<UIShopCategory>()) {
                categories.push_back(header);
                shown |= header->category;
            }
        }
    }
    std::vector<std::vector<ShopItem*>> groups;
    for (ShopItem& item : config.shopItems) {
        if (!IsListedInShop(item) || !HasAny(item.category, shown)) continue;
        // Groups keep the catalogue's order, both among themselves and inside: A1, B, A2 gives
        // {A1, A2} and {B}. The row's next level to buy and its pips depend on that inner order.
        const auto group = std::ranges::find_if(
            groups, [&item](const std::vector<ShopItem*>& each) { return each.front()->SharesGroupWith(item); });
        if (group != groups.end()) {
            group->push_back(&item);
        } else {
            groups.push_back({&item});
        }
    }
    for (int index = 0; index < std::ssize(groups); ++index) {
        const ShopItem::Category category = groups[size_t(index)].front()->category;
        // The match is exact here, while the test above accepts an overlap. Without an equal
        // header the parent is null, and the row falls back to white for its header colour.
        const auto header = std::ranges::find_if(
            categories, [category](const UIShopCategory* each) { return each->category == category; });
        UIShopCategory* parent = header == categories.end() ? nullptr : header->get();
        listedCategories |= category;
        UIShopElement* row = GetListElement(index, parent ? &parent->object() : nullptr);
        // The header must be set first, because SetShopItems refreshes at once and takes its
        // colours from it.
        row->Initialize(this, parent);
        row->SetShopItems(std::move(groups[size_t(index)]));
        row->object().SetActive(true);
    }
    // Rows beyond the number of groups have nothing to show and are switched off.
    for (int index = std::ssize(groups); index < std::ssize(_listElements); ++index) {
        _listElements[size_t(index)]->object().SetActive(false);
    }
    isInitialized = true;
}

// Drops the selection before the headers change. A header is shown when it is both asked for and
// has listed items, so a category without rows leaves no bare header. The parameter hides the
// member of the same name, hence this->categories.
void UIShopList::SetVisible(ShopItem::Category categories) {
    if (selectedListElement) SelectListElement(nullptr);
    for (UIShopCategory* header : this->categories) {
        header->object().SetActive(HasAny(header->category, categories & listedCategories));
    }
    RefreshElementVisibility();
}

// Searches active rows, so the item's category has to be made visible first. The row is switched
// to the exact level asked for, which may differ from its next one to buy. With no match, found
// stays null and the selection is cleared.
void UIShopList::SelectShopItemId(std::string_view shopItemId) {
    UIShopElement* found = nullptr;
    for (UIShopElement* row : _listElements) {
        if (!row->object().activeInHierarchy()) continue;
        const auto item = std::ranges::find_if(row->shopItems,
                                               [&](const ShopItem* level) { return level->shopItemId == shopItemId; });
        if (item == row->shopItems.end()) continue;
        found = row;
        row->SelectShopItem(*item);
        break;
    }
    // Scrolling goes before selecting because a row clears its new mark only if it is in view at
    // the moment it is selected.
    ScrollToListElement(found, true);
    SelectListElement(found);
}

UIShopElement* UIShopList::GetFirstVisibleElement(ShopItem::Category categories) const {
    for (UIShopElement* row : _listElements) {
        if (!row->object().activeInHierarchy()) continue;
        // The first level's category speaks for the whole row, and a row without items matches
        // whatever is asked for.
        if (row->shopItems.empty() || HasAny(row->shopItems.front()->category, categories)) return row;
    }
    return nullptr;
}
