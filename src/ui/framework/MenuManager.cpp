#include "ui/framework/MenuManager.h"

#include "game/Game.h"
#include "ui/framework/UI.h"

class UIChampionOverview;
class UIMainMenu;
class UIQuickChange;
class UIShop3D;
class UIShopNew2;

REGISTER(MenuManager);

bool MenuManager::IsPanelInStack(const UIPanel* panel) const {
    return std::ranges::any_of(_stack, [panel](const UIPanel* each) { return each == panel; });
}

void MenuManager::GoTo(UIPanel* panel, bool replaceCurrent, bool hideCurrent) {
    if (panel) StartSequence(GoToSequence(panel, replaceCurrent, hideCurrent));
}

UIPanel* MenuManager::GoTo(const std::type_info& pointerType, bool replaceCurrent, bool hideCurrent) {
    UIPanel* panel = UI::GetPanel(pointerType);
    GoTo(panel, replaceCurrent, hideCurrent);
    return panel;
}

Sequence MenuManager::GoToSequence(Ref<UIPanel> panel, bool replaceCurrent, bool hideCurrent) {
    {
        // Counted until the push, also when the step is dropped on the way.
        struct UnderWay {
            explicit UnderWay(int& steps) : count(steps) { ++count; }
            ~UnderWay() { --count; }
            int& count;
        } underWay(stepsForwardUnderWay);

        UIPanel* current = activePanel();
        previousPanel = current;
        if (current) {
            if (replaceCurrent) _stack.pop_back();
            if (hideCurrent) current->Hide(false);
            do {
                co_await NextFrame();
            } while (current->isTransitioning());
        }
        co_await WaitWhile([] { return Game::isRestarting; });
    }

    _stack.push_back(panel);
    addedPanel();
    panel->Show(false);
}

void MenuManager::GoBack() {
    GoBack(_stack.size() < 2 ? nullptr : _stack[_stack.size() - 2].get());
}

void MenuManager::GoBack(UIPanel* panel) {
    StartSequence(GoBackSequence(panel));
}

Sequence MenuManager::GoBackSequence(Ref<UIPanel> target) {
    // A step forward taken while this one waits has the last word: the screen that it pushes stays, and the one that
    // it hid is not shown again.
    // A later step back that has already gone past this one's target has the last word too: popping on down to it
    // would empty the stack under the screen that step showed.
    const std::vector<Ref<UIPanel>> leaving = _stack;
    // Towards a screen that is not on the stack at all, every screen goes, and none is left as the one last left.
    const bool isTargetMissing = target && !IsPanelInStack(target);
    if (isTargetMissing) target = nullptr;
    while (activePanel() != target) {
        if (target && !IsPanelInStack(target)) co_return;
        UIPanel* removed = activePanel();
        if (removed && std::ranges::none_of(leaving, [removed](const UIPanel* each) { return each == removed; })) {
            co_return;
        }
        previousPanel = removed;
        if (!removed) break;
        _stack.pop_back();
        if (removed->isVisible) {
            removed->Hide(false);
            co_await WaitWhile([removed] { return removed->isTransitioning(); });
        }
        removedPanel();
    }
    if (isTargetMissing) previousPanel = nullptr;
    if (isAnyActive() && stepsForwardUnderWay == 0) activePanel()->Show(false);
}

void MenuManager::Clear() {
    if (isAnyActive()) activePanel()->Hide(false);
    previousPanel = nullptr;
    _stack.clear();
}

void MenuManager::TryInsertPanelUnderStack(const std::type_info& pointerType, int index) {
    UIPanel* panel = UI::GetPanel(pointerType);
    if (panel && !IsPanelInStack(panel)) _stack.insert(_stack.begin() + Clamp(index, 0, int(_stack.size())), panel);
}

void MenuManager::GoFromMainMenuTo(const std::type_info& pointerType) {
    TryInsertPanelUnderStack<UIMainMenu>(0);
    GoTo(pointerType, true, true);
}

void MenuManager::GoToShop() {
    GoFromMainMenuTo(typeid(UIShop3D*));
}

void MenuManager::GoToQuickChange() {
    GoFromMainMenuTo(typeid(UIQuickChange*));
}

void MenuManager::GoToChampionOverview() {
    GoFromMainMenuTo(typeid(UIChampionOverview*));
}

UIPanel* MenuManager::GoToShopItemScreen() {
    TryInsertPanelUnderStack<UIMainMenu>(0);
    TryInsertPanelUnderStack<UIShop3D>(1);
    return GoTo(typeid(UIShopNew2*), true, true);
}
