#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "metagame/shop/ShopConfig.h"
#include "ui/framework/UIPanel.h"
#include "ui/framework/UIScrollList.h"

FLAGS(QuickChangeCategory, None = 0, Hats = 1, Parachutes = 2, Hatpin1 = 4, Hatpin2 = 8, Hatpin3 = 16, Costumes = 32,
      Hatpin = 28);

/// A button of the wardrobe for one thing to wear, showing what is worn.
class UIQuickChangeCategory : public Component {
public:
    void SetButtonActive(bool active);

    QuickChangeCategory category = QuickChangeCategory::None;
    Ref<Button> button;
    Ref<Image> background, iconItem;
    Color _disabledBackgroundColor{0.6f, 0.6f, 0.6f}, _disabledIconColor{0.5f, 0.5f, 0.5f, 0.6f};
    AUTHORED(Component, category, Required(button), background, iconItem, _disabledBackgroundColor, _disabledIconColor)

private:
    void OnCreate() override;

    Color initialBackgroundColor, initialIconColor;

public:
    Resource<Sprite> initialIcon;  ///< Shown while nothing of its kind is worn.
};

/// One owned thing in the wardrobe's list.
class UIQuickChangeListElement : public UIListElement {
public:
    void SetVisible(bool visible) override;
    void SetSelected(bool selected) override;

    std::string gameDataId, shopItemId;
    const ShopItem* shopItem = nullptr;

    Ref<Group> canvasGroup;
    Ref<Image> icon, border, background, selectedMark;
    AUTHORED(UIListElement, canvasGroup, icon, border, background, selectedMark)
};

class UIQuickChangeList : public UIScrollList<UIQuickChangeListElement> {
public:
    void Initialize(const std::vector<const ShopItem*>& shopItems, Color color);
};

/// The things owned of one kind, to choose one to wear.
class UIQuickChangeSelectItems : public UIPanel {
public:
    NESTED_ENUM(Content, None, InfoItemDesc, InfoNoItem, InfoHatPinUpgrade);
    struct CategoryInfo {
        QuickChangeCategory category = QuickChangeCategory::None;
        Color color;
        AUTHORED_STRUCT(category, color)
    };

    void Show(QuickChangeCategory category, const std::vector<const ShopItem*>& shopItems,
              const std::string& equipedItemId);
    void SetItemInfo(const ShopItem* shopItem);
    void SetContentVisible(Content content);
    void TryEquipSelectedItem();
    void OnInputAction(InputAction inputAction) override;

    Signal<> onEquipItem;

private:
    void OnCreate() override;
    void HandleItemSelection(UIQuickChangeListElement* elem);
    void RefreshWearButton();

    Ref<UIQuickChangeList> _itemList;
    Ref<Label> _textItemTitle, _textItemDescription;
    Ref<Object> _infoItemDesc, _infoHatPins, _infoNoItems;
    Ref<Image> _imageItemListBackground;
    std::vector<CategoryInfo> _categoryInfos;
    Ref<Object> _buttonWear, _buttonWorn;  ///< The one to put on the choice, and the one that says it is worn.
    AUTHORED(UIPanel, Required(_itemList), _textItemTitle, _textItemDescription, _infoItemDesc, _infoHatPins,
             _infoNoItems, _imageItemListBackground, _categoryInfos, _buttonWear, _buttonWorn)

    QuickChangeCategory _currentCategory = QuickChangeCategory::None;
};

/// The wardrobe: what Zabu wears, changed among the things already bought.
class UIQuickChange : public UIPanel {
public:
    void Show(bool instant = false) override;
    void Hide(bool instant = false) override;
    void OnInputAction(InputAction inputAction) override;

    void HandleCategorySelection(QuickChangeCategory category);
    void HandleItemSelection();
    void SetCategoriesVisible(bool visible, bool instant);
    void RefreshAvailableShopItems();
    void RefreshCategories();

    /// The highest owned level of each group of that category, in the catalogue's order.
    static std::vector<const ShopItem*> GetBoughtShopItemsByCategory(ShopConfig& config, ShopItem::Category category);
    static std::string GetEquipedGameDataIdByCategory(QuickChangeCategory category);
    const ShopItem* GetShopItemWithPayout(QuickChangeCategory category, std::string_view gameDataId) const;

private:
    void OnCreate() override;
    void OnTransitionInComplete() override;
    void OnVisibilityChanged(bool visible) override;
    const std::vector<const ShopItem*>* ListOf(QuickChangeCategory category) const;
    /// The level's Zabu stands about where the picture of him shows, and the world behind the screen is blurred from
    /// the level: while the screen is up his figure, in all he wears, and his shadow are out of the level.
    void SetLevelHeroShown(bool shown);

    Ref<UIQuickChangeSelectItems> _selectItemsPanel;
    Resource<Sprite> _removeHeadGearSprite, _removeCostumeSprite, _removeHatpinSprite;
    Ref<Group> _categoriesCanvasGroup;
    Ref<Object> _infoWearHatpin;
    Ref<Image> _previewImage;  ///< Zabu as the preview pictures him.
    Ref<Object> background;    ///< The world behind, blurred, while the level is not drawn.
    AUTHORED(UIPanel, Required(_selectItemsPanel), _removeHeadGearSprite, _removeCostumeSprite, _removeHatpinSprite,
             _categoriesCanvasGroup, _infoWearHatpin, _previewImage, background)

    std::map<QuickChangeCategory, std::vector<const ShopItem*>> _availableShopItems;
    std::vector<Ref<UIQuickChangeCategory>> _categories;
    ShopItem removeHeadgear, removeCostume, removeHatpin;
    TweenHandle categoriesFade;
    std::vector<Ref<Object>> hiddenHeroParts;  ///< Taken out of the level by this screen, to be put back.
};
