#include "dev/play/Rider.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "characters/entities/WorldCollider.h"
#include "characters/hero/PlayerZabu.h"
#include "characters/pets/PetPickups.h"
#include "characters/pets/PlayerSnake.h"
#include "characters/pets/PlayerToucan.h"
#include "characters/pets/PlayerTurtle.h"
#include "data/GameDataUtil.h"
#include "dev/play/SnakeMotion.h"
#include "engine/base/Format.h"
#include "engine/core/Layer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/spline/Spline.h"
#include "foundation/events/RunEvents.h"
#include "game/Game.h"
#include "game/GameInfo.h"
#include "level/entities/SnakeBalloons.h"
#include "level/entities/SnakeRail.h"
#include "level/generation/LevelSegment.h"
#include "level/generation/LevelSegmentController.h"
#include "worlds/jungle/JunglePlants.h"

namespace {

constexpr float kCell = 0.25f;                  ///< Of the grid that what lies ahead is looked up on.
constexpr float kCellMargin = 0.3f;             ///< Half a cell's diagonal, and a little more.
constexpr float kHazardMargin = 0.7f;           ///< Bees hover and bob: give them room.
constexpr float kSwimmingHazardMargin = 1.5f;   ///< Jellyfish drift and squids dart: more room still.
constexpr int kFramesACellIsKept = 12;          ///< Bees and balloons move; the track does not.
constexpr int kLookAheadSteps = 80;             ///< How far ahead each way is played out.
constexpr int kSnakeLookAheadSteps = 150;       ///< A glide comes down slowly: the snake looks farther.
constexpr int kFramesToShowAnEffect = 30;       ///< After it starts, for a picture of it.
constexpr int kFramesForBananasToArrive = 50;   ///< At the counter, after they are won.
constexpr int kFramesForTheCameraToSwing = 80;  ///< Round to a path's view, which blends in over a second.
constexpr float kTurtleInSight = 90;            ///< Ahead of a swimmer: far enough to get down to it in time.
constexpr int kPlentyOfWarning = 24;  ///< A way that fails no sooner than this still leaves time to find another.

float Speed() {
    return Game::info ? Game::info->globalSpeedModifier() : 1;
}

/// Each component of that kind on the segments laid.
template <class T>
void ForEachOnTrack(auto&& visit) {
    if (!Game::level) return;
    for (const LevelSegment* segment : Game::level->segmentsActive()) {
        if (segment) segment->object().ForEachComponentInChildren<T>(visit);
    }
}

uint64_t CellKey(int x, int y) {
    return (uint64_t(uint32_t(x)) << 32) | uint32_t(y);
}

/// Of a way played out: how long the pet lasts on it, what it gathers and where it ends.
struct Outcome {
    int stepsAlive = 0;
    int bumps = 0;  ///< Steps spent against something solid that would hold it up.
    float gathered = 0;
    float endHeight = 0;
    int steps = kLookAheadSteps;  ///< Played out.
    bool isWhole() const { return stepsAlive >= steps; }
};

/// The best of several ways: the one that lasts, then gathers most, then ends nearest the middle of the sky.
template <class Way>
struct Choice {
    Way way;
    Outcome outcome;
    float score = -kInfinity;

    void Consider(const Way& candidate, const Outcome& result, float preferredHeight) {
        const float value = float(std::min(result.stepsAlive, result.steps)) * 100 - float(result.bumps) * 20 +
                            result.gathered - std::abs(result.endHeight - preferredHeight);
        if (value > score) {
            way = candidate;
            outcome = result;
            score = value;
        }
    }
};

}  // namespace

// ---------------------------------------------------------------------------------------------------------------------

std::string RideDiary::ToJson() const {
    std::string pays;
    for (const int pay : ringPays) pays += Format(pays.empty() ? "{0}" : ", {0}", pay);
    return Format(
        R"({"mounted": {0}, "finished": {1}, "lost": {2}, "longest_s": {3:0.0}, "rings": {4}, "rail_changes": {5}, )"
        R"("star_powers": {6}, "paths": {7}, "dashes": {8}, "free_hits": {9}, "ring_pays": [{10}]})",
        mounted, finished, lost, longestSeconds, rings, railChanges, starPowers, paths, dashes, freeHits, pays);
}

PetRider::PetRider()
    : objectives(ObjectiveProgressEvent::Register<&PetRider::OnObjective>(this)),
      petHits(PetRideHitEvent::Register<&PetRider::OnPetHit>(this)) {}

