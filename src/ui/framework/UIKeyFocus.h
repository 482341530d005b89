#pragma once

#include "engine/ui/Controls.h"
#include "ui/framework/UIWidget.h"

class UIPanel;

/// Works the menus by keys. On the screen that answers the back key, the arrows and Tab move a ring between the
/// buttons that show, and Return presses the one in the ring. Where a tap anywhere is the screen's action (the title
/// screen's "tap to play"), Space does that tap, and so does Return while no button is chosen. A press of the mouse
/// or a finger hides the ring until a key is used again; a run's keys stay the run's.
class UIKeyFocus : public Component {
public:
    /// The button in the ring, while the ring shows.
    Control* chosen() const { return _isShown ? _chosen.get() : nullptr; }

private:
    void LateUpdate() override;
    void Navigate(const std::vector<Control*>& buttons, Control* tapAnywhere);
    void ShowRing();

    Ref<UIPanel2> _ring;  ///< In front of every screen, and so in none.
    float margin = 7;     ///< Canvas units around the chosen button.
    AUTHORED(Component, Required(_ring), margin)

    Ref<UIPanel> _panel;
    Ref<Control> _chosen;
    bool _isShown = false;
    bool _wasTyping = false;
    bool _isFresh = false;  ///< The panel has not been settled since it came.
};
