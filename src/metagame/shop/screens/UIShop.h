#pragma once

#include <optional>
#include <string>

#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "metagame/shop/ShopConfig.h"
#include "metagame/shop/ShopSection.h"
#include "metagame/shop/screens/UIShopList.h"
#include "ui/framework/UIPanel.h"
#include "ui/framework/UIScrollList.h"

class Animator;
class ParticleEmitter;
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
    /// Pops an element of the detail panel in, or shrinks it away, unless it is there already.
    static void ShowAnimElem(Object* element, bool show, bool instant);
    void TryEquipItem(ShopItem& item, bool equip);

    ShopSection currentSection = ShopSection::Customize;
    std::optional<std::string> selectedShopItemId;

private:
    void OnTransitionInComplete() override;
    void OnVisibilityChanged(bool visible) override;
    void Purchase();
    void Equip();
    void HandleCategorySelection(ShopItem::Category categories);
    void HandleShopElemSelection(UIShopElement* row);
    void SendAnalyticsEvents(const ShopItem& item);
    Sequence PurchaseEffectsSequence(ShopItem* item, Ref<UIShopElement> elem);
    void StopPurchaseEffects();
    /// The line under the description: what unlocks the item, what makes it cheaper, or what it does once owned.
    void RefreshNote(const ShopItem& item, bool purchased, bool unlocked);
    void ShowPopup(std::string_view spriteId, std::string_view term, bool upsell);

    Ref<UIShopList> list;
    Ref<UIShopFilters> shopFilters;
    Ref<UIInventory> inventory;
    Ref<Group> description;
    /// The title in the middle for a thing on its own, and beside the level pips for a level of a group.
    Ref<Label> textDescriptionTitleCenter, textDescriptionTitleOffset;
    Ref<Label> textDescription, textDescriptionSub, textPrice, textDiscount, textSection;
    /// The sign of a price in coins has an object of its own; every other currency takes its sprite from the database.
    Ref<Image> iconDescriptionPrice, iconDescriptionSub;
    Ref<Object> iconDescriptionPriceCoin;
    Resource<Sprite> spriteInfo, spriteLock;  ///< Beside the note: a hint, or what it takes to unlock.
    Ref<UIShopElementLevelGroup> levels;
    Ref<ParticleEmitter> _particlesPurchased;
    Ref<Object> background;  ///< The world behind, blurred, while the level is not drawn.
    Ref<Object> infoPrice, infoPurchased, buttonLeft, buttonRight, buttonBuy, buttonCannotBuy, buttonEquip,
        buttonUnequip;
    AUTHORED(UIPanel, Required(list), shopFilters, inventory, description, textDescriptionTitleCenter,
             textDescriptionTitleOffset, textDescription, textDescriptionSub, textPrice, iconDescriptionPrice,
             iconDescriptionPriceCoin, levels, _particlesPurchased, background, textDiscount, textSection, infoPrice,
             infoPurchased, buttonLeft, buttonRight, buttonBuy, buttonCannotBuy, buttonEquip, buttonUnequip,
             iconDescriptionSub, spriteInfo, spriteLock)

    bool isShowingPurchaseEffects = false;
    TweenHandle descriptionFade;
    SequenceHandle purchaseEffects;
};