void PetRider::Watch(const PlayableCharacter* hero) {
    ++frame;
    const auto* zabu = dynamic_cast<const PlayerZabu*>(hero);
    const PlayableCharacter* mount = zabu ? zabu->attachedToPlayer.get() : nullptr;
    if (mount && !mount->isPet()) mount = nullptr;  // A surfboard is no ride.
    if (mount != riding) {
        if (riding && !isFinished) ++_diary.lost;
        if (riding) Remember(isFinished ? "let-off" : "thrown");
        riding = mount;
        framesRiding = 0;
        isFinished = wasStarPowered = wasOnPath = false;
        if (mount) {
            ++_diary.mounted;
            Remember("mounted");
        }
    }
    if (Game::info) bananasBefore = Game::info->bananasCollected;
    if (!riding) return;
    ++framesRiding;
    if (framesRiding == 3 * 60) Remember("riding");
    _diary.longestSeconds = std::max(_diary.longestSeconds, framesRiding * double(Time::kFixedStep));
    if (const auto* snake = dynamic_cast<const PlayerSnake*>(riding)) {
        if (snake->isStarPowerActive() && !wasStarPowered) {
            ++_diary.starPowers;
            Remember("star-power", kFramesToShowAnEffect);
        }
        wasStarPowered = snake->isStarPowerActive();
    }
    if (const auto* turtle = dynamic_cast<const PlayerTurtle*>(riding)) {
        if (turtle->isFollowingPath() && !wasOnPath) {
            ++_diary.paths;
            Remember("path", kFramesForTheCameraToSwing);
        }
        wasOnPath = turtle->isFollowingPath();
    }
}

void PetRider::OnObjective(ObjectiveProgressEvent& event) {
    if (!riding) return;
    switch (event.objectiveEvent) {
        case ObjectiveEvent::Ride_Finish:
            isFinished = true;
            ++_diary.finished;
            break;
        case ObjectiveEvent::Hit_ToucanRing:
            // The counter shows its bananas once they have flown to it.
            if (++_diary.rings <= 3) Remember("ring", kFramesForBananasToArrive);
            if (Game::info && _diary.ringPays.size() < 6) {
                _diary.ringPays.push_back(Game::info->bananasCollected - bananasBefore);
            }
            break;
        case ObjectiveEvent::Ride_SnakeChangeRail: ++_diary.railChanges; break;
        case ObjectiveEvent::Player_Dash: ++_diary.dashes; break;
        default: break;
    }
}

void PetRider::OnPetHit(PetRideHitEvent& event) {
    if (riding && event.hitCount > 0 && event.hitCount <= event.freeHitTotal) {
        ++_diary.freeHits;
        Remember("free-hit");
    }
}

void PetRider::Remember(std::string_view moment, int framesLater) {
    // A few rides are enough to see.
    if (_diary.mounted > 3) return;
    const int when = framesRiding + framesLater;  // In frames of the ride, as the picture's name says.
    moments.push_back({frame + framesLater, Format("ride-{0}-{1}-{2}", _diary.mounted, when, moment)});
}

std::vector<std::string> PetRider::TakeMoments() {
    std::vector<std::string> due;
    std::erase_if(moments, [&](const auto& moment) {
        if (moment.first > frame) return false;
        due.push_back(moment.second);
        return true;
    });
    return due;
}

std::optional<RideInput> PetRider::Steer(const PlayableCharacter& hero) {
    const auto* rider = dynamic_cast<const PlayerZabu*>(&hero);
    PlayableCharacter* mount = rider ? rider->attachedToPlayer.get() : nullptr;
    if (!mount || !mount->isControlling()) {
        pet = nullptr;
        return std::nullopt;
    }
    if (mount != pet) {
        pet = mount;
        grid.clear();
    }
    if (auto* toucan = dynamic_cast<PlayerToucan*>(mount)) return Apply(Fly(*toucan));
    if (auto* snake = dynamic_cast<PlayerSnake*>(mount)) return Apply(Slither(*snake));
    if (auto* turtle = dynamic_cast<PlayerTurtle*>(mount)) return Apply(Swim(*turtle));
    return std::nullopt;
}

RideInput PetRider::Tap() {
    return {.isHeld = !wasHeld};
}

RideInput PetRider::Apply(RideInput input) {
    pressedLastFrame = input.isHeld && !wasHeld;
    wasHeld = input.isHeld;
    return input;
}

