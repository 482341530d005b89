/*
 * Handles the settings screen and its parts for quality, language and ghost players. Showing a
 * screen copies the saved values into its controls, and a change by the player goes straight to
 * the audio, the quality manager, the localization or the save. Because setting a control can look
 * just like a player's touch, the quality slider is guarded by a flag, and the toggles are
 * disconnected while they are filled in. The main screen also remembers the tutorial setting it
 * opened with, and reports a difference when it closes.
 */
#include "ui/menus/UISettings.h"

#include "data/save/SaveDataSystem.h"
#include "engine/ui/FrameRateGraph.h"
#include "engine/ui/Localization.h"
#include "game/Game.h"
#include "game/audio/AudioHelper.h"
#include "game/quality/QualityManager.h"
#include "services/Analytics.h"
#include "ui/framework/UI.h"
#include "ui/menus/UIInfoPanel.h"

REGISTER(UISettingsQuality);
REGISTER(UISettingsLanguage);
REGISTER(UISettings);
REGISTER(UISettingsMultiplayer);

void UISettingsQuality::Start() {
    Refresh();
    slider->changed.Connect(this, [this](float value) { OnScrollbarValueChange(value); });
}

void UISettingsQuality::Refresh() {
    // A negative saved level is shown as 0, the lowest step this slider is given.
    initialQualityLevel = std::max(Game::save->userSettings.qualityLevel, 0);
    // Showing the current level is no choice of the player's.
    isRefreshing = true;
    slider->SetValue(float(initialQualityLevel));
    isRefreshing = false;
}

void UISettingsQuality::OnScrollbarValueChange(float value) {
    // Without this, opening the settings would apply a level and play a click that nobody asked
    // for.
    if (isRefreshing) return;
    if (QualityManager* quality = Game::quality) quality->SetQualityLevel(LevelOf(value), false);
    UI::PlayClickSoundEffect();
}

void UISettingsQuality::OnButtonTickClick(int index) {
    UI::PlayClickSoundEffect();
    // The level is not applied here: moving the slider raises its changed signal, and
    // OnScrollbarValueChange passes the level on.
    slider->SetValue(float(index));
}

void UISettingsQuality::ApplyQualitySetting() {
    const int level = LevelOf(slider->value());
    // Nothing is done when the slider still stands where it did at the last refresh or apply, so a
    // second call in a row has no effect. Refresh never stores -1, so that value means there is no
    // level to compare with yet.
    if (initialQualityLevel == -1 || level == initialQualityLevel) return;
    initialQualityLevel = level;
    if (QualityManager* quality = Game::quality) quality->SetQualityLevel(level, false);
}

void UISettingsLanguage::OnCreate() {
    UIPanel::OnCreate();
    const std::span<const std::string> available = Localization::languages();
    for (const ButtonInfo& info : buttonInfos) {
        // A button is offered only if its code exactly matches one of the available languages; the
        // others are switched off once, at creation.
        info.button->SetActive(std::ranges::find(available, info.languageCode) != available.end());
    }
}

void UISettingsLanguage::Show(bool instant) {
    UIPanel::Show(instant);
    if (scrollRect) scrollRect->SetVerticalPosition(1);
}

void UISettingsLanguage::OnInputAction(InputAction inputAction) {
    if (!isSettled()) return;
    if (inputAction == InputAction::Generic_Back) {
        UI::PlayBackSoundEffect();
        return Hide(false);
    }
    if (inputAction != InputAction::Generic_Submit) return;
    // All language buttons send the same submit action, so the one pressed is found by comparing
    // with the current button. If none matches, the language stays and the panel remains open.
    for (const ButtonInfo& info : buttonInfos) {
        if (info.button != UIButton::current) continue;
        Localization::SetLanguage(info.languageCode);
        UI::PlayClickSoundEffect();
        return Hide(false);
    }
}

void UISettings::Show(bool instant) {
    UIPanel::Show(instant);
    buttonGroupQuality->Refresh();
    // Set before the screen listens, so that only their looks hear of it.
    StopListening();
    toggleMusic->SetOn(Game::audio->musicEnabled());
    toggleSoundEffects->SetOn(Game::audio->soundEffectsEnabled());
    toggleMusic->changed.Connect(this, [this](bool isOn) { OnToggleMusic(isOn); });
    toggleSoundEffects->changed.Connect(this, [this](bool isOn) { OnToggleSoundEffects(isOn); });
    if (languagePanel) {
        languagePanel->SetActive(true);
        // The language panel is switched on but hidden at once, so the settings always open with
        // it closed and ready to be shown.
        languagePanel->Hide(true);
    }
    if (rtHighRefreshRate) rtHighRefreshRate->SetActive(QualityManager::canSupportHighRefreshRate());
    if (toggleHighRefreshRate) {
        toggleHighRefreshRate->SetOn(Game::save->userSettings.highRefreshRate);
        toggleHighRefreshRate->changed.Connect(this, [this](bool isOn) { OnToggleHighRefreshRate(isOn); });
    }
    // The value at opening, which Hide compares with the one at closing.
    wasTutorialCompleted = Game::save->userSettings.tutorialCompleted;
    wasShown = true;
    SetTutorialButton(wasTutorialCompleted);
}

void UISettings::StopListening() {
    // The high refresh rate toggle is optional, hence the null check.
    for (Toggle* toggle : {toggleMusic.get(), toggleSoundEffects.get(), toggleHighRefreshRate.get()}) {
        if (toggle) toggle->changed.Disconnect(this);
    }
}

