/*
 * Turns authored begin and end values into running tweens. Apart from the text counter, a Build
 * for a single property animates from its present value to the end value when forward, and to the
 * begin value when not; GetTween then adds the delay. Reset writes the value where that direction
 * starts, so calling it before GetTween makes a playing cover the whole range. Tween_Sequence
 * gathers the handles of its entries into one group and puts its callbacks and timing on that.
 */
#include "game/tweens/TweenComponents.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

REGISTER(Tavrin::Tween_CanvasGroup);
REGISTER(Tavrin::Tween_Image);
REGISTER(Tavrin::Tween_Sequence);
REGISTER(Tavrin::Tween_Text);
REGISTER(Tavrin::Tween_Transform);

namespace Tavrin {

TweenHandle Tween::GetTween(bool forward, float addedDelay) {
    // A NaN added delay counts as zero, since it would spoil the whole sum: with a delay of 0.5,
    // NaN gives 0.5 and 0.25 gives 0.75.
    return Build(forward).WithDelay(delay + (std::isnan(addedDelay) ? 0 : addedDelay));
}

TweenHandle Tween::ReportMissing(std::string_view target) const {
    Log::Error("missing target {0} ({1})", target, object().path());
    return {};
}

TweenHandle Tween_CanvasGroup::Build(bool forward) {
    Group* group = targetCanvasGroup;
    if (!group) return ReportMissing("canvas group");
    return Tweens::Value(group, group->alpha, forward ? endAlphaValue : beginAlphaValue, duration).WithEase(ease);
}

// With begin 0 and end 1, Reset(true) writes 0 and a following forward tween runs from 0 to 1.
// Without the reset, a group left at 0.4 would run from 0.4 to 1 over the same duration.
void Tween_CanvasGroup::Reset(bool forward) {
    if (targetCanvasGroup) targetCanvasGroup->alpha = forward ? beginAlphaValue : endAlphaValue;
}

TweenHandle Tween_Image::Build(bool forward) {
    Image* image = targetImage;
    if (!image) return ReportMissing("image");
    const auto animate = [&](auto& property, auto begin, auto end) {
        return Tweens::Value(image, property, forward ? end : begin, duration).WithEase(ease);
    };
    switch (tweenType) {
        case TweenType::Alpha: return animate(image->color.a, beginAlphaValue, endAlphaValue);
        case TweenType::FillAmount: return animate(image->fill, beginFillValue, endFillValue);
        case TweenType::Color: return animate(image->color, beginColor, endColor);
    }
    return {};
}

void Tween_Image::Reset(bool forward) {
    Image* image = targetImage;
    if (!image) return;
    // Comes before the write, since a tween still running on this image would overwrite the value.
    // Build hands the same image to Tweens::Value, which ties its tweens to this call.
    Tweens::Kill(image);
    switch (tweenType) {
        case TweenType::Alpha: image->color.a = forward ? beginAlphaValue : endAlphaValue; break;
        case TweenType::FillAmount: image->fill = forward ? beginFillValue : endFillValue; break;
        case TweenType::Color: image->color = forward ? beginColor : endColor; break;
    }
}

TweenHandle Tween_Text::Build(bool forward) {
    Label* label = targetText;
    if (!label) return ReportMissing("text");
    const auto animate = [&](auto& property, auto begin, auto end) {
        return Tweens::Value(label, property, forward ? end : begin, duration).WithEase(ease);
    };
    switch (tweenType) {
        case TweenType::FontSize: return animate(label->size, beginFontSize, endFontSize);
        case TweenType::Color: return animate(label->color, beginColor, endColor);
        // Leaves the switch for the code below, because a counter takes its start from the
        // authored values and not from the label.
        case TweenType::Counter: break;
    }
    const int from = forward ? beginCounterValue : endCounterValue;
    const int to = forward ? endCounterValue : beginCounterValue;
    const auto show = [label](int count) { label->SetFormatted("{0:N0}", count); };
    return Tweens::Between(label, from, to, duration, show).WithEase(ease);
}

void Tween_Text::Reset(bool forward) {
    Label* label = targetText;
    if (!label) return;
    Tweens::Kill(label);
    switch (tweenType) {
        case TweenType::FontSize: label->size = forward ? beginFontSize : endFontSize; break;
        case TweenType::Color: label->color = forward ? beginColor : endColor; break;
        case TweenType::Counter: label->SetNumber(forward ? beginCounterValue : endCounterValue); break;
    }
}

TweenHandle Tween_Transform::Build(bool forward) {
    if (!targetTransform) return ReportMissing("transform");
    const auto animate = [&](auto makeTween, Vec3 begin, Vec3 end) {
        return makeTween(targetTransform, forward ? end : begin, duration).WithEase(ease);
    };
    switch (tweenType) {
        case TweenType::LocalTranslate: return animate(Tweens::LocalMove, beginLocalPosition, endLocalPosition);
        case TweenType::LocalRotate: return animate(Tweens::LocalRotate, beginLocalRotation, endLocalRotation);
        case TweenType::LocalScale: return animate(Tweens::Scale, beginLocalScale, endLocalScale);
    }
    return {};
}

void Tween_Transform::Reset(bool forward) {
    Object* target = targetTransform;
    if (!target) return;
    Tweens::Kill(target);
    switch (tweenType) {
        case TweenType::LocalTranslate:
            return target->SetLocalPosition(forward ? beginLocalPosition : endLocalPosition);
        case TweenType::LocalRotate:
            // The rotations are authored as angles in a Vec3, so they pass through Euler here,
            // while Tweens::LocalRotate takes the Vec3 as it is.
            return target->SetLocalRotation(Euler(forward ? beginLocalRotation : endLocalRotation));
        case TweenType::LocalScale: return target->SetLocalScale(forward ? beginLocalScale : endLocalScale);
    }
}

TweenHandle Tween_Sequence::Build(bool forward) {
    // The earlier group has to be killed before built is overwritten; afterwards nothing here
    // could reach it, and both would drive the same targets.
    Stop();
    built = Tweens::Group(this);
    for (size_t i = 0; i < sequence.size(); ++i) {
        // Backward play only turns the order of insertion: with three entries, i = 0 picks index
        // 2. Each entry keeps its own direction and is inserted at time 0.
        const TweenData& entry = sequence[forward ? i : sequence.size() - 1 - i];
        if (!entry.tween) continue;
        if (const TweenHandle tween = entry.tween->GetTween(entry.forward, entry.addedDelay)) built.Insert(0, tween);
    }
    return built.Unscaled(updateMode == UpdateMode::UnscaledTime)
        .InPhase(updateMode == UpdateMode::AnimatePhysics ? TweenPhase::Fixed : TweenPhase::Frame)
        .OnStart([this] { onSequenceBegin(); })
        .OnComplete([this] {
            onSequenceComplete();
            completed();
        });
}

void Tween_Sequence::Reset(bool) {
    for (auto entry = sequence.begin(); entry != sequence.end(); ++entry) {
        // Looks for the same component among the earlier entries. For A forward, B, A backward, A
        // is reset once, to its begin value; a second reset would leave it at its end value.
        const auto isSame = [&](const TweenData& other) { return other.tween.get() == entry->tween.get(); };
        if (entry->tween && std::none_of(sequence.begin(), entry, isSame)) entry->tween->Reset(entry->forward);
    }
}

}  // namespace Tavrin
