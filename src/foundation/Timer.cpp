/*
 * Picks the engine clock by the timer's type; `::Time` gets past the enumerator `Time`, which
 * hides it here.
 */
#include "foundation/Timer.h"

#include "engine/core/Time.h"

float Timer::now() const {
    switch (type) {
        case FixedTime: return ::Time::fixedTime();
        case UnscaledTime: return ::Time::unscaledTime();
        case Time: break;
    }
    return ::Time::time();
}