uint8_t PetRider::ContentsAt(Vec2 center, float radius) {
    const int cx = int(std::floor(center.x / kCell)), cy = int(std::floor(center.y / kCell));
    auto& [seen, contents] = grid[CellKey(cx, cy)];
    if (seen > 0 && frame - seen < kFramesACellIsKept) return contents;
    seen = frame;
    contents = Empty;
    std::array<Collider*, 32> found{};
    const Vec3 middle((float(cx) + 0.5f) * kCell, (float(cy) + 0.5f) * kCell, 0);
    for (Collider* collider : Physics::OverlapSphere(middle, radius + kCellMargin, found, kAllLayers, Triggers::Hit)) {
        const WorldCollider* world = collider->object().GetComponent<WorldCollider>();
        if (!world || !world->enabled()) continue;
        contents |= Anything;
        if (!collider->isTrigger()) contents |= Solid;
    }
    const float margin = dynamic_cast<const PlayerTurtle*>(pet) ? kSwimmingHazardMargin : kHazardMargin;
    for (Collider* collider : Physics::OverlapSphere(middle, radius + margin, found, kAllLayers, Triggers::Hit)) {
        const WorldCollider* world = collider->object().GetComponent<WorldCollider>();
        if (world && world->enabled() && world->HasFlag(CollisionFlag::Hazard)) contents |= Hazard | Anything;
    }
    return contents;
}

// ---------------------------------------------------------------------------------------------------------------------
// The toucan: every wing beat lifts it, and it sinks between them. Anything of the world it touches brings it down, so
// it keeps to the open sky between the ground, the branches and the bees, and threads the rings.

RideInput PetRider::Fly(PlayerToucan& toucan) {
    if (toucan.CurrentState() != ToucanState::Fly) return {};
    const PlayerToucanConfig& tuning = toucan.config();
    const RunControllerConfig* fly = tuning.GetPhysicsConfig(ToucanState::Fly);
    if (!fly) return {};
    const Vec3 offset = tuning.colliderOffset;
    const float radius = tuning.colliderRadius;
    const Vec2 band = tuning.clampHeightTopBottom;

    struct Flight {
        float x, y, vx, vy, stamina;
    };
    const Flight now{toucan.position().x, toucan.position().y, toucan.controller().velocity().x,
                     toucan.controller().velocity().y, toucan.stamina()};
    const auto step = [&](Flight& f, bool beat) {
        if (beat) {
            const float v = f.vy / tuning.InverseWeightFactor + tuning.flyUpVelocity * f.stamina;
            f.vy = std::max(tuning.flyUpVelocityMin, std::min(v, tuning.flyUpVelocityMax));
            f.stamina = std::max(tuning.minStaminaMultiplier, f.stamina - tuning.jumpStaminaCost);
        }
        f.vy = f.vy * fly->drag + fly->gravity;
        f.vx = fly->Approach(f.vx * fly->drag, fly->moveSpeed * Speed());
        f.vy = Clamp(f.vy, band.y - f.y, band.x - f.y);
        f.x += f.vx;
        f.y += f.vy;
        f.stamina = std::min(1.0f, f.stamina + Time::kFixedStep * tuning.staminaRegeneration);
    };

    // The rings ahead, nearest first: flying through one pays more than the last.
    std::vector<Vec3> rings;
    ForEachOnTrack<Jungle_ToucanRing>([&](Jungle_ToucanRing& ring) {
        const Vec3 at = ring.object().position();
        if (at.x > now.x + offset.x - 1 && at.x < now.x + 40) rings.push_back(at);
    });
    std::ranges::sort(rings, {}, [](const Vec3& at) { return at.x; });

    // A way of flying: beat whenever it would sink below this height within a few steps.
    struct Way {
        float height;
        bool beatsNow;
    };
    const auto playOut = [&](float height, bool* beatsNow) {
        Flight f = now;
        Outcome result;
        bool isStillTouching = ContentsAt(Vec2(now.x + offset.x, now.y + offset.y), radius) & Anything;
        bool beatLast = pressedLastFrame;
        step(f, beatLast);  // The press of the last frame is this step's.
        std::vector<bool> ringsPassed(rings.size());
        for (int i = 0; i < kLookAheadSteps; ++i) {
            // A beat needs the finger up in between: at most every other step.
            const float sinking = f.y + 10 * f.vy + 55 * fly->gravity;
            const bool canBeat = !beatLast && (i > 0 || !wasHeld);
            const bool beat = canBeat && sinking < height;
            if (i == 0 && beatsNow) *beatsNow = beat;
            step(f, beat);
            beatLast = beat;
            const Vec2 body(f.x + offset.x, f.y + offset.y);
            // What it already touches, as at the mount on the ground, does not count until it has let go of it.
            const bool touches = ContentsAt(body, radius) & Anything;
            isStillTouching = isStillTouching && touches;
            if (touches && !isStillTouching) break;
            ++result.stepsAlive;
            for (size_t r = 0; r < rings.size(); ++r) {
                if (!ringsPassed[r] && Length(Vec2(rings[r]) - body) < 1.6f) {
                    ringsPassed[r] = true;
                    result.gathered += 400 - 10 * float(r);
                }
            }
        }
        result.endHeight = f.y;
        return result;
    };

    Choice<Way> best;
    const auto consider = [&](float height) {
        bool beatsNow = false;
        const Outcome result = playOut(height, &beatsNow);
        best.Consider({height, beatsNow}, result, 7);
    };
    if (!rings.empty()) consider(rings.front().y - offset.y);
    for (float height = band.y < 1 ? 1.0f : band.y; height < band.x; height += 0.75f) consider(height);

    // Out of room, or something in the way at this height: a dash goes straight through all of it. A swipe begins
    // with the finger coming down, which beats the wings once before the dash takes over: that beat must be safe.
    const PlayableCharacter* rider = toucan.attachedPlayer.get();
    if (rider && rider->canDash() && !wasHeld) {
        Flight f = now;
        step(f, pressedLastFrame);
        step(f, true);
        const bool isBeatSafe = !(ContentsAt(Vec2(f.x + offset.x, f.y + offset.y), radius) & Anything);
        bool isInTheWay = false;
        for (float ahead = 1; ahead < 10 && !isInTheWay; ahead += kCell) {
            isInTheWay = ContentsAt(Vec2(f.x + offset.x + ahead, f.y + offset.y), radius) & Hazard;
        }
        // Or just for the rush of it, where it comes out in open sky.
        const RunControllerConfig* dashing = tuning.GetPhysicsConfig(ToucanState::Dash);
        const float dash = tuning.dashDuration / Time::kFixedStep * (dashing ? dashing->moveSpeed : 0) * Speed();
        const bool isOpenSky = f.y > 2 && !(ContentsAt(Vec2(f.x + offset.x + dash, f.y + offset.y), radius) & Anything);
        if (isBeatSafe && (best.outcome.stepsAlive < kPlentyOfWarning || isInTheWay || isOpenSky)) {
            return {.swipe = Key::SwipeRight};
        }
    }
    return best.way.beatsNow ? Tap() : RideInput{};
}

