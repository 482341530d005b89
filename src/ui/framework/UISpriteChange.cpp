/*
 * Registers the two concrete classes of the sprite-switching component template.
 */
#include "ui/framework/UISpriteChange.h"

REGISTER(UISpriteChangeTargetRewardType);
REGISTER(UISpriteChangeTargetShopSection);
