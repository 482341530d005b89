#pragma once

#include "engine/animation/Tween.h"
#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Signal.h"

class Group;
class Image;
class Label;

namespace Tavrin {

/// An authored animation of one property between a begin and an end value, which a screen plays in either direction.
class Tween : public Component {
public:
    /// Starts from the present value, toward the end when `forward` and else toward the beginning.
    /// Without a target it logs an error and gives an empty handle.
    TweenHandle GetTween(bool forward, float addedDelay = 0);
    /// Puts the target where playing in that direction should start.
    virtual void Reset(bool forward) = 0;

    float duration = 0;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    AUTHORED(Component, duration, delay, ease)

protected:
    /// Without its delay.
    virtual TweenHandle Build(bool forward) = 0;
    TweenHandle ReportMissing(std::string_view target) const;
};

class Tween_CanvasGroup : public Tween {
public:
    void Reset(bool forward) override;

    Ref<Group> targetCanvasGroup;
    float beginAlphaValue = 0, endAlphaValue = 0;
    AUTHORED(Tween, targetCanvasGroup, beginAlphaValue, endAlphaValue)

private:
    TweenHandle Build(bool forward) override;
};

class Tween_Image : public Tween {
public:
    NESTED_ENUM(TweenType, Alpha, FillAmount, Color);

    void Reset(bool forward) override;

    Ref<Image> targetImage;
    TweenType tweenType = TweenType::Alpha;
    float beginAlphaValue = 0, endAlphaValue = 0;
    float beginFillValue = 0, endFillValue = 0;
    Color beginColor, endColor;
    AUTHORED(Tween, targetImage, tweenType, beginAlphaValue, endAlphaValue, beginFillValue, endFillValue, beginColor,
             endColor)

private:
    TweenHandle Build(bool forward) override;
};

class Tween_Text : public Tween {
public:
    /// A counter always runs the whole way, whatever the label says at the start.
    NESTED_ENUM(TweenType, FontSize, Color, Counter);

    void Reset(bool forward) override;

    Ref<Label> targetText;
    TweenType tweenType = TweenType::FontSize;
    float beginFontSize = 0, endFontSize = 0;
    Color beginColor, endColor;
    int beginCounterValue = 0, endCounterValue = 0;
    AUTHORED(Tween, targetText, tweenType, beginFontSize, endFontSize, beginColor, endColor, beginCounterValue,
             endCounterValue)

private:
    TweenHandle Build(bool forward) override;
};

class Tween_Transform : public Tween {
public:
    NESTED_ENUM(TweenType, LocalTranslate, LocalRotate, LocalScale);

    void Reset(bool forward) override;

    Ref<Object> targetTransform;
    TweenType tweenType = TweenType::LocalTranslate;
    Vec3 beginLocalPosition, endLocalPosition;
    Vec3 beginLocalRotation, endLocalRotation;
    Vec3 beginLocalScale{1}, endLocalScale{1};
    AUTHORED(Tween, targetTransform, tweenType, beginLocalPosition, endLocalPosition, beginLocalRotation,
             endLocalRotation, beginLocalScale, endLocalScale)

private:
    TweenHandle Build(bool forward) override;
};

/// Plays several tween components at once, each in the direction that its entry gives.
class Tween_Sequence : public Tween {
public:
    /// Replaces a playing that is under way. The direction decides only which entry has the last word on a property.
    void Play(bool forward = true) { GetTween(forward); }
    /// Leaves everything where it stands, and does not complete.
    void Stop() { built.Kill(); }
    bool isPlaying() const { return built.isPlaying(); }
    /// Resets each component for its first entry, whatever the argument.
    void Reset(bool forward = true) override;

    /// Raised after `onSequenceComplete`, for listeners in code.
    Signal<> completed;

private:
    NESTED_ENUM(UpdateMode, Normal, AnimatePhysics, UnscaledTime);

    struct TweenData {
        Ref<Tween> tween;
        float addedDelay = 0;
        bool forward = true;
        AUTHORED_STRUCT(Required(tween), addedDelay, forward)
    };

    TweenHandle Build(bool forward) override;

    std::vector<TweenData> sequence;
    UpdateMode updateMode = UpdateMode::Normal;
    Callbacks onSequenceBegin;
    Callbacks onSequenceComplete;
    AUTHORED(Tween, sequence, updateMode, onSequenceBegin, onSequenceComplete)
    CALLABLE(Tween, Play, Stop, Reset)

    TweenGroup built;
};

}  // namespace Tavrin
