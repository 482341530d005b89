#pragma once

#include "characters/entities/LevelEntity.h"

class BoxCollider;
class PlayerZabu;

/// A vent on the game's clock: it rests, warns at the end of its rest, then blows a column of air or steam that lifts
/// the hero. Every vent of the same timing blows together.
class LevelVent : public LevelEntity {
public:
    NESTED_ENUM(State, Off, Hint, On);

    void OnPlayerUpdate(PlayableCharacter& player) override;
    State state() const { return _state; }

protected:
    /// Whether its column lifts the hero as he is now; he is never lifted while he dashes.
    virtual bool Lifts(const PlayerZabu& /*hero*/) const { return true; }

private:
    void FixedUpdate() override;

    Ref<BoxCollider> boxCollider;  ///< The column it blows.
    float durationOn = 1;
    float durationOff = 2;
    float hintDuration = 1;  ///< The end of the rest, in which it warns.
    float jumpHeight = 5;    ///< The column lifts no faster than a jump this high.
    Ref<Object> FX_Active;
    Ref<Object> FX_Hint;
    AUTHORED(LevelEntity, Required(boxCollider), durationOn, durationOff, hintDuration, jumpHeight, FX_Active, FX_Hint)

    State _state = State::Off;
};
