/*
 * Builds the UI tweens on To and Value. Plain fields go to Value directly, whereas anything behind
 * a getter and setter goes through Property or SlideAlong, so that the setter runs on each write.
 * Every path tests for null before it touches the target, and answers with an empty handle.
 */
#include "engine/ui/UiTweens.h"

namespace Tweens {

namespace {

TweenHandle SlideAlong(Frame* frame, int axis, float to, float duration) {
    if (!frame) return {};
    const auto get = [=] { return frame->position()[axis]; };
    const auto set = [=](float value) {
        // The position is read afresh at each write, so the other axis keeps whatever else has
        // moved it, such as a second tween.
        Vec2 position = frame->position();
        position[axis] = value;
        frame->SetPosition(position);
    };
    return To(frame, get, set, to, duration);
}

// T is deduced both from the setter and from the end value, so the two must agree exactly.
template <class Target, class Get, class T>
TweenHandle Property(Target* target, Get get, void (Target::*set)(T), T to, float duration) {
    if (!target) return {};
    const auto read = [=] { return (target->*get)(); };
    const auto write = [=](T value) { (target->*set)(value); };
    return To(target, read, write, to, duration);
}

}  // namespace

TweenHandle Fade(::Group* group, float alpha, float duration) {
    return group ? Value(group, group->alpha, alpha, duration) : TweenHandle();
}

TweenHandle Fade(Graphic* graphic, float alpha, float duration) {
    return graphic ? Value(graphic, graphic->color.a, alpha, duration) : TweenHandle();
}

TweenHandle Colorize(Graphic* graphic, Color color, float duration) {
    return graphic ? Value(graphic, graphic->color, color, duration) : TweenHandle();
}

TweenHandle Fill(Image* image, float fill, float duration) {
    return image ? Value(image, image->fill, fill, duration) : TweenHandle();
}

TweenHandle Slide(Frame* frame, Vec2 position, float duration) {
    return Property(frame, &Frame::position, &Frame::SetPosition, position, duration);
}

TweenHandle SlideX(Frame* frame, float x, float duration) {
    return SlideAlong(frame, 0, x, duration);
}

TweenHandle SliderValue(Slider* slider, float value, float duration) {
    return Property(slider, &Slider::value, &Slider::SetValue, value, duration);
}

}  // namespace Tweens
