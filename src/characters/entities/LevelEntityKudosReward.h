#pragma once

#include "engine/content/Content.h"

class PlayableCharacter;
class Renderer;

/// Lets the entity beside it glow and sparkle in champion mode, and pay a kudos star for being smashed.
class LevelEntityKudosReward : public Component {
public:
    void SetRewardActive(bool active);
    bool isRewardActive() const { return _isRewardActive; }

    // The entity calls these.
    void OnReset();
    void Kill(PlayableCharacter* player);

private:
    void Update() override;
    void ShowEffect();
    void ReleaseEffect();

    std::vector<Ref<Renderer>> renderers;  ///< They glow, and the first gives the sparkles their shape.
    Template<> p_ChampionObstacle;
    Color color1{0, 0.6863422f, 1, 1};
    Color color2{1, 0.8632002f, 0.1568627f, 1};
    AUTHORED(Component, renderers, p_ChampionObstacle, color1, color2)

    Ref<Object> effect;   ///< From a pool, which may since have given it to another entity.
    Vec3 effectPosition;  ///< Where it was put, by which it is known to be still this entity's.
    Color currentColor = kClear;
    bool _isRewardActive = false;
    bool changeColor = false;
};
