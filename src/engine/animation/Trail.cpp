/*
 * Keeps timed world points for each trail and draws them as a strip that faces the view. UpdateAll
 * moves the enabled trails on: the newest point rides with the object, and points past their life
 * go from the front. Draw and bounds only read that list.
 */
#include "engine/animation/Trail.h"

#include "engine/animation/detail/LiveList.h"

REGISTER(Trail);

namespace {

LiveList<Trail> liveTrails;
std::vector<DrawVertex> trailStrip;

}  // namespace

void Trail::AddPoint(Vec3 position) {
    points.push_back({position, Time::time()});
}

void Trail::Follow() {
    const float now = Time::time();
    if (emitting) {
        // The head goes along with the object, and is left behind once it is far enough from the point before.
        const size_t count = points.size();
        const bool isHeadLoose =
            count > 1 && Distance(points[count - 2].position, points.back().position) < minVertexDistance;
        // The new head gets a new birth time, so it stays young at rest while the points behind it
        // age.
        if (isHeadLoose) points.pop_back();
        AddPoint(position());
    }

    const float oldest = now - life;
    const auto firstAlive = std::ranges::find_if(points, [&](const Point& point) { return point.birth > oldest; });
    if (firstAlive == points.begin()) return;
    if (firstAlive == points.end()) return points.clear();
    // The tail slides toward the next point instead of jumping to it.
    Point& tail = firstAlive[-1];
    // With a life of 0.5 at second 2, a tail born at 1.4 before a point born at 1.6 moves half way
    // and counts as born at 1.5.
    tail = {Lerp(tail.position, firstAlive->position, InverseLerp(tail.birth, firstAlive->birth, oldest)), oldest};
    points.erase(points.begin(), firstAlive - 1);
}

void Trail::UpdateAll() {
    liveTrails.ForEach([](Trail& trail) { trail.Follow(); });
}

Bounds Trail::bounds() const {
    if (points.empty()) return {};
    Bounds around{points.front().position};
    for (const Point& point : points) around.Encapsulate(point.position);
    float widest = 0;
    for (const Curve::Key& key : width.keys()) widest = std::max(widest, key.value);
    return {around.center, around.extents + widest / 2};
}

void Trail::Draw(DrawList& list, const View& view) {
    float length = 0;
    for (size_t i = 1; i < points.size(); ++i) length += Distance(points[i - 1].position, points[i].position);
    // Also true of fewer than two points, and keeps the division by length from 0.
    if (length == 0) return;

    trailStrip.clear();
    float fromHead = length;
    for (size_t i = 0; i < points.size(); ++i) {
        const Vec3 before = points[i > 0 ? i - 1 : 0].position;
        const Vec3 here = points[i].position;
        const Vec3 after = points[std::min(i + 1, points.size() - 1)].position;
        // The walk goes from tail to head, so share falls from 1 to 0; the clamp takes up
        // rounding.
        fromHead -= Distance(before, here);
        const float share = Clamp01(fromHead / length);
        const Vec3 side = Normalized(Cross(view.forward(), after - before)) * width.Evaluate(share) / 2.0f;
        trailStrip.push_back({here - side, {share, 0}, color.Evaluate(share)});
        trailStrip.push_back({here + side, {share, 1}, color.Evaluate(share)});
    }
    list.AddStrip({.texture = sprite ? sprite->texture.get() : nullptr, .blend = blend}, trailStrip);
}

void Trail::OnEnable() {
    TriangleRenderer::OnEnable();
    liveTrails.Add(this);
}

void Trail::OnDisable() {
    TriangleRenderer::OnDisable();
    liveTrails.Remove(this);
    // Otherwise enabling the trail again within its life would join the old way to the new place.
    Clear();
}
