#include "characters/hero/PlayerZabuVisuals.h"

void PlayerZabuVisuals::ShieldHatPinKangarooSuperstar(bool) {}
