#pragma once

#include "engine/animation/ClipPlayer.h"

class Animator;

/// Holds the first animator on or below its object at one moment of one state, or loops that state.
class SimpleAnimator : public Component {
    void OnCreate() override;
    void Update() override;

    std::string stateName;
    int layer = 0;
    bool autoplay = false;
    float playSpeed = 1;
    float time = 0;  ///< 0 to 1.
    AUTHORED(Component, Required(stateName), layer, autoplay, playSpeed, time)

    Ref<Animator> animator;
    AnimationName state;
};

/// Plays its clip from the moment that it starts, and carries on where it was after being hidden.
class SimpleAnimation : public ClipPlayer {
public:
    SimpleAnimation() { autoPlay = false; }

private:
    void Start() override { Play(); }
};
