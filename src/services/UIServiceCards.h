#pragma once

#include "ui/framework/UIPanel.h"

class Image;
class Label;

/// The advert of our own that covers the game while a rewarded advert plays on the desktop: a countdown to the
/// reward, and a button that closes it, early for nothing.
class UIAdvertCard : public UIPanel {
public:
    void UpdateVisible(float dt) override;
    void OnInputAction(InputAction inputAction) override;

private:
    Ref<Label> _countdown;
    Ref<Image> _progress;
    Ref<Label> _closeLabel;
    AUTHORED(UIPanel, Required(_countdown), _progress, _closeLabel)

    int shownSeconds = -1;
};

/// The privacy-consent form of the desktop: what the adverts would use, and two answers.
class UIConsentForm : public UIPanel {
public:
    void UpdateVisible(float dt) override;
    void OnInputAction(InputAction inputAction) override;
};

/// Brings up the desktop's own advert card and consent form while the services want them on screen.
class UIServiceCards : public Component {
private:
    void Update() override;
};
