#pragma once

#include "ui/framework/UIButton.h"
#include "ui/framework/UIPanel.h"

/// The first question of a fresh installation: the player's age, which sets the adverts that may show.
class UIAgeSelect : public UIPanel {
public:
    NESTED_ENUM(Platform, Android, IOS);

    void Show(bool instant = false) override;
    void OnInputAction(InputAction inputAction) override;

private:
    struct ButtonInfo {
        Ref<UIButton> button;
        std::string adContentRating;
        Platform platform = Platform::Android;
        AUTHORED_STRUCT(Required(button), adContentRating, platform)
    };

    void OnTransitionOutComplete() override;

    std::vector<ButtonInfo> buttonInfos;
    AUTHORED(UIPanel, buttonInfos)

    bool shouldShowATTPopup = false;
};
