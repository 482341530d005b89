/*
 * Builds the tweens that move, turn and scale an object. Plain ones hand a getter and a setter to
 * Tweens::To. Punches, shakes and paths hand Tweens::Custom a driver that keeps its own state: it
 * reads the pose at the Begin step and sets it from progress at each Apply. A null object yields
 * an empty handle throughout.
 */
#include <algorithm>

#include "engine/animation/Tween.h"
#include "engine/base/Random.h"
#include "engine/core/Object.h"

namespace {

/// A vector of an object's pose.
struct PoseVector {
    // Pointers to members let one tween function serve world position, local position and scale.
    Vec3 (Object::*get)() const;
    void (Object::*set)(Vec3);
};

constexpr PoseVector kPoseWorldPosition{&Object::position, &Object::SetPosition};
constexpr PoseVector kPoseLocalPosition{&Object::localPosition, &Object::SetLocalPosition};
constexpr PoseVector kPoseLocalScale{&Object::localScale, &Object::SetLocalScale};

TweenHandle TweenPoseVector(Object* object, PoseVector vector, Vec3 to, float duration) {
    if (!object) return {};
    const auto get = [object, get = vector.get] { return (object->*get)(); };
    const auto set = [object, set = vector.set](Vec3 value) { (object->*set)(value); };
    return Tweens::To(object, get, set, to, duration);
}

TweenHandle TweenPoseY(Object* object, PoseVector vector, float to, float duration) {
    if (!object) return {};
    const auto get = [object, get = vector.get] { return (object->*get)().y; };
    const auto set = [object, vector](float y) {
        // Reads the vector afresh each time and replaces y alone, so that something else can move
        // x and z meanwhile.
        const Vec3 now = (object->*vector.get)();
        (object->*vector.set)({now.x, y, now.z});
    };
    return Tweens::To(object, get, set, to, duration);
}

// Starts at 1, so the number that SwingPose passes to Tweens::Custom is never 0.
enum class Swinging { Position = 1, Rotation, Scale };

/// Displaces one part of the pose by `offsetAt(progress)`, and always leaves it as it was found.
TweenHandle SwingPose(Object* object, Swinging part, float duration, auto offsetAt) {
    if (!object) return {};
    auto driver = [object, part, offsetAt, rest = Vec3(), restRotation = Quat()](Tweens::Step step, float t) mutable {
        // A rotation falls to the scale here, which is then read at Begin but never written.
        const PoseVector vector = part == Swinging::Position ? kPoseLocalPosition : kPoseLocalScale;
        if (step == Tweens::Step::Begin) {
            rest = (object->*vector.get)();
            restRotation = object->localRotation();
            return;
        }
        // Any step but Apply, and any progress at or beyond either end, gives no offset and so
        // puts back the pose found at Begin. Offsets are added to that pose and not to the current
        // one, so they do not pile up.
        const Vec3 offset = step == Tweens::Step::Apply && t > 0 && t < 1 ? offsetAt(t) : Vec3();
        if (part == Swinging::Rotation) return object->SetLocalRotation(restRotation * Euler(offset));
        (object->*vector.set)(rest + offset);
    };
    return Tweens::Custom(object, duration, driver, static_cast<int>(part));
}

// Counts half waves: a vibrato of 10 over 0.5 s makes 5. At least two leave room for one swing out
// and one back, and keep PunchPose from dividing by zero.
float SwingCount(float duration, int vibrato) {
    return std::max(2.0f, std::floor(static_cast<float>(vibrato) * duration));
}

TweenHandle PunchPose(Object* object, Swinging part, Vec3 amount, float duration, int vibrato, float elasticity) {
    return SwingPose(object, part, duration, [amount, elasticity, swings = SwingCount(duration, vibrato)](float t) {
        const float firstPeak = 0.5f / swings;
        // Fades from full strength at the first peak to nothing at the end. With 5 swings the peak
        // at t = 0.1 reaches the whole amount, and the opposite one at 0.3 reaches 0.7 / 0.9 of
        // it, times the elasticity.
        const float swing = std::sin(kPi * swings * t) * InverseLerp(1, firstPeak, t);
        return amount * (swing < 0 ? swing * elasticity : swing);
    });
}

/// Where a shake turns round. It is worked out from the seed each time, so that nothing has to be stored.
Vec3 ShakeCorner(uint32_t seed, int corner, float randomness) {
    // The shake sets out from the resting pose, without a jump.
    if (corner == 0) return {};
    // Seed and corner together pick the random stream, so a corner comes out the same as the end
    // of one swing and as the start of the next.
    RandomSource random(uint64_t(seed) << 32 | static_cast<uint32_t>(corner));
    // Odd corners lie opposite even ones: seed 400 gives 40 and 220 degrees, each then strayed by
    // up to `randomness`.
    const float line = static_cast<float>(seed % 360 + corner % 2 * 180);
    return Euler(0, 0, line + random.Range(-randomness, randomness)) * kRight;
}

TweenHandle ShakePose(Object* object, Swinging part, float strength, float duration, int vibrato, float randomness) {
    // The seed is drawn once, when the tween is made, and from the stream for looks, so a shake
    // does not disturb the one for play.
    const auto offsetAt = [=, seed = Random::looks.Bits(), swings = SwingCount(duration, vibrato)](float t) {
        const int corner = FloorToInt(t * swings);
        // Halfway with 5 swings, 2.5 means half the way from corner 2 to corner 3, and the fade
        // below leaves half the strength.
        const float along = SmoothStep(0, 1, t * swings - static_cast<float>(corner));
        const Vec3 offset =
            Lerp(ShakeCorner(seed, corner, randomness), ShakeCorner(seed, corner + 1, randomness), along);
        return offset * strength * (1 - t);
    };
    // Keeps the corners evenly spaced in time; the fade is already in the offset.
    return SwingPose(object, part, duration, offsetAt).WithEase(Ease::Linear);
}

/// A path cut into short straight pieces, so that it can be walked at even speed.
class WalkedPath {
public:
    // Stores the length walked so far with each point, which therefore never decreases and can be
    // searched.
    void Add(Vec3 point) {
        stops.push_back({point, stops.empty() ? 0 : stops.back().distance + Distance(stops.back().point, point)});
    }

