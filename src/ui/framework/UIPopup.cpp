/*
 * Fills in a message, takes one answer and reports it after the popup has hidden. Show stores the
 * request, OnInputAction keeps the answer and starts the hide, and the end of the hide hands the
 * answer to the callback.
 */
#include "ui/framework/UIPopup.h"

#include "engine/base/Text.h"
#include "ui/framework/UI.h"

REGISTER(UIPopup);

void UIPopup::Show(PopupParams parameters) {
    _parameters = std::move(parameters);
    _response = PopupResponse::None;
    _textMessage->SetText(_parameters.message);
    _textButton1->SetText(_parameters.button);
    _textButton2->SetText(_parameters.button2);
    // A text of nothing but spaces counts as blank too.
    _button2->SetActive(!Trim(_parameters.button2).empty());
    _icon->sprite = _parameters.icon;
    _icon->SetActive(static_cast<bool>(_parameters.icon));
    Show(false);
}

PopupResponse UIPopup::ResponseTo(InputAction action) const {
    switch (action) {
        case InputAction::Generic_Submit: return PopupResponse::Accept;
        case InputAction::Generic_Cancel: return PopupResponse::Cancel;
        case InputAction::Generic_Back: return _parameters.buttonBackResponse;
        default: return PopupResponse::None;
    }
}

void UIPopup::OnInputAction(InputAction action) {
    // Once answered, the popup is hiding and no longer settled, so a second press cannot change
    // the answer.
    if (!isSettled() || ResponseTo(action) == PopupResponse::None) return;
    action == InputAction::Generic_Submit ? UI::PlayClickSoundEffect() : UI::PlayBackSoundEffect();
    _response = ResponseTo(action);
    Hide(false);
}

void UIPopup::OnTransitionOutComplete() {
    // Comes before the callback, since a popup shown again from there would otherwise be switched
    // off afterwards.
    UIPanel::OnTransitionOutComplete();
    // Taken first, because it may show the popup again.
    if (const auto callback = std::exchange(_parameters.callback, nullptr)) callback(_response);
}