void UISettings::Hide(bool instant) {
    UIPanel::Hide(instant);
    StopListening();
    // The hide at start-up follows no showing, and must not report a change.
    if (!std::exchange(wasShown, false)) return;
    // Only the net change counts: switching the tutorial off and on again in one visit sends
    // nothing. A completed tutorial will not play, so it is reported as deactivated.
    if (Game::save->userSettings.tutorialCompleted != wasTutorialCompleted) {
        Analytics::Send(Game::save->userSettings.tutorialCompleted ? Analytics::EventType::Tutorial_Deactivated
                                                                   : Analytics::EventType::Tutorial_Activated);
    }
}

void UISettings::OnToggleMusic(bool isOn) {
    UI::PlayClickSoundEffect();
    // On means full volume and off means none; a level in between is not restored.
    Game::audio->SetMusicVolumeLinear(isOn ? 1 : 0);
}

void UISettings::OnToggleSoundEffects(bool isOn) {
    UI::PlayClickSoundEffect();
    Game::audio->SetSoundeffectsVolumeLinear(isOn ? 1 : 0);
}

void UISettings::OnToggleHighRefreshRate(bool isOn) {
    UI::PlayClickSoundEffect();
    if (QualityManager* quality = Game::quality) quality->SetHighRefreshRate(isOn);
}

void UISettings::SetTutorialButton(bool completed) {
    if (!buttonTutorial) return;
    buttonTutorial->SetLocTerm(completed ? "Menu/MAINMENU_TUTORIAL_OFF" : "Menu/MAINMENU_TUTORIAL_ON");
    // The button's look follows a toggle that only shows the state: on while the tutorial will play.
    if (Toggle* state = buttonTutorial->GetComponentInChildren<Toggle>()) state->SetOn(!completed);
}

void UISettings::ToggleFpsGraph() {
    constexpr int kTapsToUnlock = 7;
    // The first six taps only count. The seventh flips the graph, and so does each one after it,
    // as nothing here sets the count back.
    if (++toggleFpsGraphTapCount >= kTapsToUnlock) FrameRateGraph::SetVisible(!FrameRateGraph::isVisible());
}

void UISettings::OnInputAction(InputAction inputAction) {
    if (!isActiveScreen()) return;
    switch (inputAction) {
        case InputAction::Generic_Back: UI::PlayBackSoundEffect(); return UI::menu->GoBack();
        case InputAction::Settings_Languages:
            UI::PlayClickSoundEffect();
            if (languagePanel) languagePanel->Show(false);
            return;
        case InputAction::Settings_Info:
            UI::PlayClickSoundEffect();
            UI::menu->GoTo<UIInfoPanel>(false, true);
            return;
        case InputAction::Settings_Tutorial: {
            UI::PlayClickSoundEffect();
            // A reference into the save, so the flip is already in the settings when they are
            // written on the next line but one.
            bool& completed = Game::save->userSettings.tutorialCompleted;
            completed = !completed;
            Game::save->SaveUserSettings();
            return SetTutorialButton(completed);
        }
        case InputAction::Settings_Multiplayer_Open: UI::menu->GoTo<UISettingsMultiplayer>(false, true); return;
        default: return;
    }
}

void UISettingsMultiplayer::Checkbox::SetChecked(bool checked) const {
    check->SetActive(checked);
    cross->SetActive(!checked);
}

void UISettingsMultiplayer::Show(bool instant) {
    UIPanel::Show(instant);
    checkboxAdventure.SetChecked(Game::save->userSettings.ghostPlayersActiveDuringAdventureMode);
    checkboxChampion.SetChecked(Game::save->userSettings.ghostPlayersActiveDuringChampionMode);
    const UIPanel* from = UI::menu->previousPanel;
    // The title screen is recognised by its type name, which spares an include of its header.
    // Opening from anywhere else, or with no previous panel, logs an error, but the screen still
    // works.
    if (from && from->typeName() == "UIMainMenu") {
        Analytics::Send(Analytics::EventType::MultiplayerSettingsOpened_TitleScreen);
    } else if (dynamic_cast<const UISettings*>(from)) {
        Analytics::Send(Analytics::EventType::MultiplayerSettingsOpened_Settings);
    } else {
        Log::Error("Failed to send analytics for opening multiplayer settings");
    }
}

void UISettingsMultiplayer::OnInputAction(InputAction inputAction) {
    UserSettings& settings = Game::save->userSettings;
    using enum Analytics::EventType;
    // The setting is a reference into the save, so it must be flipped before the save is written.
    // The box and the report then follow the new value: a setting that was false is stored as
    // true, shows the check and sends `on`.
    const auto flip = [](bool& setting, const Checkbox& box, Analytics::EventType on, Analytics::EventType off) {
        UI::PlayClickSoundEffect();
        setting = !setting;
        Game::save->SaveUserSettings();
        box.SetChecked(setting);
        Analytics::Send(setting ? on : off);
    };
    switch (inputAction) {
        case InputAction::Generic_Back: UI::PlayBackSoundEffect(); return UI::menu->GoBack();
        case InputAction::Settings_Multiplayer_Adventure:
            return flip(settings.ghostPlayersActiveDuringAdventureMode, checkboxAdventure,
                        MultiplayerSettingsNormalModeEnabled, MultiplayerSettingsNormalModeDisabled);
        case InputAction::Settings_Multiplayer_Champion:
            return flip(settings.ghostPlayersActiveDuringChampionMode, checkboxChampion,
                        MultiplayerSettingsChampoinModeEnabled, MultiplayerSettingsChampoinModeDisabled);
        default: return;
    }
}
