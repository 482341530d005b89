#pragma once

#include <string>

#include "engine/animation/Curve.h"
#include "engine/core/Component.h"

class ParticleEmitter;
class PlayerKangaroo;

/// Makes the kangaroo's model hop while its body stands on the ground: each frame the model is lifted and stretched
/// along two curves over the hop, with dust at take-off and landing and a hop sound at take-off. The body, its
/// contacts and its motion are untouched; only the picture hops.
class KangarooVisualHop : public Component {
public:
    NESTED_ENUM(State, Jumping, Landing);

    State state = State::Jumping;
    float hopHeight = 3;  ///< The lift at a curve value of 1.
    float hopSpeed = 1;   ///< Hops a second.
    float time = 0;       ///< Where in the hop it is, from 0 to 1.
    float hopCurveValue = 0;
    float scaleCurveValue = 0;
    Vec3 worldPos;  ///< The ground point that the model follows.

    Ref<PlayerKangaroo> playerKangaroo;
    Curve hopCurve;
    Curve scaleCurve;
    Ref<ParticleEmitter> pJump;
    std::string SFX_Jump;
    AUTHORED(Component, Required(playerKangaroo), hopHeight, hopSpeed, hopCurve, scaleCurve, pJump, SFX_Jump)

private:
    void Update() override;
};