// ---------------------------------------------------------------------------------------------------------------------
// The snake: it slides along the boughs, and falls through everything else. A tap jumps, a held finger glides on the
// way down, a downward swipe drops through a bough that lets it; the water and the snappers below must not have it.

RideInput PetRider::Slither(PlayerSnake& snake) {
    const PlayerSnakeConfig& tuning = snake.config();
    const RailController& rail = *snake.railController;
    const RunControllerConfig* move = tuning.GetPhysicsConfig(SnakeState::Move);
    const float speed = (move ? move->moveSpeed : 0.22f) * Speed() + rail.moveSpeedModifier * Speed();
    const Vec3 offset = tuning.colliderOffset;
    const float radius = tuning.colliderRadius;
    const Vec3 reachOffset = tuning.pickupColliderOffset;
    const float reach = tuning.pickupColliderRadius + 0.8f;  // And the balloon's own size.
    float glide = -0.05f;
    if (const PlayerZabu* hero = Game::player.get(); hero && Game::save) {
        glide = hero->config().GetGlideVelocityForUpgrade(GameDataUtil::HighestGlideUpgrade(), 0.5f);
    }

    std::vector<Bough> boughs;
    ForEachOnTrack<SnakeRail>([&](SnakeRail& each) {
        if (each.splineComputer) boughs.push_back({&each, each.splineComputer->samples(), each.isTraversable});
    });
    struct Balloon {
        Vec3 at;
        float worth;
    };
    std::vector<Balloon> balloons;
    ForEachOnTrack<PickupSnakeBalloon>([&](PickupSnakeBalloon& balloon) {
        if (!balloon.isBalloonActive()) return;
        const float worth = balloon.isBalloonGold()                                  ? 2000
                            : balloon.type() == PickupSnakeBalloon::BalloonType::Red ? 300
                                                                                     : 150;
        balloons.push_back({balloon.object().position(), worth});
    });

    const SnakeMotion motion{tuning, boughs, speed, glide};
    using Phase = SnakeMotion::Phase;
    const std::optional<SnakeMotion::Slide> start = motion.Now(snake);
    if (!start) return {};
    const SnakeMotion::Slide& now = *start;

    // A way: a tap now or later, a finger held on for a while to glide, or a drop through the bough.
    struct Way {
        bool jumpsNow = false;
        bool drops = false;
        int holdsFor = 0;          ///< Steps the finger stays down from the next one on.
        int jumpsAt = -1;          ///< A later tap, at that step, if it is on a bough by then.
        bool glidesAfter = false;  ///< And held on after that tap.
    };
    constexpr int kEver = 1 << 20;
    const bool isOnBough = now.phase == Phase::OnBough;
    const auto playOut = [&](const Way& way) {
        SnakeMotion::Slide s = now;
        Outcome result{.steps = kSnakeLookAheadSteps};
        std::vector<bool> taken(balloons.size());
        bool heldLater = false;
        for (int i = 0; i < result.steps; ++i) {
            // This frame's touch is seen in the step after this one.
            const bool jumpsLater = way.jumpsAt >= 0 && i == way.jumpsAt && s.phase == Phase::OnBough;
            if (jumpsLater) heldLater = way.glidesAfter;
            const bool held = (i >= 1 && i <= way.holdsFor) || (heldLater && i > way.jumpsAt);
            motion.Step(s, (i == 1 && way.jumpsNow) || jumpsLater, held, i == 1 && way.drops);
            const Vec2 body(s.x + offset.x, s.y + offset.y);
            if ((ContentsAt(body, radius) & Hazard) || s.y < -10) break;
            ++result.stepsAlive;
            for (size_t b = 0; b < balloons.size(); ++b) {
                const Vec3 drift(0.1f * Speed() * float(i), 0, 0);
                if (!taken[b] && Length(Vec2(balloons[b].at + drift) - Vec2(s.x, s.y) - Vec2(reachOffset)) < reach) {
                    taken[b] = true;
                    result.gathered += balloons[b].worth * (1 - 0.002f * float(i));
                }
            }
        }
        // Ending in the air with no bough beneath is no ending.
        if (s.phase != Phase::OnBough && !motion.HasBoughBelow(s.x, s.y))
            result.stepsAlive = std::min(result.stepsAlive, result.steps / 2);
        result.endHeight = s.y;
        return result;
    };

    // First the touches of this moment alone; only when none of them keeps it whole, what it could do later as well.
    std::vector<Way> firsts{{}};
    if (isOnBough) {
        firsts.push_back({.jumpsNow = true});
        firsts.push_back({.jumpsNow = true, .holdsFor = kEver});
        if (now.on->isTraversable) firsts.push_back({.drops = true});
    } else {
        for (const int holds : {20, 40, 80, kEver}) firsts.push_back({.holdsFor = holds});
    }
    Choice<Way> best;
    const auto consider = [&](const Way& way) {
        Outcome result = playOut(way);
        // Sliding on is the quiet choice: a jump is for what it gathers, or for what it gets him past.
        if (!way.jumpsNow && !way.drops && way.holdsFor == 0) result.gathered += 30;
        best.Consider(way, result, now.y);
    };
    for (const Way& way : firsts) consider(way);
    for (Way way : firsts) {
        if (best.outcome.isWhole()) break;
        for (way.jumpsAt = 4; way.jumpsAt < kSnakeLookAheadSteps - 20; way.jumpsAt += 6) {
            for (const bool glides : {false, true}) {
                way.glidesAfter = glides;
                consider(way);
            }
        }
    }

    const PlayableCharacter* rider = snake.attachedPlayer.get();
    if (rider && rider->canDash() && best.outcome.stepsAlive < kPlentyOfWarning) return {.swipe = Key::SwipeRight};
    if (best.way.drops) return {.swipe = Key::SwipeDown};
    if (best.way.jumpsNow) return best.way.holdsFor > 0 ? RideInput{.isHeld = true} : Tap();
    return {.isHeld = best.way.holdsFor > 0};
}

