#pragma once

#include "characters/hero/customization/PlayerCustomization.h"

class Animator;

/// Shows Zabu in one costume after another, in the pose or movement of a chosen animation, for judging how each fits
/// him in motion (`zorvi-dev shot dev/costumes`).
class CostumesTester : public Component {
public:
    NESTED_ENUM(Animations, Idle, Run, RunLookBack, Glide, GlideLongDistance, PreviewGlideGear, PreviewCostumes);

    void BTN_PrevCostume() { Step(-1); }
    void BT_NextCostume() { Step(1); }
    void BTN_RemoveCostume();
    void BTN_ToggleCostume();

    /// The id of the costume that is to be shown, or empty for none.
    std::string_view currentCostume() const { return _currentCostume; }

private:
    void Start() override;
    void Update() override;

    void Step(int step);
    void AddCostume();

    Asset<PlayerCostumeCustomizationDatabase> costumes;
    Ref<Object> zabu;
    Ref<Animator> animator;
    int currentCostumeIdex = 0;
    bool autoplay = false;
    float playSpeed = 1;
    float time = 0;  ///< Of the animation, from 0 to 1.
    Animations animations = Animations::Idle;
    AUTHORED(Component, Required(costumes), Required(zabu), Required(animator), currentCostumeIdex, autoplay, playSpeed,
             time, animations)
    CALLABLE(Component, BTN_PrevCostume, BT_NextCostume, BTN_RemoveCostume, BTN_ToggleCostume)

    Ref<CostumeCustomization> costumeCustomization;
    std::string _currentCostume;
    bool isShown = true;
};
