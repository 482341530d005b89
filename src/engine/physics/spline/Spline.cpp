/*
 * Flattens control points into a cached row of samples, and answers questions about the path from
 * that row rather than from the curve. The cache remembers the object matrix it was built with;
 * samples() rebuilds it when the matrix differs or when SetPoint has cleared it. A query must
 * therefore go through samples(), directly or by way of length() or Evaluate, before it touches
 * sampled or distances, which match index for index. Percent counts samples evenly while distance
 * follows the pieces, so the two differ wherever pieces have unequal lengths.
 */
#include "engine/physics/spline/Spline.h"

#include <algorithm>

REGISTER(Spline);

SplineSample SplineSample::Lerp(const SplineSample& a, const SplineSample& b, float t) {
    // Opposite directions cancel out halfway and leave nothing to normalize, so the first one
    // stands in.
    const Vec3 forward = Normalized(::Lerp(a.forward, b.forward, t));
    return {::Lerp(a.position, b.position, t), forward == Vec3() ? a.forward : forward,
            std::lerp(a.percent, b.percent, static_cast<double>(Clamp01(t)))};
}

void Spline::OnLoaded(const LoadContext& context) {
    if (_samplesPerSpan < 1) context.node.Fail("a Spline's samplesPerSpan must be at least 1");
}

void Spline::SetPoint(int index, Vec3 localPosition) {
    // Only a real change drops the cache, so setting the same point again costs no resampling.
    if (std::exchange(_points[index], localPosition) != localPosition) sampledPose.reset();
}

std::span<const SplineSample> Spline::samples() const {
    if (sampledPose != object().matrix()) Resample();
    return sampled;
}

float Spline::length() const {
    return samples().empty() ? 0 : distances.back();
}

SplineSample Spline::Evaluate(double percent) const {
    // Without points the object's own position stands in, and a single point is its own answer.
    // Locate needs two samples.
    if (samples().size() < 2) return sampled.empty() ? SplineSample{position()} : sampled[0];
    const auto [piece, t] = Locate(percent);
    return SplineSample::Lerp(sampled[piece], sampled[piece + 1], t);
}

SplineSample Spline::Project(Vec3 point, double from, double to) const {
    // This also brings the samples up to date for the loop below.
    SplineSample nearest = Evaluate(from);
    for (size_t i = 0; i + 1 < sampled.size(); ++i) {
        const SplineSample &a = sampled[i], &b = sampled[i + 1];
        const Vec3 piece = b.position - a.position;
        const float t = piece == Vec3() ? 0 : Clamp01(Dot(point - a.position, piece) / LengthSquared(piece));
        SplineSample candidate = SplineSample::Lerp(a, b, t);
        // A piece may reach outside the range. With from at 0.25, a nearest place at 0.22 is moved
        // to 0.25 and then competes from there.
        if (candidate.percent < from || candidate.percent > to)
            candidate = Evaluate(Clamp(candidate.percent, from, to));
        if (LengthSquared(candidate.position - point) < LengthSquared(nearest.position - point)) nearest = candidate;
    }
    return nearest;
}

float Spline::DistanceAt(double percent) const {
    if (samples().size() < 2) return 0;
    const auto [piece, t] = Locate(percent);
    return Lerp(distances[piece], distances[piece + 1], t);
}

double Spline::PercentAt(float distance) const {
    if (distance >= length()) return 1;
    // The test is written so that NaN also ends up at the start. Past it, the distance lies
    // strictly between 0 and the length, so upper_bound finds neither the first entry nor the end.
    if (!(distance > 0)) return 0;
    const size_t end = std::ranges::upper_bound(distances, distance) - distances.begin();
    // With distances 0, 2 and 6, a distance of 3 lies a quarter into the second piece, which gives
    // percent 0.625.
    const double t = InverseLerp(distances[end - 1], distances[end], distance);
    return std::lerp(sampled[end - 1].percent, sampled[end].percent, t);
}

// An open spline is continued straight on at both ends, so that two points make an even line.
Vec3 Spline::ControlPoint(int index) const {
    const int count = pointCount();
    // Adding the count first keeps the index from going negative: of four points, -1 becomes 3 and
    // 5 becomes 1.
    if (_closed || count == 1) return _points[(index + count) % count];
    if (index < 0) return 2.0f * _points[0] - _points[1];
    if (index >= count) return 2.0f * _points[count - 1] - _points[count - 2];
    return _points[index];
}

void Spline::Resample() const {
    sampledPose = object().matrix();
    sampled.clear();
    distances.clear();
    if (_points.empty()) return;

    const int spans = _closed ? pointCount() : pointCount() - 1;
    const int pieces = spans * _samplesPerSpan;
    Vec3 previousOffset;
    for (int i = 0; i <= pieces; ++i) {
        // The last sample belongs to the end of the last span, not to the start of one more. Three
        // open points at 10 samples per span make 20 pieces, and sample 20 gets span 1 with t = 1.
        const int span = std::min(i / _samplesPerSpan, std::max(spans - 1, 0));
        const float t = static_cast<float>(i) / _samplesPerSpan - span;
        const Vec3 p0 = ControlPoint(span - 1), p1 = ControlPoint(span), p2 = ControlPoint(span + 1),
                   p3 = ControlPoint(span + 2);
        // Catmull-Rom, as a cubic in t.
        const Vec3 linear = (p2 - p0) / 2.0f;
        const Vec3 square = p0 - 2.5f * p1 + 2.0f * p2 - p3 / 2.0f;
        const Vec3 cube = (p3 - p0) / 2.0f + 1.5f * (p1 - p2);

        // Lengths are measured before the object's position, which may be large, is added.
        const Vec3 offset = object().TransformVector(p1 + t * (linear + t * (square + t * cube)));
        const Vec3 forward = Normalized(object().TransformVector(linear + t * (2.0f * square + 3 * t * cube)));
        sampled.push_back({position() + offset, forward, pieces > 0 ? static_cast<double>(i) / pieces : 0});
        distances.push_back(i > 0 ? distances.back() + Distance(offset, previousOffset) : 0);
        previousOffset = offset;
    }
}

std::pair<size_t, float> Spline::Locate(double percent) const {
    const double along = (percent > 0 ? std::min(percent, 1.0) : 0) * static_cast<double>(sampled.size() - 1);
    // Percent 1 falls on the last sample, where no piece begins, so it becomes the end of the
    // piece before, with t = 1.
    const size_t piece = std::min(static_cast<size_t>(along), sampled.size() - 2);
    return {piece, static_cast<float>(along - static_cast<double>(piece))};
}
