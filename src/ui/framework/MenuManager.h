#pragma once

#include "metagame/shop/ShopItem.h"
#include "ui/framework/UIPanel.h"

/// The stack of screens, whose top is the active one. One screen has always gone before the next comes.
class MenuManager : public Component {
public:
    bool isAnyActive() const { return !_stack.empty(); }
    UIPanel* activePanel() const { return _stack.empty() ? nullptr : _stack.back().get(); }
    bool IsActive(const UIPanel* panel) const { return isAnyActive() && activePanel() == panel; }
    bool IsPanelInStack(const UIPanel* panel) const;

    /// On an empty stack, outside a restart, the panel shows within the call. Otherwise it shows in a later frame, so
    /// the caller can still set it up.
    void GoTo(UIPanel* panel, bool replaceCurrent = false, bool hideCurrent = true);
    template <class T>
    T* GoTo(bool replaceCurrent = false, bool hideCurrent = true) {
        return static_cast<T*>(GoTo(typeid(T*), replaceCurrent, hideCurrent));
    }

    void GoBack();
    /// Pops until this panel is on top: everything, if it is not in the stack.
    void GoBack(UIPanel* panel);
    /// Hides the active panel and empties the stack, without `removedPanel`.
    void Clear();

    /// Unless it is in the stack already. It is not shown.
    template <class T>
    void TryInsertPanelUnderStack(int index) {
        TryInsertPanelUnderStack(typeid(T*), index);
    }

    // Each replaces the active screen, and leaves a way back through the main menu.
    void GoToShop();
    void GoToShop(const std::string& shopItemId);
    void GoToShop(ShopItem::Category category);
    void GoToQuickChange();
    void GoToChampionOverview();

    Ref<UIPanel> previousPanel;  ///< The one most recently left or popped.
    Signal<> addedPanel;         ///< After the push, just before the show.
    Signal<> removedPanel;       ///< For each panel that GoBack pops, once it has hidden.

private:
    UIPanel* GoTo(const std::type_info& pointerType, bool replaceCurrent, bool hideCurrent);
    void TryInsertPanelUnderStack(const std::type_info& pointerType, int index);
    void GoFromMainMenuTo(const std::type_info& pointerType);
    UIPanel* GoToShopItemScreen();

    Sequence GoToSequence(Ref<UIPanel> panel, bool replaceCurrent, bool hideCurrent);
    Sequence GoBackSequence(Ref<UIPanel> target);

    std::vector<Ref<UIPanel>> _stack;
    int stepsForwardUnderWay = 0;  ///< Steps forward that have yet to push their panel.
};