// ---------------------------------------------------------------------------------------------------------------------
// The turtle: a held finger swims it up, and it sinks once the finger is lifted. It keeps clear of what stings and of
// rock that would hold it up; its boost and the paths it is taken along need no finger.

RideInput PetRider::Swim(PlayerTurtle& turtle) {
    if (turtle.CurrentState() != TurtleState::Swim) return {};
    const PlayerTurtleConfig& tuning = turtle.config();
    const RunControllerConfig* swim = tuning.GetPhysicsConfig(TurtleState::Swim);
    if (!swim) return {};
    const Vec3 offset = tuning.colliderOffset;
    const float radius = tuning.colliderRadius;
    const Vec2 band = tuning.clampHeightTopBottom;
    const RunControllerK2D& motor = turtle.controller();

    struct Stroke {
        float x, y, vy;
        bool hasPressed;
    };
    const Stroke now{turtle.position().x, turtle.position().y, motor.velocity().y, wasHeld};
    const float forward = std::max(motor.velocity().x, swim->moveSpeed * Speed());
    const auto step = [&](Stroke& s, bool down, bool pressed) {
        if (pressed) {
            s.hasPressed = true;
            s.vy = std::min(s.vy + tuning.swimUpPressVelocity, tuning.swimUpMaxVelocity);
        } else if (down && s.hasPressed) {
            s.vy = std::min(s.vy + tuning.swimUpHoldVelocity, tuning.swimUpMaxVelocity);
        } else {
            s.hasPressed = false;
            s.vy = std::max(s.vy + tuning.swimDownVelocity, tuning.swimDownMaxVelocity);
        }
        s.vy = Clamp(s.vy, band.y - s.y, band.x - s.y);
        s.x += forward;
        s.y += s.vy;
    };

    // A way of swimming: the finger down while below this height, up while above it.
    struct Way {
        float height;
        bool isDown;
    };
    // A shell ahead, which gives the turtle another look: worth a detour.
    std::vector<Vec3> shells;
    ForEachOnTrack<PickupTurtleEffect>([&](PickupTurtleEffect& shell) {
        const Collider* collider = shell.GetComponent<Collider>();
        if (collider && collider->enabled() && shell.position().x > now.x) shells.push_back(shell.position());
    });
    const Vec3 reachOffset = tuning.pickupColliderOffset;
    const float reach = tuning.pickupColliderRadius + 1;
    const auto playOut = [&](float height, bool* isDownNow) {
        Stroke s = now;
        Outcome result;
        std::vector<bool> taken(shells.size());
        bool down = wasHeld;
        step(s, down, pressedLastFrame);
        for (int i = 0; i < kLookAheadSteps; ++i) {
            const float soon = s.y + 12 * s.vy;
            const bool wantsDown = soon < height;
            const bool pressed = wantsDown && !down;
            if (i == 0) *isDownNow = wantsDown;
            down = wantsDown;
            step(s, down, pressed);
            const Vec2 body(s.x + offset.x, s.y + offset.y);
            const uint8_t contents = ContentsAt(body, radius);
            if (contents & Hazard) break;
            ++result.stepsAlive;
            if (ContentsAt(body + Vec2(0, 0.4f), radius * 0.6f) & Solid) ++result.bumps;
            for (size_t k = 0; k < shells.size(); ++k) {
                if (!taken[k] && Length(Vec2(shells[k]) - Vec2(s.x, s.y) - Vec2(reachOffset)) < reach) {
                    taken[k] = true;
                    result.gathered += 500;
                }
            }
        }
        result.endHeight = s.y;
        return result;
    };

    Choice<Way> best;
    for (float height = std::max(band.y, 1.5f); height < band.x; height += 1.5f) {
        bool isDown = false;
        const Outcome result = playOut(height, &isDown);
        best.Consider({height, isDown}, result, 6);
    }

    const PlayableCharacter* rider = turtle.attachedPlayer.get();
    if (rider && rider->canDash() && best.outcome.stepsAlive < kPlentyOfWarning) return {.swipe = Key::SwipeRight};
    // Far below: a dive gets there at once.
    if (best.way.height < now.y - tuning.downDistance && best.outcome.isWhole()) return {.swipe = Key::SwipeDown};
    if (!best.way.isDown) return {};
    return {.isHeld = true};
}

std::optional<float> PetRider::WaitingTurtleHeight(const PlayableCharacter& hero) {
    std::optional<float> height;
    const float x = hero.position().x;
    ForEachOnTrack<PlayerTurtle>([&](PlayerTurtle& turtle) {
        const Vec3 at = turtle.positionCenter();
        if (turtle.isIdle() && at.x > x - 1 && at.x < x + kTurtleInSight) height = at.y;
    });
    return height;
}
