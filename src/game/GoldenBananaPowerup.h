#pragma once

#include "engine/audio/Sounds.h"
#include "foundation/Timer.h"

/// A few seconds in which the hero is fast, cannot be hurt and can dash at will. The run owns it.
class GoldenBananaPowerup {
public:
    static constexpr float MOVESPEED_MULTIPLIER = 1.75f;

    /// Starts over when it is already active.
    void Activate();
    /// Once per fixed step.
    void Refresh();
    /// Stops it without a sound, an event or any grace for the hero.
    void Reset();

    bool isActive() const { return _isActive; }
    /// Smashed hazards pay bananas meanwhile.
    bool hasUpgradeLvl2() const { return _hasUpgradeLvl2; }

private:
    void Deactivate();

    bool _isActive = false;
    bool _hasUpgradeLvl2 = false;
    float _duration = 0;
    Timer _timer{Timer::FixedTime};
    SoundHandle soundLoop;
};
