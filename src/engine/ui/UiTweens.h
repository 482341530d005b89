#pragma once

#include "engine/animation/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Image.h"

/// Tweens of UI values. The target that they die with, and are killed by, is the component. With null nothing is made.
namespace Tweens {

TweenHandle Fade(::Group* group, float alpha, float duration);
TweenHandle Fade(Graphic* graphic, float alpha, float duration);
TweenHandle Colorize(Graphic* graphic, Color color, float duration);
TweenHandle Fill(Image* image, float fill, float duration);
/// The position from its anchors.
TweenHandle Slide(Frame* frame, Vec2 position, float duration);
TweenHandle SlideX(Frame* frame, float x, float duration);
TweenHandle SliderValue(Slider* slider, float value, float duration);

}  // namespace Tweens