    // `from` must already be the last stop, so the pieces start at i = 1. The end is added as
    // given, free of rounding.
    void AddBezier(Vec3 from, Vec3 control1, Vec3 control2, Vec3 to) {
        constexpr int kPieces = 24;
        for (int i = 1; i < kPieces; ++i) {
            const float t = static_cast<float>(i) / kPieces;
            const Vec3 middle = Lerp(control1, control2, t);
            Add(Lerp(Lerp(Lerp(from, control1, t), middle, t), Lerp(middle, Lerp(control2, to, t), t), t));
        }
        Add(to);
    }

    // Needs at least one stop. The first lies at distance 0 and the search wants a strictly
    // greater one, so next[-1] exists, and stops that share a place cause no division by zero.
    // Shares outside 0..1 hold the ends.
    Vec3 At(float share) const {
        const float distance = Clamp01(share) * stops.back().distance;
        const auto next = std::ranges::upper_bound(stops, distance, {}, &Stop::distance);
        if (next == stops.end()) return stops.back().point;
        return Lerp(next[-1].point, next->point, InverseLerp(next[-1].distance, next->distance, distance));
    }

private:
    struct Stop {
        Vec3 point;
        float distance;
    };

    std::vector<Stop> stops;
};

/// `lay` extends a path that holds the object's place at the start.
TweenHandle WalkPath(Object* object, PoseVector vector, float duration, auto lay) {
    if (!object) return {};
    return Tweens::Custom(object, duration, [=, path = WalkedPath()](Tweens::Step step, float t) mutable {
        if (step == Tweens::Step::Apply) (object->*vector.set)(path.At(t));
        if (step != Tweens::Step::Begin) return;
        // Read when the tween begins, not when it is made, so it sets out from wherever the object
        // is by then.
        const Vec3 start = (object->*vector.get)();
        path.Add(start);
        lay(path, start);
    });
}

// Takes the points by value because it may put the start in front. A first point within 0.01 of
// the start stands for it, which avoids a tiny first piece that would bend the curve.
void LayCatmullRom(WalkedPath& path, std::vector<Vec3> points, Vec3 start, bool isClosed) {
    constexpr float kSamePlace = 0.01f;
    if (points.empty() || Distance(points.front(), start) > kSamePlace) points.insert(points.begin(), start);
    const int count = static_cast<int>(points.size());
    // A closed path wraps round, so -1 is the last point; an open one repeats its end points as
    // their own neighbours.
    const auto at = [&](int i) { return points[isClosed ? (i + count) % count : Clamp(i, 0, count - 1)]; };
    // Four points make four pieces when closed, the last leading back to the first, and three when
    // open.
    for (int i = 0; i < (isClosed ? count : count - 1); ++i) {
        // The tangent at a point is half the way between its neighbours, and a Bezier handle is a
        // third of the tangent, hence the sixth.
        path.AddBezier(at(i), at(i) + (at(i + 1) - at(i - 1)) / 6.0f, at(i + 1) - (at(i + 2) - at(i)) / 6.0f,
                       at(i + 1));
    }
}

}  // namespace

