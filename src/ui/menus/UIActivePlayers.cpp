#include "ui/menus/UIActivePlayers.h"

REGISTER(UIActivePlayers);

AT_SHUTDOWN {
    UIActivePlayers::isPlayerCountAvailable = false;
}

void UIActivePlayers::ShowInternal(bool instant) {
    if (activePlayerCount >= minimumPlayers) UIWidget::ShowInternal(instant);
}
