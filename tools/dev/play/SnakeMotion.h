#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/physics/spline/Spline.h"

class PlayerSnake;
class PlayerSnakeConfig;
class SnakeRail;

/// The boughs on the track, as the lines between their samples.
struct Bough {
    const SnakeRail* rail;
    std::span<const SplineSample> samples;
    bool isTraversable;

    /// How steeply it rises where it passes over x, in degrees; 0 beyond its ends.
    float RiseAt(float x) const;
    /// The bough's height where it passes over x; nothing beyond its ends.
    std::optional<float> HeightAt(float x) const;
};

/// The snake's motion, a step at a time, as its rail controller moves it over the boughs laid: enough to play a way
/// out without the physics.
struct SnakeMotion {
    enum class Phase { OnBough, Rising, Falling, Gliding, Dropping };
    struct Slide {
        float x, y, vx, vy;
        Phase phase;
        const Bough* on;
        float dropFrom;
    };

    const PlayerSnakeConfig& tuning;
    const std::vector<Bough>& boughs;
    float speed;  ///< Along x, a step.
    float glide;  ///< The fall of a glide, a step.

    /// Where the snake is and what it is doing, in the model's terms; nothing while it dashes, which no touch steers.
    std::optional<Slide> Now(const PlayerSnake& snake) const;
    void Step(Slide& s, bool jump, bool held, bool drop) const;
    /// Whether some bough lies under x at or below that height.
    bool HasBoughBelow(float x, float y) const;

private:
    /// Lands where it comes down onto a bough from above, as the rail controller catches it.
    bool Land(Slide& s, float nextY) const;
};
