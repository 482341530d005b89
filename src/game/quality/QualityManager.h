#pragma once

#include "game/Manager.h"

/// Applies and remembers the graphics quality level, and chooses one by the machine's memory on the first start.
class QualityManager : public Manager {
public:
    void Initialize() override;

    /// 0 to 4. The level that is already active is only applied again by force.
    void SetQualityLevel(int level, bool force);
    static int DetectQualityLevel(int systemMegabytes);

    /// Only remembers the choice: creatures that move per frame hold the game to 60 frames a second.
    void SetHighRefreshRate(bool enable);
    static constexpr bool canSupportHighRefreshRate() { return false; }

private:
    void Start() override;
};
