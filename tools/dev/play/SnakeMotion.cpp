/*
 * Plays the snake's way over the boughs without the physics. Now reads a Slide off the live snake,
 * and Step advances it by one fixed step under the touches given. A step moves along x, then
 * settles the phase, then the vertical speed that phase allows, and lastly whether a fall ends on
 * a bough, which is Land's part. A Slide points into the list of boughs, so that list must not
 * change while the Slide is in use.
 */
#include "dev/play/SnakeMotion.h"

#include <cmath>

#include "characters/pets/PlayerSnake.h"
#include "level/entities/SnakeRail.h"

namespace {

float GravityOf(const PlayerSnakeConfig& tuning, SnakeState state) {
    const RunControllerConfig* config = tuning.GetPhysicsConfig(state);
    return config ? config->gravity : -0.025f;
}

}  // namespace

float Bough::RiseAt(float x) const {
    for (size_t i = 0; i + 1 < samples.size(); ++i) {
        const Vec3 a = samples[i].position, b = samples[i + 1].position;
        if (x >= a.x && x <= b.x && b.x > a.x) return std::atan2(b.y - a.y, b.x - a.x) * kRadToDeg;
    }
    return 0;
}

std::optional<float> Bough::HeightAt(float x) const {
    for (size_t i = 0; i + 1 < samples.size(); ++i) {
        const Vec3 a = samples[i].position, b = samples[i + 1].position;
        // Stretches that stand upright or run backwards are passed over, which also keeps the
        // division below from being by zero. Between samples (0, 1) and (4, 3), x = 1 gives 1.5.
        if (x < a.x || x > b.x || b.x <= a.x) continue;
        return Lerp(a.y, b.y, (x - a.x) / (b.x - a.x));
    }
    return std::nullopt;
}

std::optional<SnakeMotion::Slide> SnakeMotion::Now(const PlayerSnake& snake) const {
    const RailController& rail = *snake.railController;
    const SnakeState state = snake.CurrentState();
    if (state == SnakeState::Dash) return std::nullopt;  // It flies level, whatever it meets, until the dash is spent.
    const Bough* under = nullptr;
    for (const Bough& bough : boughs) {
        if (bough.rail == rail.collidingSnakeRail.get()) under = &bough;
    }
    Phase phase = Phase::Falling;
    // OnBough needs a known bough as well as contact, because Step dereferences `on` in that
    // phase.
    if (state == SnakeState::Move && rail.isCollidingWithRail && under) phase = Phase::OnBough;
    if (state == SnakeState::Jump) phase = Phase::Rising;
    if (state == SnakeState::Glide) phase = Phase::Gliding;
    if (state == SnakeState::Down) phase = Phase::Dropping;
    return Slide{snake.position().x,
                 snake.position().y,
                 rail.velocity().x,
                 rail.velocity().y,
                 phase,
                 phase == Phase::OnBough ? under : nullptr,
                 snake.position().y};
}

bool SnakeMotion::Land(Slide& s, float nextY) const {
    for (const Bough& bough : boughs) {
        // A drop passes through traversable boughs until it has fallen dashDownDist: from 5 with a
        // distance of 1.5, they catch again once y is 3.5 or less. Other boughs catch at once.
        if (s.phase == Phase::Dropping && bough.isTraversable && s.y > s.dropFrom - tuning.dashDownDist) continue;
        const std::optional<float> top = bough.HeightAt(s.x);
        // The snake may already be up to 0.3 under the top and is lifted onto it: with the top at
        // 2, y = 1.8 and a next y of 1.75 land at 2.
        if (top && s.y >= *top - 0.3f && nextY < *top) {
            s.y = *top;
            s.vy = 0;
            s.phase = Phase::OnBough;
            s.on = &bough;
            return true;
        }
    }
    return false;
}

void SnakeMotion::Step(Slide& s, bool jump, bool held, bool drop) const {
    s.vx = speed;
    s.x += s.vx;
    switch (s.phase) {
        case Phase::OnBough:
            if (drop && s.on->isTraversable) {
                s.phase = Phase::Dropping;
                s.dropFrom = s.y;
                s.vy = -0.25f;
            } else if (jump) {
                s.phase = Phase::Rising;
                // Uphill the jump height goes from jumpHeight towards jumpHeightSlopeUp; downhill
                // the negative angle clamps to 0 and leaves plain jumpHeight.
                const float rise = Clamp01(s.on->RiseAt(s.x) / PlayerSnake::maxSlopeAngle);
                s.vy = PlayableCharacter::CalculateJumpVelocityForHeight(
                    Lerp(tuning.jumpHeight, tuning.jumpHeightSlopeUp, rise), GravityOf(tuning, SnakeState::Jump));
            } else if (const std::optional<float> top = s.on->HeightAt(s.x)) {
                s.y = *top;
                // Following the bough needs no gravity; the other branches go on to the fall below
                // in this same step.
                return;
            } else {
                s.phase = Phase::Falling;
                s.vy = 0;
            }
            break;
        case Phase::Rising:
            if (s.vy < -0.01f) s.phase = held ? Phase::Gliding : Phase::Falling;
            break;
        case Phase::Falling:
            if (held) s.phase = Phase::Gliding;
            break;
        case Phase::Gliding:
            if (!held) s.phase = Phase::Falling;
            break;
        case Phase::Dropping: break;
    }
    float vy = s.vy;
    if (s.phase == Phase::Gliding) {
        // Both are negative, so the greater one caps the speed of the fall at the glide's.
        vy = std::max(glide, s.vy + GravityOf(tuning, SnakeState::Jump));
    } else {
        vy += GravityOf(tuning, s.phase == Phase::Rising     ? SnakeState::Jump
                                : s.phase == Phase::Dropping ? SnakeState::Down
                                                             : SnakeState::Fall);
    }
    if (vy < 0 && Land(s, s.y + vy)) return;
    s.vy = vy;
    s.y += vy;
}

bool SnakeMotion::HasBoughBelow(float x, float y) const {
    for (const Bough& bough : boughs) {
        // The 0.3 matches the reach of Land, so a bough that could still catch the snake counts as
        // below it.
        if (const std::optional<float> top = bough.HeightAt(x); top && *top < y + 0.3f) return true;
    }
    return false;
}
