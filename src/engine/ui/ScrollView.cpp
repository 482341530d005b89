/*
 * Turns drags and wheel notches into positions of the content, and settles it each frame once it
 * is let go. The limits come from range(), which is worked out afresh from the current rectangles,
 * so either frame may change its size between calls. A drag writes the position directly and
 * leaves a velocity behind. LateUpdate then hands each scrolling axis to Coast, which spends that
 * velocity and the wheel's travel, or springs back from past an end.
 */
#include "engine/ui/ScrollView.h"

REGISTER(ScrollView);

namespace {

constexpr float kScrollSpeedKeptPerSecond = 0.135f;
constexpr float kScrollRestSpeed = 1;
constexpr float kScrollSpringSeconds = 0.1f;
constexpr float kScrollPull = 0.55f;  ///< How readily the content follows a finger past its end.
constexpr float kScrollSpeedSmoothing = 14;
constexpr float kWheelNotchTravel = 80;
constexpr float kWheelGlideRate = 16;
constexpr float kShortestThumb = 0.12f;

}  // namespace

// The larger x shows the left end but the larger y shows the bottom, since the content moves
// against the view. With a view 100 high and content 300 high, y runs from the top-aligned
// position to 200 above it.
ScrollView::Range ScrollView::range() const {
    const Rect view = viewport().rect(), inner = content->rectInParent();
    const Vec2 slack = glm::max(inner.size() - view.size(), Vec2(0));
    const Vec2 atTopLeft = content->position() + Vec2(view.x - inner.x, view.max().y - inner.max().y);
    return {atTopLeft - Vec2(slack.x, 0), atTopLeft + Vec2(0, slack.y)};
}

Vec2 ScrollView::normalizedPosition() const {
    const auto [min, max] = range();
    const Vec2 fromEnd = max - content->position(), span = max - min;
    return {span.x > 0 ? fromEnd.x / span.x : 0, span.y > 0 ? fromEnd.y / span.y : 1};
}

void ScrollView::SetNormalized(int axis, float normalized) {
    const auto [min, max] = range();
    Vec2 at = content->position();
    at[axis] = LerpUnclamped(max[axis], min[axis], normalized);
    content->SetPosition(at);
    velocity[axis] = wheelTravel[axis] = 0;
}

void ScrollView::OnDisable() {
    isDragged = false;
    StopMovement();
}

void ScrollView::OnDragBegin(const Pointer& pointer) {
    const std::optional<Vec2> local = viewport().ScreenToLocal(pointer.position);
    isDragged = local.has_value();
    if (local) grabOffset = content->position() - *local;
    StopMovement();
}

void ScrollView::OnDrag(const Pointer& pointer) {
    const std::optional<Vec2> local = viewport().ScreenToLocal(pointer.position);
    if (!isDragged || !local) return;
    const auto [min, max] = range();
    Vec2 at = content->position();
    for (const int axis : {0, 1}) {
        if (!Scrolls(axis)) continue;
        const float wanted = (*local)[axis] + grabOffset[axis];
        const float inside = Clamp(wanted, min[axis], max[axis]);
        const float pull = (wanted - inside) * kScrollPull;
        // The overshoot levels off short of one view length: 100 past the end in a view of 400
        // gives a pull of 55, shown as about 48.
        at[axis] = inside + pull / (1 + std::abs(pull) / viewport().rect().size()[axis]);
    }
    const float seconds = Time::unscaledDeltaTime();
    // Has to be measured before SetPosition moves the content. A frame that took no time would
    // divide by zero.
    if (seconds > 0) velocity = Lerp(velocity, (at - content->position()) / seconds, seconds * kScrollSpeedSmoothing);
    content->SetPosition(at);
}

void ScrollView::OnWheel(float notches) {
    velocity = {};
    wheelTravel += (vertical ? Vec2(0, -notches) : Vec2(notches, 0)) * kWheelNotchTravel;
}

float ScrollView::Coast(int axis, float at, const Range& limits) {
    const float seconds = Time::unscaledDeltaTime();
    const float inside = Clamp(at, limits.min[axis], limits.max[axis]);
    float& speed = velocity[axis];

    if (at != inside) {
        wheelTravel[axis] = 0;
        at = SmoothDamp(at, inside, speed, kScrollSpringSeconds, seconds);
        constexpr float kHome = 0.05f;
        if (std::abs(at - inside) > kHome) return at;
        speed = 0;
        return inside;
    }
    const float glide = wheelTravel[axis] * Clamp01(seconds * kWheelGlideRate);
    wheelTravel[axis] -= glide;
    speed *= std::pow(kScrollSpeedKeptPerSecond, seconds);
    if (std::abs(speed) < kScrollRestSpeed) speed = 0;
    // Wheel travel stops at the ends, while speed may carry the content past them for the spring
    // to bring back.
    return Clamp(at + glide, limits.min[axis], limits.max[axis]) + speed * seconds;
}

void ScrollView::LateUpdate() {
    if (!isDragged) {
        const Range limits = range();
        Vec2 at = content->position();
        for (const int axis : {0, 1}) {
            if (Scrolls(axis)) at[axis] = Coast(axis, at[axis], limits);
        }
        content->SetPosition(at);
    }
    if (thumb) ShowThumb();
    const Rect now = content->rectInParent();
    // The new rectangle is stored before the listeners run, so a move that they make is noticed in
    // the next frame.
    if (std::exchange(lastContent, now) != now) scrolled(normalizedPosition());
}

void ScrollView::ShowThumb() {
    const int axis = vertical;
    const float share = viewport().rect().size()[axis] / content->rect().size()[axis];
    thumb->SetActive(share < 1);
    // Written this way round so that a NaN share, from two zero sizes, also ends here.
    if (!(share < 1)) return;
    const float length = std::max(share, kShortestThumb);
    Vec2 min(0), max(1);
    // A share of 0.25 at position 0.5 gives anchors from 0.375 to 0.625.
    min[axis] = Clamp01(normalizedPosition()[axis]) * (1 - length);
    max[axis] = min[axis] + length;
    thumb->SetAnchors(min, max);
}
