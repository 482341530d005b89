/*
 * Keeps a single number, the distance travelled in the current round, and derives the place on the
 * spline from it. Move advances and wraps that number, then Place writes the resulting pose to the
 * object; Update merely feeds Move.
 */
#include "engine/physics/spline/SplineFollower.h"

REGISTER(SplineFollower);

void SplineFollower::OnLoaded(const LoadContext& context) {
    if (!_spline && !GetComponentInParent<Spline>(Search::IncludeInactive)) {
        context.node.Fail("a SplineFollower needs a spline: name one, or put it on or under one");
    }
}

Spline& SplineFollower::spline() const {
    if (!_spline) _spline = GetComponentInParent<Spline>(Search::IncludeInactive);
    return *_spline;
}

SplineSample SplineFollower::sample() const {
    const Spline& path = spline();
    // On the way back of a spline 10 long, 13 travelled means 20 - 13 = 7 from the start.
    return path.Evaluate(path.PercentAt(isReturning() ? 2 * path.length() - travelled : travelled));
}

void SplineFollower::Move(float distance) {
    const float length = spline().length();
    // Judged before travelled changes. A follower already resting at the end does not arrive
    // again.
    const bool reachesEnd = travelled < length && travelled + distance >= length;
    // A spline without length would leave Repeat a period of zero.
    if (wrap == Wrap::Once || length == 0) {
        travelled = Clamp(travelled + distance, 0, length);
    } else {
        travelled = Repeat(travelled + distance, wrap == Wrap::Loop ? length : 2 * length);
    }
    Place();
    if (reachesEnd) onEndReached();
}

void SplineFollower::Restart() {
    travelled = 0;
    Place();
}

void SplineFollower::Update() {
    if (speed != 0) Move(speed * Time::deltaTime());
}

void SplineFollower::Place() {
    // Placing an object that holds the spline would drag the path along with it.
    if (spline().object().IsWithin(object())) return;
    const SplineSample here = sample();
    SetPosition(here.position);
    if (turnsAlong) SetRotation(LookRotation(isReturning() ? -here.forward : here.forward) * Euler(0, -90, 0));
}
