#pragma once

#include <optional>
#include <string>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "metagame/shop/ShopConfig.h"
#include "metagame/shop/ShopSection.h"
#include "ui/framework/UIPanel.h"
#include "ui/framework/UIScrollList.h"

class UIFollowTransform;
class UIInventory;

/// The shop's front: the shopkeeper's counter, with a way to the things to wear and one to the things that help.
class UIShop3D : public UIPanel {
public:
    void Show(bool instant = false) override;
    void Hide(bool instant = false) override;
    void OnInputAction(InputAction inputAction) override;

    /// The main menu calls it right after it opens this screen.
    void EnterShop3D();
    /// The item screen calls it as it is left.
    void ExitShopNew();

private:
    void OpenItemScreen(ShopSection section);

    void OnCreate() override;

    Ref<UIFollowTransform> buttonDress, buttonPerks, buttonShopKeeper;
    Ref<Group> buttonsCanvasGRP;
    Ref<UIInventory> inventory;
    AUTHORED(UIPanel, buttonDress, buttonPerks, buttonShopKeeper, buttonsCanvasGRP, inventory)

    TweenHandle buttonsFade;
};

/// One row of the shop: a single item, or the level of an upgrade to buy next.
class UIShopElement : public UIListElement {
public:
    /// The first level not yet bought, else the last.
    ShopItem* firstAvailable() const;
    void SetShopItems(std::vector<ShopItem*> items);
    void SelectShopItem(ShopItem* item);
    void Refresh() override;
    void SetVisible(bool visible) override;
    void SetSelected(bool selected) override;

    ShopItem* currentShopItem = nullptr;
    std::vector<ShopItem*> shopItems;

private:
    Ref<Group> _canvasGroup;
    Ref<Image> _imageIcon, _imageLock, _imageBought, _imageEquiped, _imageBorderSelected;
    Ref<Label> _textTitle, _textPrice, _textCount;
    Ref<Object> _rtNew, _priceTag;
    AUTHORED(UIListElement, _canvasGroup, _imageIcon, _imageLock, _imageBought, _imageEquiped, _imageBorderSelected,
             _textTitle, _textPrice, _textCount, _rtNew, _priceTag)
};

/// The catalogue as rows, one for each group of levels or single item, shown a section at a time.
class UIShopList : public UIScrollList<UIShopElement> {
public:
    void Initialize(ShopConfig& config);
    /// Only the rows of these categories stay.
    void SetVisible(ShopItem::Category categories);
    void SelectShopItemId(std::string_view shopItemId);
    UIShopElement* GetFirstVisibleElement(ShopItem::Category categories) const;

    bool isInitialized = false;
};

/// The things of one section with their prices, and the one chosen with its levels, price and buttons.
class UIShopNew2 : public UIPanel {
public:
    static ShopItem::Category GetCategoriesForSection(ShopSection section);
    static ShopSection GetSectionForCategory(ShopItem::Category category);

    void SetSection(ShopSection section);
    /// Opens on that item; an id that is not in the catalogue opens the things to wear.
    void SetSelectedShopItemId(const std::string& shopItemId);
    /// Opens on the first row of that category, when there is one.
    void SetSelectedCategory(ShopItem::Category category);

    void Show(bool instant = false) override;
    void Hide(bool instant = false) override;
    void OnInputAction(InputAction inputAction) override;
    void Refresh(bool instant);
    void TryEquipItem(ShopItem& item, bool equip);

    ShopSection currentSection = ShopSection::Customize;
    std::optional<std::string> selectedShopItemId;

private:
    void Purchase();
    void Equip();
    void HandleShopElemSelection(UIShopElement* row);
    Sequence PurchaseEffectsSequence(ShopItem* item, Ref<UIShopElement> elem);
    void StopPurchaseEffects();
    void ShowPopup(std::string_view spriteId, std::string_view term, bool upsell);

    Ref<UIShopList> list;
    Ref<UIInventory> inventory;
    Ref<Group> description;
    Ref<Label> textTitle, textDescription, textDescriptionSub, textPrice, textDiscount, textSection;
    std::vector<Ref<Image>> levelPips;  ///< One for each level, lowest first.
    Ref<Object> infoPrice, infoPurchased, buttonLeft, buttonRight, buttonBuy, buttonCannotBuy, buttonEquip,
        buttonUnequip;
    AUTHORED(UIPanel, Required(list), inventory, description, textTitle, textDescription, textDescriptionSub, textPrice,
             levelPips, textDiscount, textSection, infoPrice, infoPurchased, buttonLeft, buttonRight, buttonBuy,
             buttonCannotBuy, buttonEquip, buttonUnequip)

    bool isShowingPurchaseEffects = false;
    SequenceHandle purchaseEffects;
};
