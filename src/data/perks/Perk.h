#pragma once

#include <limits>
#include <string>

#include "engine/base/Enum.h"

FLAGS(PerkId, NONE = 0, IGNORE_SLOWDOWN = 1 << 0, EXTRA_REVIVE = 1 << 1, FULL_DASH_START_RUN = 1 << 2,
      FULL_DASH_CHANGE_LEVEL = 1 << 3, FREE_HIT_CRAB = 1 << 4, FREE_WATERBOUNCE = 1 << 5, FREE_HIT = 1 << 6,
      PERFECT_SWING_BONUS = 1 << 7, RAINBOW_TRAIL = 1 << 8, EXTEND_DASH = 1 << 9, PET_RIDE_MAGNET = 1 << 10,
      PET_RIDE_FAIL_BONUS = 1 << 11, PET_RIDE_FINISH_BONUS = 1 << 12, PET_RIDE_EXTEND = 1 << 13,
      CLASSIC_MUSIC = 1 << 14, INTRO_SFX = 1 << 15, IGNORE_FREEZE = 1 << 16, ALWAYS_HIGHJUMP = 1 << 17,
      BANANA_ON_JUMP = 1 << 18, FREE_HIT_100JMP = 1 << 19, DOUBLE_KUDOS = 1 << 20, FREE_HIT_KUDOS = 1 << 21);

/// An advantage that one hat pin grants, some number of times in a run.
class Perk {
public:
    static constexpr int kUnlimited = -1;

    virtual ~Perk() = default;

    /// Whether the perk may act now; if so, the use is counted.
    virtual bool TryUsePerk();
    virtual void Reset() { uses = 0; }

    PerkId perkId = PerkId::NONE;
    std::string gameDataId;  ///< The pin.
    bool active = false;
    int maxUses = kUnlimited;
    float length = std::numeric_limits<float>::quiet_NaN();  ///< Seconds, distance or bananas, as the perk needs.
    int uses = 0;
};

/// A perk that acts only once it has been charged up.
class ChargedPerk : public Perk {
public:
    bool TryUsePerk() override;
    void Reset() override { uses = charges = 0; }

    void AddCharge(int amount) { charges += amount; }
    /// Whether it is fully charged.
    bool IsChanged() const { return charges >= maxCharges; }

    bool dischargeOnUse = false;
    bool chargeOnStartChampionRun = false;
    int maxCharges = -1;
    int charges = 0;
};

/// A perk that rests between uses.
class TimedPerk : public Perk {
public:
    bool TryUsePerk() override;
    float timeSinceLastUsed() const;

    float repeatDelay = 0;  ///< Seconds of game time.
    float timeLastUsed = 0;
};
