/*
 * Registers the concrete configs; the base that they share is left out.
 */
#include "characters/entities/LevelEntityConfig.h"

REGISTER(JumpPadConfig);
REGISTER(MoveSpeedModifierConfig);
REGISTER(BounceConfig);
