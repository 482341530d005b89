#pragma once

#include "engine/ui/Frame.h"

class DrawList;
class Graphic;

/// A layer of UI over the cameras' picture. The outermost one covers the screen and makes world units pixels;
/// disabling any hides all that is below it.
class Canvas : public FramedComponent {
public:
    /// At least this much always fits on the screen.
    static inline const Vec2 kReferenceSize{800, 600};

    /// Pixels to a canvas unit.
    static float scale();

    bool isRoot() const;
    /// Sizes and poses an outermost canvas to the screen.
    void FitToScreen();

    /// Higher is in front. A nested canvas without one is drawn in its place among its neighbours.
    std::optional<int> order;
    AUTHORED(FramedComponent, order)

private:
    void OnCreate() override;
};

/// Fades everything below it, and can keep it from answering or catching touches.
class Group : public Component {
public:
    /// Whether no group on or above the object has switched its controls off.
    static bool AllowsInteraction(const Object& object);

    void SetTouchable(bool touchable) { interactable = blocksTouches = touchable; }

    float alpha = 1;
    bool interactable = true;
    bool blocksTouches = true;
    AUTHORED(Component, alpha, interactable, blocksTouches)
};

/// Hides whatever below it reaches outside its frame, and keeps touches from it there.
class Clipper : public FramedComponent {};

/// All canvases together.
namespace Canvases {

/// Lays out what shows and notes it, in order, for the two calls below.
void Update();
void Draw(DrawList& list);
/// The frontmost target at this pixel.
Graphic* HitTest(Vec2 pixel);

}  // namespace Canvases
