#pragma once

#include <array>
#include <optional>
#include <string>

#include "dev/play/Hands.h"
#include "dev/play/Rider.h"
#include "engine/base/Math.h"
#include "engine/input/Input.h"

class PlayableCharacter;
class PlayerBoar;
class PlayerKangaroo;
class Collider;
class ZabuRunner;

/// Over the treetops: something he can come down on, or that gets in his way as he does.
struct Perch {
    Bounds box;
    bool isPad = true;         ///< A crown, a balloon's top, a hawk's back, a bridge; else it pushes or knocks him off.
    bool isOnTop = false;      ///< Only its top is landed on, from above; the rest of it stops him.
    bool isDivedOnto = false;  ///< Wide and steady enough to commit to a dive onto it, for the high bounce.
    Vec3 velocity{};           ///< How far it moves in a step.
};

/// Plays as a careless player would: starts runs, does what the first run's lessons ask, jumps at gaps and walls, holds
/// on to glide over them, dashes whenever the meter is full, swims over or under what is in the way, and starts again
/// after a death. Over the treetops he picks the crown, balloon, hawk's back or bridge within reach and dives, drops or
/// glides onto it. On the boar it charges through what the boar breaks and leaps or dashes the rest; on the penguin it
/// slides and jumps as on foot; the toucan, the snake and the turtle it rides as `PetRider` does.
class PlayBot {
public:
    explicit PlayBot(bool isInvulnerable) : isInvulnerable(isInvulnerable) {}

    /// Once a frame, before it.
    void Drive(Hands& hands);
    /// Only where the bot is not playing: counts deaths, and keeps an invulnerable hero on his way.
    void Watch();

    /// What is on the screen, for a message about a run that went nowhere: the screen, the game's state and the
    /// controls a finger could press.
    static std::string DescribeScreen();

    /// Lifts the finger it holds down, for a script to go on from here.
    void LetGo() { Hold(false); }
    /// Whether nothing hurts him from now on; turned off, he can be hurt again at once.
    void SetUnhurt(bool isUnhurt);

    const RideDiary& rides() const { return rider.diary(); }
    std::vector<std::string> TakeRideMoments() { return rider.TakeMoments(); }

    bool isPlaying = true;  ///< A script plays instead.
    /// Keeps a full meter for what a dash breaks, as a player does on a day that counts what he smashes: he dashes
    /// into a breakable obstacle just ahead, and jumps the rest.
    bool isSavingDash = false;
    int deaths = 0;

private:
    void StartRun(Hands& hands);
    void Steer(PlayableCharacter& hero);
    /// On foot, or on a mount that runs as he does: jumps at gaps and walls, and glides while there is nothing below.
    void SteerRunner(PlayableCharacter& runner);
    /// Over the treetops, in the air: holds on or lets go so as to come down on the crown, balloon, hawk's back or
    /// bridge in reach, as a player picks where to land. False where nothing is in reach.
    bool AimLanding(const ZabuRunner& hero);
    /// Charges into blocks and slabs, leaps gaps, walls and spikes, dashes through spikes when the meter is full,
    /// jumps again over a gap once upgraded to, and taps itself out of a stun.
    void SteerBoar(PlayerBoar& boar);
    /// Does what the lesson on the screen asks for. False when no lesson is shown.
    bool FollowLesson(PlayableCharacter& hero);
    /// Takes off when he stands, and lets go after that many frames.
    void Jump(bool isGrounded, int frames);
    /// A swipe, at most every so often.
    void Flick(Key key);
    /// A press let go at once, at most every so often.
    void Tap();
    /// Under water: strokes up over what is ahead, or sinks under it.
    void SteerSwimming(PlayableCharacter& hero);
    /// On the kangaroo: flutters or punches over water, drops for a rebound, punches what hangs in its way.
    void SteerKangaroo(PlayerKangaroo& kangaroo);
    /// Sets him back where he last stood, if he has fallen, stalled or been caught.
    void Rescue(PlayableCharacter& hero);
    void Hold(bool isHeld);

    bool isInvulnerable;
    PetRider rider;
    std::vector<Perch> perches;                                 ///< Kept from frame to frame for its room.
    std::vector<std::pair<const Collider*, Vec3>> perchesSeen;  ///< Where each was in the last frame.
    bool wasDead = false;
    bool isHolding = false;
    bool isGlidingDown = false;  ///< Holding on because he came down over nothing.
    int framesHeld = 0;
    int framesSinceStroke = 0;
    int framesSinceAct = 0;  ///< Since a lesson's jump or swipe, or a tap.
    int framesIdle = 0;      ///< Without a run.
    int framesStalled = 0;   ///< Running without getting on.
    int framesSinceRebound = 0;
    float farthest = -kInfinity;
    std::array<Vec3, 60> groundRecord{};  ///< Where he stood, a frame apart, oldest next.
    int groundRecorded = 0;
    static constexpr int kLongAgo = 1 << 30;  ///< In frames.
    int framesSinceStood = kLongAgo;
    Vec3 bounceSpot{};  ///< Where he was last thrown up by something that is not ground.
    int framesSinceBounce = kLongAgo;
    float lastRise = 0;
    float lastSetBackFrom = -kInfinity;  ///< Where he fell or stalled when he was last set back.
};
