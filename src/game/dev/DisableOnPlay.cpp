/*
 * Registers the component, whose creation hook deactivates the object it sits on.
 */
#include "game/dev/DisableOnPlay.h"

REGISTER(DisableOnPlay);
