#pragma once

#include "engine/base/Enum.h"

/// The two halves of the shop: things to wear, and things that help.
ENUM(ShopSection, Customize, Upgrade);
