/*
 * Stores the advert rating that belongs to the pressed button, applies it to the adverts and goes
 * on to the main menu. The consent request waits until the panel has moved out; Show arms it for
 * that one time.
 */
#include "ui/menus/UIAgeSelect.h"

#include "data/save/SaveDataSystem.h"
#include "game/Game.h"
#include "services/AdmobManager.h"
#include "ui/framework/UI.h"
#include "ui/menus/UIMainMenu.h"

REGISTER(UIAgeSelect);

void UIAgeSelect::Show(bool instant) {
    UIPanel::Show(instant);
    for (const ButtonInfo& info : buttonInfos) info.button->SetActive(info.platform == Platform::Android);
    shouldShowATTPopup = true;
}

void UIAgeSelect::OnInputAction(InputAction inputAction) {
    if (inputAction != InputAction::Generic_Submit) return;
    for (const ButtonInfo& info : buttonInfos) {
        // If no entry matches the pressed button, no rating is stored, but the menu still opens.
        if (info.button != UIButton::current) continue;
        Log::Info("Setting maxAdContentRating ({0})", info.adContentRating);
        Game::save->userSettings.maxAdContentRating = info.adContentRating;
        Game::save->SaveUserSettings();
        if (AdmobManager* ads = Game::ads) ads->SetupAdRequestConfiguration(true);
        break;
    }
    UI::PlayClickSoundEffect();
    UI::menu->GoTo<UIMainMenu>(true, true);
}

void UIAgeSelect::OnTransitionOutComplete() {
    UIPanel::OnTransitionOutComplete();
    // Reading the flag also clears it, so another transition out without a new Show asks nothing.
    if (!std::exchange(shouldShowATTPopup, false)) return;
    if (AdmobManager* ads = Game::ads) ads->RequestPrivacyConsent();
}
