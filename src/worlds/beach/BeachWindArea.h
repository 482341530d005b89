#pragma once

#include "characters/entities/LevelEntity.h"

class ZabuRunner;

/// A box of wind over the beach. While the hero or a ghost runner is inside, it pushes his forward speed, within a
/// band about his normal speed; as he leaves, his normal speed comes back at once.
class Beach_WindArea : public LevelEntity {
public:
    void OnPlayerUpdate(PlayableCharacter& player) override;
    void OnPlayerExit(PlayableCharacter& player) override;

private:
    void OnCreate() override;
    /// The forward speed of the runner's present state, per step; none for a character it does not blow on.
    static std::optional<float> NormalSpeed(const PlayableCharacter& character);

    float windForce = 0;              ///< Along x, added per second; positive blows him on.
    float maxNormalSpeedPercent = 1;  ///< The band, as a share of his normal speed.
    Ref<BoxCollider> boxCollider;
    AUTHORED(LevelEntity, windForce, maxNormalSpeedPercent, boxCollider)
};
