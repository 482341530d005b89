#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "foundation/events/Event.h"

class PlayableCharacter;
class PlayerSnake;
class PlayerToucan;
class PlayerTurtle;
struct ObjectiveProgressEvent;
struct PetRideHitEvent;

/// What the rides of a play came to, and the moves made on them.
struct RideDiary {
    int mounted = 0;
    int finished = 0;  ///< Let off at a finish.
    int lost = 0;      ///< Ended otherwise: the pet died under him, or the run ended.
    double longestSeconds = 0;
    int rings = 0, railChanges = 0, starPowers = 0, paths = 0, dashes = 0, freeHits = 0;
    std::vector<int> ringPays;  ///< Bananas that each of the first rings brought, with the ride's multipliers.

    std::string ToJson() const;
};

/// What a finger does on a pet this frame: down or up, and perhaps a swipe.
struct RideInput {
    bool isHeld = false;
    std::optional<Key> swipe;
};

/// Rides the toucan, the snake and the turtle as a player who knows them would. Each frame it plays out, a second or
/// so ahead, where the pet would go under a few ways of tapping (keep to this height, jump now, hold on to glide...)
/// against what lies on the track, and takes the first touch of the way that keeps the pet whole and gathers the most:
/// rings for the toucan, balloons for the snake, the next bough to land on, open water round the reef.
class PetRider : public Referent {
public:
    PetRider();

    /// Each frame, whoever plays: keeps the diary.
    void Watch(const PlayableCharacter* hero);
    const RideDiary& diary() const { return _diary; }
    /// What has just happened on a ride that is worth a picture, by name: "ride-1-0-mounted", "ride-1-912-ring"...
    std::vector<std::string> TakeMoments();

    /// While he rides one of those three: what the finger does. Nothing when he rides none of them.
    std::optional<RideInput> Steer(const PlayableCharacter& hero);
    /// Before he rides: the height of a turtle waiting ahead, for a swimmer to make for.
    static std::optional<float> WaitingTurtleHeight(const PlayableCharacter& hero);

private:
    void OnObjective(ObjectiveProgressEvent& event);
    void OnPetHit(PetRideHitEvent& event);
    void Remember(std::string_view moment, int framesLater = 0);

    /// What is in a small square of the track's plane, for a pet's body at its middle.
    enum Contents : uint8_t { Empty = 0, Solid = 1, Hazard = 2, Anything = 4 };

    RideInput Fly(PlayerToucan& toucan);
    RideInput Slither(PlayerSnake& snake);
    RideInput Swim(PlayerTurtle& turtle);
    /// A tap: down now when it was up, so that the pet sees a press at its next step.
    RideInput Tap();
    RideInput Apply(RideInput input);

    /// What a body of `radius` at `center` touches, looked up on a grid and kept for a few frames.
    uint8_t ContentsAt(Vec2 center, float radius);

    const PlayableCharacter* pet = nullptr;                      ///< The one the grid is for.
    std::unordered_map<uint64_t, std::pair<int, uint8_t>> grid;  ///< Cell, then the frame it was looked at.
    int frame = 0;
    bool wasHeld = false;
    bool pressedLastFrame = false;

    RideDiary _diary;
    std::vector<std::pair<int, std::string>> moments;  ///< The frame at which to picture it, and its name.
    const PlayableCharacter* riding = nullptr;         ///< Watched: the one he is on.
    int framesRiding = 0;
    bool isFinished = false;
    bool wasStarPowered = false, wasOnPath = false;
    int bananasBefore = 0;  ///< Of the run, before this frame.
    Tavrin::EventRegistration objectives, petHits;
};
