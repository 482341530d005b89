#pragma once

#include "engine/base/Enum.h"

/// How a platform service behaves, so that the game's failure paths can be played: it works, it answers every request
/// with an error, or it is not there at all.
ENUM(ServiceHealth, Working, Failing, Unavailable);
