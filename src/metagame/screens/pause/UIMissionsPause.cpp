/*
 * Rebuilds the whole screen from the active game mode and the role each time it shows or the mode
 * is switched. Refresh does this work: it fills the mode's page, brings it up through ChangePage
 * and then applies what the role asks for. The role also decides how OnInputAction reads a button,
 * so SetPanel has to come before Show. Refresh mutes the run's sound for a pause, and both ways
 * out, Resume and LeaveRun, turn it on again.
 */
#include "metagame/screens/pause/UIMissionsPause.h"

#include "characters/hero/PlayerZabu.h"
#include "game/Game.h"
#include "game/GameInfo.h"
#include "game/audio/AudioHelper.h"
#include "metagame/events/EventMissionsManager.h"
#include "metagame/missions/ChampionMissionsManager.h"
#include "metagame/missions/MissionReward.h"
#include "metagame/missions/MissionsManager.h"
#include "metagame/screens/UIGameOverMissions.h"
#include "metagame/screens/pause/UIEventMissionProgress.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIInventory.h"
#include "ui/hud/UIHud.h"
#include "ui/hud/UIHudElements.h"
#include "ui/menus/UIMainMenu.h"
#include "ui/menus/UISettings.h"

REGISTER(UIMissionsPause);

namespace {

void SetPauseObjectShown(const Ref<Object>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void MutePausedRunAudio(bool mute) {
    if (AudioHelper* audio = Game::audio) audio->SetMuteInGameAudio(mute);
}

}  // namespace

void UIMissionsPause::OnCreate() {
    UIPanel::OnCreate();
    // Each page starts hidden, so ChangePage later needs to hide only the page it leaves.
    for (const PageInfo& page : pages) {
        if (page.panel) {
            page.panel->SetActive(true);
            page.panel->Hide(true);
        }
        if (page.toggle) {
            // The handler outlives this loop, so it captures its own copy of the id and not the
            // loop variable.
            const PageId pageId = page.pageId;
            page.toggle->changed.Connect(this, [this, pageId](bool isOn) { OnToggleTab(pageId, isOn); });
        }
    }
}

void UIMissionsPause::Show(bool instant) {
    UIPanel::Show(instant);
    Refresh();
}

void UIMissionsPause::Hide(bool instant) {
    UIPanel::Hide(instant);
    // Undoes what Refresh switched on; the next Show enables the inventory again.
    if (inventory) inventory->SetEnabled(false);
}

void UIMissionsPause::SetHeader(UIGameOverHeader::HeaderType headerType) {
    if (!headers) return;
    headers->SetHeaderText(headerType);
    headers->SetHeaderBackground(headerType);
}

// The mode's part runs first, then the part common to all modes, and last the part for a pause,
// which overrides some of the earlier settings. Missing game objects are tolerated: without a
// GameInfo, for example, the counters show 0.
void UIMissionsPause::Refresh() {
    GameInfo* info = Game::info;
    const int bananas = info ? info->bananasCollected : 0;
    if (bananaCounterText) bananaCounterText->SetNumber(bananas);
    switch (Game::activeGameMode) {
        case GameMode::Adventure: {
            const MissionsManager* missions = Game::missions;
            if (_missionList && missions) {
                _missionList->RefreshMissionList(missions->activeMissions(), true);
                // Skipping belongs to the game-over screen.
                for (const Ref<UIMissionElement>& row : _missionList->elements()) {
                    if (row) row->SetSkipButtonVisible(false);
                }
            }
            // Without a missions manager the choice falls on the ordinary missions page.
            ChangePage(missions && missions->hasCompletedAllMissions() ? PageId::Completed : PageId::Missions, true);
            SetHeader(UIGameOverHeader::HeaderType::Missions);
            if (distanceCounterText)
                distanceCounterText->SetFormatted("{0} m", info ? info->distanceTraveledTotal() : 0);
            SetPauseObjectShown(topRunInfo, true);
            const ChampionMissionsManager* champion = Game::championMissions;
            SetChangeGameModeButton(isShowingMainMenu() && champion && champion->isChampionModeUnlocked());
            break;
        }
        case GameMode::DailyEvent:
            // The cast gives null both for a page that is not set and for a panel of another type,
            // and the filling is then skipped. Filling comes before ChangePage, so the page shows
            // with its new content.
            if (auto* progress = dynamic_cast<UIEventMissionProgress*>(GetPage(PageId::Events))) {
                progress->Initialize(Game::eventMissions ? Game::eventMissions->activeEventMission() : nullptr);
            }
            ChangePage(PageId::Events, true);
            SetHeader(UIGameOverHeader::HeaderType::EventMission);
            if (distanceCounterText)
                distanceCounterText->SetFormatted("{0} m", info ? info->distanceTraveledTotal() : 0);
            SetPauseObjectShown(topRunInfo, false);
            SetChangeGameModeButton(isShowingMainMenu());
            break;
        case GameMode::Champion:
            ChangePage(PageId::Champion, true);
            SetHeader(UIGameOverHeader::HeaderType::Champion);
            if (distanceCounterText) distanceCounterText->SetNumber(info ? info->championScore() : 0);
            if (championProgress) championProgress->Refresh();
            // The reward is asked for once and kept in the member, so the kudos element and the
            // letters' badge below show the same one.
            collectedKudos = Game::championMissions ? Game::championMissions->TryGetReward() : nullptr;
            if (_collectedKudos) _collectedKudos->Refresh(collectedKudos.get());
            if (lettersZabu && info) {
                lettersZabu->SetLettersVisible(info->ZABULettersCollected);
                if (UIMissionElementReward* badge = lettersZabu->reward()) {
                    // The badge carries the reward only when the full set of letters is collected;
                    // a partial set shows its letters without it.
                    if (info->hasCollectedAllZabuLetters()) {
                        badge->Refresh(collectedKudos.get());
                    } else {
                        badge->SetVisibleReward(false);
                    }
                }
            }
            SetPauseObjectShown(topRunInfo, false);
            SetPauseObjectShown(buttonPause, false);
            SetChangeGameModeButton(isShowingMainMenu());
            break;
    }
    SetPauseObjectShown(kudosCounter, false);
    if (kudosCounterText) kudosCounterText->SetActive(false);

    if (inventory) inventory->SetEnabled(true);
    if (topToggles) topToggles->SetActive(false);
    SetPauseObjectShown(buttonClose, isShowingPause());
    SetPauseObjectShown(buttonsBottom, isShowingMainMenu());
    // Everything below is for a pause only. The main-menu role must stop here, or it would mute
    // the sound and switch the HUD to its pause layout.
    if (!isShowingPause()) return;
    // Replaces only the text that SetHeader chose above, so the background still tells the game
    // mode. It has to come after the switch, which would otherwise overwrite it.
    if (headers) headers->SetHeaderText(UIGameOverHeader::HeaderType::Pause);
    if (UIHud* hud = UI::hud) hud->Show(UIHud::LayoutStyle::Pause, false);
    // Pausing again while the countdown from Resume is still on screen takes it away at once.
    if (UICountdown* countdown = UI::TryGetPanel<UICountdown>(); countdown && countdown->isVisible)
        countdown->Hide(true);
    MutePausedRunAudio(true);
}

// Going from Missions to Events hides the first and shows the second. Going from Missions to
// Missions hides nothing and calls Show again. At the first call the current page is None, which
// normally has no panel to hide.
void UIMissionsPause::ChangePage(PageId pageId, bool instant) {
    if (pageId != _currentPage) {
        if (UIPanel* previous = GetPage(_currentPage)) previous->Hide(instant);
    }
    _currentPage = pageId;
    if (UIPanel* page = GetPage(pageId)) page->Show(instant);
    // The current page is already updated here, so a change that came back to OnToggleTab would
    // end at its first check.
    if (Toggle* toggle = GetToggle(pageId)) toggle->SetOnSilently(true);
}

void UIMissionsPause::OnToggleTab(PageId pageId, bool isOn) {
    // A change of tab can report both the one going off and the one coming on; only the latter
    // turns the page.
    if (!isOn || pageId == _currentPage) return;
    UI::PlayTickSoundEffect();
    ChangePage(pageId, false);
}

UIPanel* UIMissionsPause::GetPage(PageId pageId) const {
    for (const PageInfo& page : pages) {
        if (page.pageId == pageId) return page.panel;
    }
    return nullptr;
}

Toggle* UIMissionsPause::GetToggle(PageId pageId) const {
    for (const PageInfo& page : pages) {
        if (page.pageId == pageId) return page.toggle;
    }
    return nullptr;
}

// At most one of the two switch buttons shows, picked by the current mode: in champion mode a
// visible button is the champion one, in the other modes the adventure one. With visible false
// both are hidden.
void UIMissionsPause::SetChangeGameModeButton(bool visible) {
    const bool champion = Game::isGameModeChampion();
    SetPauseObjectShown(buttonPause, false);
    SetPauseObjectShown(buttonSwitchGameModeChampion, visible && champion);
    SetPauseObjectShown(buttonSwitchGameModeAdventure, visible && !champion);
}

void UIMissionsPause::Resume() {
    UI::PlayBackSoundEffect();
    UI::menu->GoBack();
    if (UIHud* hud = UI::hud) hud->Show(UIHud::LayoutStyle::InGame, false);
    const PlayerZabu* player = Game::player;
    UICountdown* countdown = UI::TryGetPanel<UICountdown>();
    // With a player in mid-run, the game stays paused until the countdown calls back. Without a
    // countdown panel, or with a player who is not playing, nothing would ever call back, so the
    // pause ends directly.
    if (player && player->isPlaying() && countdown) {
        countdown->Play([] { Game::SetPaused(false); });
    } else {
        Game::SetPaused(false);
    }
    // Stands outside the callback, so the sound does not depend on the countdown finishing.
    MutePausedRunAudio(false);
}

void UIMissionsPause::DebugResetHeight() {
    // As many taps as the settings' frame-rate graph asks, so that a stray one does not rescue a falling hero.
    constexpr int kTapsToUnlock = 7;
    // The increment comes first in the condition, so a tap counts whatever the role is. Later taps
    // pass as well, because the count is not reset here.
    if (++debugResetHeightTapCount < kTapsToUnlock || !isShowingPause()) return;
    if (PlayerZabu* player = Game::player.get()) player->DebugResetHeight();
}

// Serves both the home and the restart action of the pause, and ends in the main menu for either.
void UIMissionsPause::LeaveRun() {
    UI::PlayBackSoundEffect();
    // The run counts as run, though it skips the game-over screen.
    if (GameInfo* info = Game::info) info->RunCompleted();
    Game::Restart(true);
    UI::menu->GoTo(UI::GetPanel<UIMainMenu>(), true, true);
    if (UIHud* hud = UI::hud) hud->Hide(false);
    MutePausedRunAudio(false);
}

void UIMissionsPause::SwitchGameMode() {
    UI::PlayClickSoundEffect();
    switch (Game::activeGameMode) {
        case GameMode::DailyEvent:
            // The event is paused while its mode is still the active one, before the switch to
            // adventure.
            if (EventMissionsManager* events = Game::eventMissions) events->PauseActiveEvent();
            Game::SetGameMode(GameMode::Adventure);
            break;
        case GameMode::Champion: Game::SetGameMode(GameMode::Adventure); break;
        case GameMode::Adventure:
            // The lock is checked here as well as for the button, because the cancel action
            // reaches this method without asking whether the button is visible. While champion
            // mode is locked the mode stays as it is.
            if (const ChampionMissionsManager* champion = Game::championMissions;
                champion && champion->isChampionModeUnlocked()) {
                Game::SetGameMode(GameMode::Champion);
            }
            break;
    }
    // The page, header and buttons all follow from the active mode, so they are rebuilt after it
    // may have changed.
    Refresh();
}

void UIMissionsPause::OnInputAction(InputAction inputAction) {
    // Keeps this panel from reacting while another screen, such as the settings opened from it, is
    // the active one.
    if (!isActiveScreen()) return;
    if (isShowingPause()) {
        switch (inputAction) {
            case InputAction::Generic_Back: return Resume();
            case InputAction::InGame_Settings:
                UI::PlayClickSoundEffect();
                return UI::menu->GoTo(UI::GetPanel<UISettings>(), false, true);
            case InputAction::InGame_Home:
            case InputAction::InGame_Restart: return LeaveRun();
            default: return;
        }
    }
    // In the main-menu role, back just leaves the screen: there is no run to resume and no sound
    // to restore.
    switch (inputAction) {
        case InputAction::Generic_Cancel: return SwitchGameMode();
        case InputAction::Generic_Back: UI::PlayBackSoundEffect(); return UI::menu->GoBack();
        default: return;
    }
}