TweenHandle Tweens::Move(Object* object, Vec3 to, float duration) {
    return TweenPoseVector(object, kPoseWorldPosition, to, duration);
}

TweenHandle Tweens::MoveY(Object* object, float to, float duration) {
    return TweenPoseY(object, kPoseWorldPosition, to, duration);
}

TweenHandle Tweens::LocalMove(Object* object, Vec3 to, float duration) {
    return TweenPoseVector(object, kPoseLocalPosition, to, duration);
}

TweenHandle Tweens::LocalMoveY(Object* object, float to, float duration) {
    return TweenPoseY(object, kPoseLocalPosition, to, duration);
}

TweenHandle Tweens::Scale(Object* object, Vec3 to, float duration) {
    return TweenPoseVector(object, kPoseLocalScale, to, duration);
}

TweenHandle Tweens::LocalRotate(Object* object, Vec3 degrees, float duration) {
    if (!object) return {};
    // Restates the current angles as those closest to the target, so no axis turns more than 180
    // degrees: from 350 to 10 it starts at -10 and turns by 20. A target of 360 from 0 thus does
    // not turn at all.
    const auto nearestAngles = [object, degrees] {
        Vec3 angles = EulerAngles(object->localRotation());
        for (int axis = 0; axis < 3; ++axis) angles[axis] = degrees[axis] - DeltaAngle(angles[axis], degrees[axis]);
        return angles;
    };
    const auto set = [object](Vec3 angles) { object->SetLocalRotation(Euler(angles)); };
    return To(object, nearestAngles, set, degrees, duration);
}

TweenHandle Tweens::PunchPosition(Object* object, Vec3 amount, float duration, int vibrato, float elasticity) {
    return PunchPose(object, Swinging::Position, amount, duration, vibrato, elasticity);
}

TweenHandle Tweens::PunchRotation(Object* object, Vec3 degrees, float duration, int vibrato, float elasticity) {
    return PunchPose(object, Swinging::Rotation, degrees, duration, vibrato, elasticity);
}

TweenHandle Tweens::PunchScale(Object* object, Vec3 amount, float duration, int vibrato, float elasticity) {
    return PunchPose(object, Swinging::Scale, amount, duration, vibrato, elasticity);
}

TweenHandle Tweens::ShakePosition(Object* object, float strength, float duration, int vibrato, float randomness) {
    return ShakePose(object, Swinging::Position, strength, duration, vibrato, randomness);
}

TweenHandle Tweens::ShakeScale(Object* object, float strength, float duration, int vibrato, float randomness) {
    return ShakePose(object, Swinging::Scale, strength, duration, vibrato, randomness);
}

TweenHandle Tweens::Path(Object* object, std::span<const Vec3> points, float duration, PathOptions options) {
    // Copies the points, since the path is laid only when the tween begins and the caller's span
    // may be gone by then.
    const auto lay = [points = std::vector(points.begin(), points.end()), options](WalkedPath& path, Vec3 start) {
        LayCatmullRom(path, points, start, options.isClosed);
    };
    return WalkPath(object, options.isLocal ? kPoseLocalPosition : kPoseWorldPosition, duration, lay);
}

TweenHandle Tweens::Bezier(Object* object, Vec3 control1, Vec3 control2, Vec3 to, float duration) {
    const auto lay = [=](WalkedPath& path, Vec3 start) { path.AddBezier(start, control1, control2, to); };
    return WalkPath(object, kPoseWorldPosition, duration, lay);
}
