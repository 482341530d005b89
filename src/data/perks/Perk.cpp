/*
 * Counts the uses of a perk. The subclasses test their charge or rest first, so an attempt made
 * too early costs none of a limited number.
 */
#include "data/perks/Perk.h"

#include "engine/core/Time.h"

bool Perk::TryUsePerk() {
    return active && (maxUses == kUnlimited || ++uses <= maxUses);
}

bool ChargedPerk::TryUsePerk() {
    if (!IsChanged() || !Perk::TryUsePerk()) return false;
    if (dischargeOnUse) charges = 0;
    return true;
}

bool TimedPerk::TryUsePerk() {
    if (timeSinceLastUsed() < repeatDelay || !Perk::TryUsePerk()) return false;
    timeLastUsed = Time::time();
    return true;
}

float TimedPerk::timeSinceLastUsed() const {
    return Time::time() - timeLastUsed;
}
