#pragma once

#include "engine/core/Component.h"

/// Turns its children into an endless strip of scenery: three copies of them leapfrog along with the camera.
/// No gap shows as long as the chunk is centred on this object and at least as wide as the view is at its depth.
class BackgroundRepeater : public Component {
public:
    float chunkSize() const { return bounds.y - bounds.x; }

private:
    void OnLoaded(const LoadContext& context) override;
    void OnCreate() override;

    void FollowCamera();
    Object& CopyCenter(std::string name, float x);
    void HideWhenLow(float height);
    /// Moves the chunk at one end to the other: toward the right for a positive direction.
    void OrderChunks(float direction);

    Vec2 bounds;                       ///< The chunk's left and right edges.
    float parallaxAmount = 0;          ///< 0 stands still in the world, 1 keeps up with the camera.
    float parallaxAmountVertical = 0;  ///< Likewise.
    float hideBelowVerticalPosition = -10;
    AUTHORED(Component, Required(bounds), parallaxAmount, parallaxAmountVertical, hideBelowVerticalPosition)

    Ref<Object> target;
    std::array<Ref<Object>, 3> chunks;  ///< From left to right, as they now lie.
    float startOffset = 0;
    float initialHeight = 0;
    float offsetAmountCheck = kInfinity;
    float parralaxOffsetCheck = 0;
    bool isHiddenBelowVerticalPosition = false;
};

/// Varies a chunk of scenery each time that it comes round again.
class BackgroundRandomizer : public Component {
public:
    void Randomize();

private:
    struct RandomObject {
        Ref<Object> randomObject;
        float change = 100;  ///< Its chance to be shown, in percent.
        AUTHORED_STRUCT(Required(randomObject), change)
    };

    /// Two alternatives; either may be left out.
    struct ToggleObject {
        Ref<Object> first;
        Ref<Object> second;
        AUTHORED_STRUCT(first, second)

        void Show(bool showFirst) const;
    };

    void Start() override;

    std::vector<RandomObject> randomObjects;
    std::vector<ToggleObject> toggleObjects;
    AUTHORED(Component, randomObjects, toggleObjects)
};
