#pragma once

#include "engine/ui/Label.h"
#include "ui/framework/UIWidget.h"

/// How many people play now, or today; it shows only from ten on, and ghost runners run only then.
class UIActivePlayers : public UIWidget {
public:
    static constexpr int minimumPlayers = 10;
    static inline bool isPlayerCountAvailable = false;

protected:
    void ShowInternal(bool instant) override;

private:
    Ref<Label> textLabel;
    AUTHORED(UIWidget, textLabel)

    int activePlayerCount = 0;
};
