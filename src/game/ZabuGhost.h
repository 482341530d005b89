#pragma once

#include "engine/core/Component.h"

class Animator;

/// Zabu's see-through look-alike, who rises from where he fell as an angel while a revive is offered. Each world has
/// one.
class ZabuGhost : public Component {
public:
    /// Puts it there with the figure in the middle, hidden until it is shown.
    void SetInitialPosition(Vec3 position);
    /// The figure and its light together.
    void SetVisible(bool visible);
    /// Takes up the pose that the hero was in.
    void SetInitialState(Animator& heroAnimator);
    void PlayReviveAnimation();

    Ref<Object> lightFX;  ///< Moved and scaled by the revive.
    Ref<Object> ghost;    ///< Carried along the angel's path by the revive.

private:
    void OnCreate() override;

    Ref<Object> zabuModel;
    Ref<Animator> animator;  ///< Of the model.
    Ref<Object> propsModel;  ///< What the look-alike wears.
    Ref<Animator> propsAnimator;
    AUTHORED(Component, Required(lightFX), Required(ghost), Required(zabuModel), Required(animator), propsModel,
             propsAnimator)
};
