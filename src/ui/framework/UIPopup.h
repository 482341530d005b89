#pragma once

#include <functional>

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Localization.h"
#include "ui/framework/UIPanel.h"

ENUM(PopupResponse, None, Accept, Cancel);

struct PopupParams {
    void SetMessageLocTerm(std::string_view term) { message = Localization::Get(term); }
    void SetButtonLocTerm(std::string_view term) { button = Localization::Get(term); }
    void SetButton2LocTerm(std::string_view term) { button2 = Localization::Get(term); }

    std::string message;
    std::string button;   ///< Accepts.
    std::string button2;  ///< Cancels; blank leaves it out.
    Resource<Sprite> icon;
    std::function<void(PopupResponse)> callback;             ///< Called once, when the popup has hidden.
    PopupResponse buttonBackResponse = PopupResponse::None;  ///< None ignores the back key.
};

/// A message with one or two buttons, outside the menu stack.
class UIPopup : public UIPanel {
public:
    using UIPanel::Show;
    /// An earlier showing that is still open is replaced, and gets no answer.
    void Show(PopupParams parameters);
    void OnInputAction(InputAction action) override;

private:
    void OnTransitionOutComplete() override;
    PopupResponse ResponseTo(InputAction action) const;

    Ref<Label> _textMessage, _textButton1, _textButton2;
    Ref<Object> _button2;
    Ref<Image> _icon;
    AUTHORED(UIPanel, Required(_textMessage), Required(_textButton1), Required(_textButton2), Required(_button2),
             Required(_icon))

    PopupParams _parameters;
    PopupResponse _response = PopupResponse::None;
};
