#pragma once

#include <string>
#include <vector>

struct CheckReport {
    int filesLoaded = 0;
    std::vector<std::string> errors;    ///< Each once, sorted.
    std::vector<std::string> warnings;  ///< The same; they do not fail the check.
};

/// Loads every object and record file whose address begins with `prefix`, running the checks of all that is in them.
/// Needs a running engine.
CheckReport CheckContent(std::string_view prefix = "");
