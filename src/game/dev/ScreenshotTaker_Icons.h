#pragma once

#include <filesystem>

#include "engine/core/Component.h"

#include "characters/hero/customization/PlayerCustomization.h"

class Animator;
class Camera;

/// The studio in which the shop's icons are photographed: Zabu wears one glider, hat or costume after another, posed
/// for it in front of the camera, and each picture is written to a PNG file named after the item, on a see-through
/// background. `zorvi-dev icons FOLDER` runs it.
class ScreenshotTaker_Icons : public Component {
public:
    NESTED_ENUM(Mode, Glider, Hat, Costume);

    /// Photographs every item of a kind, and then puts back what was shown before.
    Sequence ScreenshotSeries(Mode mode);
    /// The item after or before the one shown, wrapping around.
    void LoadNext(Mode mode, int step);
    /// The file's path; empty when it could not be written.
    std::filesystem::path TakeScreenshot(std::string_view label = {});

    void BT_Screenshot() { TakeScreenshot(); }
    void BT_PrevGlide() { LoadNext(Mode::Glider, -1); }
    void BT_NextGlide() { LoadNext(Mode::Glider, 1); }
    void BT_ScreenshotGliders() { StartSequence(ScreenshotSeries(Mode::Glider)); }
    void BT_PrevHat() { LoadNext(Mode::Hat, -1); }
    void BT_NextHat() { LoadNext(Mode::Hat, 1); }
    void BT_ScreenshotHats() { StartSequence(ScreenshotSeries(Mode::Hat)); }
    void BT_PrevCostume() { LoadNext(Mode::Costume, -1); }
    void BT_NextCostume() { LoadNext(Mode::Costume, 1); }
    void BT_ScreenshotCostumes() { StartSequence(ScreenshotSeries(Mode::Costume)); }

    bool isLoading() const;
    int itemCount(Mode mode) const;
    /// "2/4_Item_Headgear_Viking": which item is shown, of how many.
    const std::string& label() const { return _label; }

    void SetResolution(Vec2 size) { resolution = size; }

    std::filesystem::path folder;  ///< Where the pictures go.

private:
    void OnLoaded(const LoadContext& context) override;
    void Start() override;
    void LateUpdate() override;

    void Load(Mode mode, int index);
    void Pose();
    std::string shownId() const;

    Mode currentMode = Mode::Glider;
    Vec2 resolution{2000, 2000};  ///< Pixels.
    bool alpha = true;            ///< A see-through background.
    Ref<Camera> camera;
    Ref<Object> zabu;  ///< The hero, who wears the items.
    Ref<Animator> zabuGearAnimator;
    Asset<PlayerGlideCustomizationDatabase> gliders;
    Asset<PlayerHeadCustomizationDatabase> hats;
    Asset<PlayerCostumeCustomizationDatabase> costumes;
    /// The poses held for each kind, from the hero's animations.
    std::string poseGliders = "Glide", poseHats = "Idle", poseCostumes = "Idle";
    Vec3 zabuPositionGliders;
    float zabuYRotationGliders = 120;
    Vec3 zabuPositionHats;
    float zabuYRotationHats = 120;
    Vec3 zabuPositionCostumes;
    Vec3 zabuRotationCostumes;
    AUTHORED(Component, currentMode, resolution, alpha, Required(camera), Required(zabu), Required(zabuGearAnimator),
             Required(gliders), Required(hats), Required(costumes), poseGliders, poseHats, poseCostumes,
             zabuPositionGliders, zabuYRotationGliders, zabuPositionHats, zabuYRotationHats, zabuPositionCostumes,
             zabuRotationCostumes)
    CALLABLE(Component, BT_Screenshot, BT_PrevGlide, BT_NextGlide, BT_ScreenshotGliders, BT_PrevHat, BT_NextHat,
             BT_ScreenshotHats, BT_PrevCostume, BT_NextCostume, BT_ScreenshotCostumes)

    Ref<GlideCustomization> glideCustomization;
    Ref<HeadCustomization> headCustomization;
    Ref<CostumeCustomization> costumeCustomization;
    int currentGliderNr = -1, currentHatNr = -1, currentCostumeNr = -1;
    std::string _label;
};
