#pragma once

#include "engine/core/Authored.h"

/// Marks a build that the developers have set up for themselves; the boot scene may name one (`Game::debug`).
class DebugConfig : public Record {
    AUTHORED(Record)
};
