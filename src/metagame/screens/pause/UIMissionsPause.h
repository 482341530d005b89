#pragma once

#include "engine/ui/Controls.h"
#include "engine/ui/Label.h"
#include "metagame/screens/UIGameOver.h"
#include "metagame/screens/UIGameOverChampion.h"
#include "metagame/screens/UIGameOverMissions.h"
#include "metagame/screens/pause/UIMissionElementReward.h"
#include "ui/framework/UIPanel.h"

class UIInventory;
class UIToggleGroup;

/// The pause menu of a run, and the missions screen of the main menu: one page, chosen by the game mode, over the
/// run's counters and the buttons of its role.
class UIMissionsPause : public UIPanel {
public:
    NESTED_ENUM(PanelType, Pause, MainMenu);
    NESTED_ENUM(PageId, None, Missions, Completed, Events, Champion);

    struct PageInfo {
        PageId pageId = PageId::None;
        Ref<UIPanel> panel;
        Ref<Toggle> toggle;  ///< The page's tab.
        AUTHORED_STRUCT(pageId, panel, toggle)
    };

    void Show(bool instant = false) override;
    void Hide(bool instant = false) override;
    void OnInputAction(InputAction inputAction) override;

    /// Fills the screen for the game mode and the role.
    void Refresh();
    /// The page always shows, even when it is the one of the last showing: its content may have changed since.
    void ChangePage(PageId pageId, bool instant);
    void OnToggleTab(PageId pageId, bool isOn);
    UIPanel* GetPage(PageId pageId) const;
    Toggle* GetToggle(PageId pageId) const;
    void SetChangeGameModeButton(bool visible);
    /// Callers set the role before the screen shows.
    void SetPanel(PanelType panelType) { _panelType = panelType; }

    bool isShowingPause() const { return _panelType == PanelType::Pause; }
    bool isShowingMainMenu() const { return _panelType == PanelType::MainMenu; }
    PageId currentPage() const { return _currentPage; }
    UIMissionList* missionList() const { return _missionList; }

    /// For developers, on the pause of a run: from the seventh tap on, each lifts the hero back to the top of the
    /// level, as if he had never fallen.
    void DebugResetHeight();

private:
    void OnCreate() override;
    void Resume();
    void LeaveRun();
    void SwitchGameMode();
    void SetHeader(UIGameOverHeader::HeaderType headerType);

    PanelType _panelType = PanelType::Pause;
    Ref<UIGameOverHeader> headers;
    Ref<Label> bananaCounterText, distanceCounterText, kudosCounterText;
    Ref<UIMissionList> _missionList;
    Ref<UIChampionProgress> championProgress;
    Ref<UIMissionElementReward> _collectedKudos;
    Ref<UILettersZabuElement> lettersZabu;
    Ref<UIInventory> inventory;
    Ref<Object> buttonClose, buttonPause, buttonSwitchGameModeChampion, buttonSwitchGameModeAdventure, buttonsBottom,
        topRunInfo, kudosCounter;
    Ref<UIToggleGroup> topToggles;
    std::vector<PageInfo> pages;
    AUTHORED(UIPanel, headers, bananaCounterText, distanceCounterText, kudosCounterText, _missionList, championProgress,
             _collectedKudos, lettersZabu, inventory, buttonClose, buttonPause, buttonSwitchGameModeChampion,
             buttonSwitchGameModeAdventure, buttonsBottom, topRunInfo, kudosCounter, topToggles, pages)
    CALLABLE(UIPanel, DebugResetHeight)

    PageId _currentPage = PageId::None;
    std::shared_ptr<MissionReward> collectedKudos;  ///< What the champion run has earned so far.
    int debugResetHeightTapCount = 0;
};
