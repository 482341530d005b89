#pragma once

#include <cstdint>

#include "engine/base/Math.h"
#include "foundation/Timer.h"

class GameInput;
class LevelEntity;
class PlayerZabuGhost;

/// The bot that plays a ghost runner: it looks at the track about the ghost and sets its input as a player would.
/// The routine is picked by the world in which the ghost is made.
class PlayerZabuAutoInput {
public:
    using Routine = void (PlayerZabuAutoInput::*)(PlayerZabuGhost& player, GameInput& input);

    /// The look-ahead checks of the land routine are spread over the steps, this many each.
    static constexpr int checksPerFrame = 3;

    /// Picks the routine of the world that is loaded now.
    void PickRoutine();
    void Fill(PlayerZabuGhost& player, GameInput& input) { (this->*routine)(player, input); }

    void GetJungleInput(PlayerZabuGhost& player, GameInput& input);
    void GetTreeTopsInput(PlayerZabuGhost& player, GameInput& input);
    void GetUnderwaterInput(PlayerZabuGhost& player, GameInput& input);

    int32_t iter = 0;
    Timer timeSinceDash{Timer::FixedTime};
    Timer timeSinceJumpOnFlower{Timer::FixedTime};
    Timer timeSinceSwimpUp{Timer::FixedTime};
    Timer timeRandomSwimpUp{Timer::FixedTime};

private:
    bool RunCheck(PlayerZabuGhost& player, GameInput& input, int check);
    void DashThroughEntities(PlayerZabuGhost& player, GameInput& input);

    Routine routine = &PlayerZabuAutoInput::GetJungleInput;
};
