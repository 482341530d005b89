#pragma once

#include <algorithm>
#include <cstdlib>

/// How much a stress test does: the number that the environment variable `name` gives for its long form, never below
/// `least`, or `fallback`, its short form, when the variable is not set.
template <class Number>
Number LongForm(const char* name, Number fallback, Number least) {
    const char* text = std::getenv(name);
    return text ? std::max(least, static_cast<Number>(std::atof(text))) : fallback;
}
