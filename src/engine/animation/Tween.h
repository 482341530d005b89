#pragma once

#include <cmath>
#include <span>

#include "engine/animation/Curve.h"
#include "engine/animation/detail/InlineFunction.h"
#include "engine/base/Color.h"
#include "engine/core/Sequence.h"

class Object;

enum class TweenLoop : uint8_t { Restart, Yoyo };
/// When in the frame a tween moves: after the frame hooks, after the late hooks, or in each fixed step.
enum class TweenPhase : uint8_t { Frame, Late, Fixed };

using TweenCallback = InlineFunction<>;

/// A running tween, to set up, stop or `co_await`. It reads as empty, and ignores every call, once the tween is over.
///
///     shake = Tweens::Scale(_visuals, Vec3(1), 0.5f).WithEase(Ease::OutBack).OnComplete([this] { Land(); });
class TweenHandle {
public:
    static constexpr int kForever = -1;

    /// The default is OutQuad. `strength` and `period` are those of EaseShape.
    TweenHandle WithEase(Ease ease, float strength = EaseShape{}.strength, float period = EaseShape{}.period) const;
    /// The curve is stretched over the tween, however long its keys run.
    TweenHandle WithEase(const Curve& curve) const;
    TweenHandle WithDelay(float seconds) const;
    /// A group can only restart.
    TweenHandle WithLoops(int count, TweenLoop kind = TweenLoop::Restart) const;
    /// Goes on while the game is paused. In a group, the group's clock and phase hold.
    TweenHandle Unscaled(bool unscaled = true) const;
    TweenHandle InPhase(TweenPhase phase) const;

    /// Each replaces the callback set before. The start comes after the delay.
    TweenHandle OnStart(TweenCallback callback) const;
    TweenHandle OnUpdate(TweenCallback callback) const;
    TweenHandle OnComplete(TweenCallback callback) const;

    /// True from its making, delay included, until it completes or is killed.
    bool isPlaying() const;
    explicit operator bool() const { return isPlaying(); }

    /// Stops where it stands, and never calls its completion. A punch or shake goes back to its rest pose.
    void Kill() const;
    /// Jumps to the end and calls its completion. An endless loop is killed instead.
    void Complete() const;

    auto operator co_await() const {
        return WaitWhile([handle = *this] { return handle.isPlaying(); });
    }

private:
    friend class TweenPool;

    uint32_t index = 0;
    uint32_t generation = 0;
};

/// Tweens and callbacks on one time line. Set a tween's delay and loops before adding it.
class TweenGroup : public TweenHandle {
public:
    /// After everything so far.
    TweenGroup Append(TweenHandle tween) const;
    /// Together with what was appended last.
    TweenGroup Join(TweenHandle tween) const;
    TweenGroup Insert(float time, TweenHandle tween) const;
    TweenGroup AppendInterval(float seconds) const;
    TweenGroup AppendCallback(TweenCallback callback) const;
    TweenGroup InsertCallback(float time, TweenCallback callback) const;
};

/// Makes tweens. Each starts by itself in this or the next frame, reads its start value then, runs on inactive objects
/// too, and dies with its target. With a null object nothing is made.
namespace Tweens {

/// What a tween asks of the function that does its work. `Abandon` comes when it is killed after `Begin`.
enum class Step : uint8_t { Begin, Apply, Abandon };
/// The number is the eased progress, which may overshoot 0..1.
using Driver = InlineFunction<Step, float>;

/// `target` is the object or component that the tween dies with and is killed by; it may be null.
/// When it starts, it kills any other started tween of that target with the same `exclusiveKind`, unless that is 0.
TweenHandle Custom(const Referent* target, float duration, Driver driver, int exclusiveKind = 0);
TweenGroup Group(const Referent* target);
TweenHandle After(const Referent* target, float seconds, TweenCallback callback);

template <class T>
T Mix(const T& from, const T& to, float t) {
    if (t == 1) return to;
    if constexpr (std::is_integral_v<T>) {
        return from + static_cast<T>(std::llround((static_cast<double>(to) - static_cast<double>(from)) * t));
    } else if constexpr (std::same_as<T, Quat>) {
        return SlerpUnclamped(from, to, t);
    } else {
        return LerpUnclamped(from, to, t);
    }
}

/// A number, vector, colour or rotation, from what `get` gives at the start.
template <class Get, class Set, class T = std::decay_t<std::invoke_result_t<Get>>>
TweenHandle To(const Referent* target, Get get, Set set, std::type_identity_t<T> to, float duration) {
    return Custom(target, duration, [get, set, to, from = T{}](Step step, float t) mutable {
        if (step == Step::Begin) from = get();
        if (step == Step::Apply) set(Mix(from, to, t));
    });
}

/// Hands each value between the two to `set`.
template <class T, class Set>
TweenHandle Between(const Referent* target, T from, std::type_identity_t<T> to, float duration, Set set) {
    return To(
        target, [from] { return from; }, set, to, duration);
}

/// A variable that lives as long as the target.
template <class T>
TweenHandle Value(const Referent* target, T& variable, std::type_identity_t<T> to, float duration) {
    return To(
        target, [&variable] { return variable; }, [&variable](T value) { variable = value; }, to, duration);
}

TweenHandle Move(Object* object, Vec3 to, float duration);
TweenHandle MoveY(Object* object, float to, float duration);
TweenHandle LocalMove(Object* object, Vec3 to, float duration);
TweenHandle LocalMoveY(Object* object, float to, float duration);
/// Each Euler angle turns the short way.
TweenHandle LocalRotate(Object* object, Vec3 degrees, float duration);
TweenHandle Scale(Object* object, Vec3 to, float duration);

/// Swings the local pose out by `amount` and lets it settle back, with `vibrato` swings a second; `elasticity` is how
/// far it swings to the other side. One punch or shake takes over from another of the same object and kind.
TweenHandle PunchPosition(Object* object, Vec3 amount, float duration, int vibrato = 10, float elasticity = 1);
TweenHandle PunchRotation(Object* object, Vec3 degrees, float duration, int vibrato = 10, float elasticity = 1);
TweenHandle PunchScale(Object* object, Vec3 amount, float duration, int vibrato = 10, float elasticity = 1);
/// Jolts back and forth, each time up to `randomness` degrees off the line, and fades out.
TweenHandle ShakePosition(Object* object, float strength, float duration, int vibrato = 10, float randomness = 90);
TweenHandle ShakeScale(Object* object, float strength, float duration, int vibrato = 10, float randomness = 90);

struct PathOptions {
    bool isLocal = false;
    bool isClosed = false;  ///< Comes back round to where it began.
};
/// A Catmull-Rom path at even speed, from where the object stands through the points.
TweenHandle Path(Object* object, std::span<const Vec3> points, float duration, PathOptions options = {});
/// One cubic Bezier leg in the world at even speed, from where the object stands.
TweenHandle Bezier(Object* object, Vec3 control1, Vec3 control2, Vec3 to, float duration);

/// Every tween of this very object or component, also those inside groups.
void Kill(const Referent* target);
void Complete(const Referent* target);
bool IsTweening(const Referent* target);

/// For the engine's frame.
void Update(TweenPhase phase);

}  // namespace Tweens
