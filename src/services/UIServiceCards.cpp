/*
 * Puts the platform's adverts and consent form on screen as panels. UIServiceCards looks each
 * frame for something to show and opens the matching card, which hides itself once the platform
 * has nothing left. The cards ask the platform for the current advert or form every time instead
 * of keeping the pointer.
 */
#include "services/UIServiceCards.h"

#include <cmath>

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Localization.h"
#include "platform/Adverts.h"
#include "platform/Platform.h"
#include "ui/framework/UI.h"

REGISTER(UIAdvertCard);
REGISTER(UIConsentForm);
REGISTER(UIServiceCards);

void UIAdvertCard::UpdateVisible(float dt) {
    UIPanel::UpdateVisible(dt);
    const AdvertOnScreen* advert = Platform::adverts().onScreen();
    if (!advert) {
        // During a transition the hiding waits and is tried again on a later update.
        if (!isTransitioning()) Hide();
        return;
    }
    // With 12 of 30 seconds left the bar stands at 0.6. A duration of 0 shows it full and avoids
    // the division.
    if (_progress) _progress->fill = advert->duration > 0 ? 1 - advert->secondsLeft / advert->duration : 1;
    // Rounded up, so 4.2 seconds read as 5 and 0 appears only when the time is up.
    const int seconds = static_cast<int>(std::ceil(advert->secondsLeft));
    if (seconds == shownSeconds) return;
    shownSeconds = seconds;
    if (advert->hasRewarded) {
        _countdown->SetText(Localization::Get("Services/ADVERT_REWARDED", "Reward earned!"));
    } else {
        _countdown->SetText(Localization::Format("Services/ADVERT_COUNTDOWN", seconds));
    }
    if (_closeLabel) {
        _closeLabel->SetText(advert->hasRewarded ? Localization::Get("Menu/DEFAULT_CONTINUE", "CONTINUE")
                                                 : Localization::Get("Services/ADVERT_SKIP", "SKIP"));
    }
}

void UIAdvertCard::OnInputAction(InputAction inputAction) {
    if (!isSettled()) return;
    if (inputAction != InputAction::Generic_Submit && inputAction != InputAction::Generic_Back &&
        inputAction != InputAction::Generic_Skip) {
        return;
    }
    const AdvertOnScreen* advert = Platform::adverts().onScreen();
    if (!advert) return;
    UI::PlayClickSoundEffect();
    // No countdown gives -1, so the next update writes the labels again even if the second is the
    // same.
    shownSeconds = -1;
    advert->close();
}

void UIConsentForm::UpdateVisible(float dt) {
    UIPanel::UpdateVisible(dt);
    if (!Platform::consent().formOnScreen() && !isTransitioning()) Hide();
}

void UIConsentForm::OnInputAction(InputAction inputAction) {
    if (!isSettled()) return;
    const ConsentFormOnScreen* form = Platform::consent().formOnScreen();
    // The form may be gone while its card is still visible; input then does nothing.
    if (!form) return;
    if (inputAction == InputAction::Generic_Submit) {
        UI::PlayClickSoundEffect();
        form->answer(true);
    } else if (inputAction == InputAction::Generic_Cancel || inputAction == InputAction::Generic_Back) {
        UI::PlayBackSoundEffect();
        form->answer(false);
    }
}

void UIServiceCards::Update() {
    if (!UI::isInitialized) return;
    if (Platform::adverts().onScreen()) {
        // Show is called only on a hidden card, as this check runs every frame.
        if (auto* card = UI::TryGetPanel<UIAdvertCard>(); card && !card->isVisible) card->Show();
    }
    if (Platform::consent().formOnScreen()) {
        if (auto* form = UI::TryGetPanel<UIConsentForm>(); form && !form->isVisible) form->Show();
    }
}
