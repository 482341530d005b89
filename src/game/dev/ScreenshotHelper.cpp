/*
 * Registers the component, whose data and choice lists are in the header.
 */
#include "game/dev/ScreenshotHelper.h"

REGISTER(ScreenshotHelper);
