#pragma once

#include <string_view>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "metagame/shop/ShopConfig.h"
#include "ui/framework/UIScrollList.h"

class Animator;
class ParticleEmitter;

/// Whether the shop lists the item at all: hidden, debug and removed items never show.
bool IsListedInShop(const ShopItem& item);

/// A kind of thing in the shop: as a tab of the filter bar it picks the kind, and as a header of the list it holds the
/// rows of that kind and gives them its colours.
class UIShopCategory : public Component, public PointerListener {
public:
    void SetSelected(bool isSelected);
    void OnPointerDown(const Pointer&) override;
    void OnPointerUp(const Pointer&) override;
    /// Lays it out once, now: its rows are placed once and then only shown or hidden.
    void ForceRebuildLayoutImmediate();

    ShopItem::Category category = ShopItem::Category::None;
    Ref<Toggle> toggle;
    Color color = kWhite;         ///< Of the rows' backgrounds and borders.
    Color colorNoAlpha = kWhite;  ///< Of the rows' price tags.
    AUTHORED(Component, category, toggle, color, colorNoAlpha)

private:
    Animator* toggleAnimator() const;
};

/// The tabs above the list, one for each kind of thing in the section shown.
class UIShopFilters : public Component {
public:
    void Initialize(ShopItem::Category categories);
    void SetSelected(ShopItem::Category selected);
    void OnFilterToggleScroll(UIShopCategory* filter, bool isOn);

    Signal<ShopItem::Category> onCategorySelection;
    std::vector<Ref<UIShopCategory>> filters;
    ShopItem::Category visibleCategories = ShopItem::Category::None;
    ShopItem::Category selectedCategories = ShopItem::Category::None;

private:
    void OnCreate() override;
};

/// One pip of the levels of a group: empty, bought, and lit up to the level shown.
class UIShopElementLevel : public Component {
public:
    void SetVisible(bool available, bool bought, bool selected);

private:
    Ref<Image> _imageEmpty, _imageBought, _imageSelected;
    AUTHORED(Component, _imageEmpty, _imageBought, _imageSelected)
};

/// The levels of a group as pips, with a ring that bursts from the one just bought.
class UIShopElementLevelGroup : public Component {
public:
    void SetShopItems(const ShopItem* currentShopItem, const std::vector<ShopItem*>& shopItems);
    void PlayPurchaseEffect(int levelIndex);

private:
    void OnCreate() override;

    Ref<Image> _imagePurchaseEffect;
    std::vector<Ref<UIShopElementLevel>> _levels;
    AUTHORED(Component, _imagePurchaseEffect, _levels)

    TweenGroup tween;
};

class UIShopList;

/// One row of the shop: a single item, or the level of an upgrade to buy next.
class UIShopElement : public UIListElement {
public:
    /// The first level not yet bought, else the last.
    ShopItem* firstAvailable() const;
    void Initialize(UIShopList* shopList, UIShopCategory* shopCategory);
    void SetShopItems(std::vector<ShopItem*> items);
    void SelectShopItem(ShopItem* item);
    void Refresh() override;
    void SetVisible(bool visible) override;
    void SetSelected(bool selected) override;
    void PlayPurchaseEffects(const ShopItem& shopItem);
    /// Wholly on the screen.
    bool isElementInView() const;

    ShopItem* currentShopItem = nullptr;
    std::vector<ShopItem*> shopItems;

private:
    Ref<Group> _canvasGroup;
    Ref<Image> _imageIcon, _imageLock, _imageBackground, _imageBorder, _imageBought, _imageEquiped,
        _imageBorderSelected, _imagePriceBackground, _iconDescriptionPrice;
    Ref<Label> _textTitle, _textPrice, _textCount, _textZabuLevel, _textDiscount;
    Ref<Object> _rtNew, _rtDiscount, _unlockZabuLevel;
    Ref<UIShopElementLevelGroup> _levels;
    Ref<ParticleEmitter> _particlesPurchased;
    AUTHORED(UIListElement, _canvasGroup, _imageIcon, _imageLock, _imageBackground, _imageBorder, _imageBought,
             _imageEquiped, _imageBorderSelected, _imagePriceBackground, _iconDescriptionPrice, _textTitle, _textPrice,
             _textCount, _textZabuLevel, _textDiscount, _rtNew, _rtDiscount, _unlockZabuLevel, _levels,
             _particlesPurchased)

    Ref<UIShopList> _shopList;
    Ref<UIShopCategory> _shopCategory;
};

/// The catalogue as rows, one for each group of levels or single item, under the header of its kind; a section shows
/// the headers of its kinds.
class UIShopList : public UIScrollList<UIShopElement> {
public:
    void Initialize(ShopConfig& config);
    /// Only the headers of these categories stay, with their rows.
    void SetVisible(ShopItem::Category categories);
    void SelectShopItemId(std::string_view shopItemId);
    UIShopElement* GetFirstVisibleElement(ShopItem::Category categories) const;

    std::vector<Ref<UIShopCategory>> categories;
    /// The kinds that have a row; a header without one never shows, nor does its tab.
    ShopItem::Category listedCategories = ShopItem::Category::None;
    bool isInitialized = false;
};
