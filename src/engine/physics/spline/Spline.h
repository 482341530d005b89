#pragma once

#include <span>
#include <vector>

#include "engine/core/Component.h"

/// A place on a spline, in the world.
struct SplineSample {
    Vec3 position;
    Vec3 forward = kForward;  ///< Along the spline, of unit length.
    double percent = 0;       ///< 0 at the first control point and 1 at the end, with the others evenly between.

    /// Points +z along the spline.
    Quat rotation() const { return LookRotation(forward); }
    static SplineSample Lerp(const SplineSample& a, const SplineSample& b, float t);
};

/// A smooth path through control points in its object's space. It follows the object, and the points may move.
class Spline : public Component {
public:
    std::span<const Vec3> points() const { return _points; }
    int pointCount() const { return static_cast<int>(_points.size()); }
    Vec3 WorldPoint(int index) const { return object().TransformPoint(_points[index]); }
    void SetPoint(int index, Vec3 localPosition);

    /// The path as short straight pieces, always up to date. Good until the spline next changes or moves.
    std::span<const SplineSample> samples() const;
    float length() const;
    SplineSample Evaluate(double percent) const;
    /// The nearest place between two percents.
    SplineSample Project(Vec3 point, double from = 0, double to = 1) const;
    /// The percent `distance` farther along, or back when that is negative. It stops at the ends.
    double Travel(double percent, float distance) const { return PercentAt(DistanceAt(percent) + distance); }
    /// From the start.
    float DistanceAt(double percent) const;
    double PercentAt(float distance) const;

    void OnLoaded(const LoadContext& context) override;

private:
    Vec3 ControlPoint(int index) const;
    void Resample() const;
    /// The piece that holds a percent, and how far into it that lies. Needs two samples.
    std::pair<size_t, float> Locate(double percent) const;

    std::vector<Vec3> _points;
    bool _closed = false;  ///< Goes on from the last point back to the first.
    int _samplesPerSpan = 10;
    AUTHORED_AS(Component, "points, closed, samplesPerSpan", _points, _closed, _samplesPerSpan)

    mutable std::vector<SplineSample> sampled;
    mutable std::vector<float> distances;  ///< Of each sample from the start.
    mutable std::optional<Mat4> sampledPose;
};
