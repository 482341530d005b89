#pragma once

#include "engine/animation/Tween.h"
#include "ui/framework/UIPanel.h"

/// Blocks all input, the back key too, behind a turning icon.
class UIWaitOverlay : public UIPanel {
public:
    void Show(bool instant = false) override;
    void Hide(bool instant = false) override;

private:
    Ref<Object> purchasePendingIcon;
    AUTHORED(UIPanel, Required(purchasePendingIcon))

    TweenHandle turning;
};

/// Covers the screen while the world is restarted or changed.
class UITransitionOverlay : public UIPanel {};
