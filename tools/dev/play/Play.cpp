/*
 * Boots the game in this process, plays it frame by frame under a bot or a script, and gathers
 * distance, timings, counts and hashes in one report. Play makes the data folder and the engine
 * and hands both to a Player, which boots the scene, loops until the metres, the time or the
 * script run out, and then works out the averages and percentiles. In each turn of the loop the
 * script goes first, then the bot, then the engine's frame, which starts by sending the next
 * finger motion. The report is also reachable through a global, so that a crash handler can print
 * what was gathered.
 */
#include "dev/play/Play.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <optional>

#include "characters/hero/PlayerZabu.h"
#include "dev/play/Bot.h"
#include "dev/play/Script.h"
#include "engine/base/Text.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/render/OffscreenGraphics.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Engine.h"
#include "game/Game.h"
#include "game/GameInfo.h"
#include "game/SceneManager.h"
#include "level/generation/LevelSegmentController.h"

namespace {

using Clock = std::chrono::steady_clock;

// These limits count frames at 60 to the second, so this one is 600 frames.
constexpr int kFramesToFindButton = 10 * 60;
constexpr int kFramesBetweenWorldChecks = 5 * 60;
constexpr int kFramesBetweenShots = 20 * 60;         ///< Under the bot.
constexpr int kFramesWithoutProgress = 2 * 60 * 60;  ///< After which the bot gives up.

double Milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

// Linux gives ru_maxrss in kilobytes, hence the division. It is the peak of the whole process, so
// a second run in the same process cannot show less than the first.
double PeakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024;
}

/// FNV-1a, over the bits of what it is fed.
struct StateHash {
    // Hashes the raw bytes, so 0.0 and -0.0 count as different. A type with padding would bring in
    // bytes that are not part of its value, so feed fields one at a time.
    template <class T>
    void Add(const T& value) {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (const unsigned char byte : bytes) hash = (hash ^ byte) * 0x100000001b3;
    }
    void AddText(std::string_view text) {
        for (const char letter : text) Add(letter);
        // The closing zero marks where a text ends, so that "ab" then "c" does not hash like "a"
        // then "bc".
        Add('\0');
    }

    // The usual start value; Frame puts the report's last hash here instead, to carry one hash on
    // through the run.
    uint64_t hash = 0xcbf29ce484222325;
};

// Compares with the enum names in lower case, so "beach" matches a name that lowers to
// "level_beach", while "Beach" matches nothing. It relies on the worlds being the first
// kWorldCount scene ids.
std::optional<SceneId> ParseWorld(std::string_view name) {
    for (int i = 0; i < kWorldCount; ++i) {
        std::string known(EnumName(SceneId(i)));
        std::ranges::transform(known, known.begin(), [](unsigned char c) { return std::tolower(c); });
        if (known == "level_" + std::string(name)) return SceneId(i);
    }
    return std::nullopt;
}

// Needs its values in ascending order. Of 200 values, 0.99 picks index 198; the minimum keeps a
// fraction of 1 from reading past the end.
double Percentile(const std::vector<double>& sorted, double fraction) {
    if (sorted.empty()) return 0;
    return sorted[std::min(sorted.size() - 1, size_t(fraction * double(sorted.size())))];
}

/// The report of the run so far, where a crash can still find it.
PlayReport* runInProgress = nullptr;
// The log counts errors for the whole process, so a run's own are the difference from this.
int errorsBeforeRun = 0;

void PrintCrash(int signal) {
    if (runInProgress) {
        // The added one stands for the crash itself. Fields that Measure fills are still at their
        // defaults if the crash comes during the loop.
        runInProgress->errors = Log::Count(Log::Level::Error) - errorsBeforeRun + 1;
        runInProgress->peakRssMb = PeakRssMb();
        const std::string line = Format("zorvi-dev play: the game crashed ({0}) after {1} frames\n{2}\n",
                                        strsignal(signal), runInProgress->frames, runInProgress->ToJson());
        [[maybe_unused]] const auto written = write(STDOUT_FILENO, line.data(), line.size());
    }
    // With the default action back, raising the signal again ends the process by that same signal,
    // so a parent can tell that it crashed. Otherwise this handler would be entered again.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

/// Runs one game from boot to its end.
class Player {
public:
    // Options, engine and report are kept as references, so all three must outlive the player.
    Player(const PlayOptions& options, Engine& engine, PlayReport& report)
        : options(options), engine(engine), report(report), bot(options.isInvulnerable) {}

    void Run();

private:
    bool Boot();
    void Frame();
    /// False once the script has ended.
    bool FollowScript();
    void KeepToWorld();
    void TakeShot(const std::string& name);
    double metres() const;

    void Measure();

    const PlayOptions& options;
    Engine& engine;
    PlayReport& report;
    PlayBot bot;
    Hands hands;
    std::optional<PlayScript> script;
    // The step to do next; once it equals the number of steps, the script has ended.
    size_t nextStep = 0;
    int stepFrames = 0;           ///< How long the current step has taken.
    std::vector<SceneId> worlds;  ///< Visited in turn, each for an equal share of the metres.
    bool isRendering = false;
    bool isSkippingToRide = false;  ///< The bot plays, undrawn, until Zabu sits on a pet.
    // Metres of the runs that are over, and the distance of the current one; their sum is the
    // total.
    double banked = 0, lastMetres = 0;
    std::vector<double> frameMs;  ///< After booting.
    // Times of the frames that had a run under way both before and after them.
    std::vector<double> steadyMs;
    uint64_t allocationsAtBoot = 0;
    uint64_t steadyAllocations = 0;
};

// An unusable script or an unknown world returns before booting, which leaves the report without
// frames. Later exits from the loop go through Measure.
void Player::Run() {
    if (!options.script.empty()) {
        script = PlayScript::Load(options.script);
        if (!script) return;
        bot.isPlaying = false;
    }
    for (const std::string_view name : Split(options.world, ',')) {
        const std::optional<SceneId> world = ParseWorld(name);
        if (!world) return Log::Error("there is no world \"{0}\"", name);
        worlds.push_back(*world);
    }
    isRendering = options.isRendering || !options.shots.empty();
    if (!Boot()) return;
    // For 1000 metres the default is 1200 seconds; the distance only takes over beyond 4800
    // metres, so 8000 metres get 2000 seconds.
    const double maxSeconds =
        options.maxSeconds > 0 ? options.maxSeconds : std::max(20.0 * 60, double(options.metres) / 4);
    // Drops the frames of booting, so that the percentiles cover play alone. Room for the longest
    // run is taken before the allocation count is read, so that neither this nor later growth of
    // the list is counted.
    frameMs.clear();
    frameMs.reserve(size_t(maxSeconds / Engine::kFrameSeconds) + 1);
    if (options.countAllocations) allocationsAtBoot = options.countAllocations();

    // Compared with all the report's frames, so booting uses up part of the time.
    const auto maxFrames = int64_t(maxSeconds / Engine::kFrameSeconds);
    int64_t lastProgress = report.frames;
    double lastProgressMetres = metres();
    while (metres() < options.metres && report.frames < maxFrames && !Application::wantsToQuit()) {
        // Only a gain in distance restarts the count. The test for a stall applies while the bot
        // plays, so a script can wait on a menu for longer.
        if (metres() > lastProgressMetres) {
            lastProgressMetres = metres();
            lastProgress = report.frames;
        } else if (bot.isPlaying && report.frames - lastProgress >= kFramesWithoutProgress) {
            Log::Error("the run has not moved on for {0} seconds, at {1:0} metres; {2}", kFramesWithoutProgress / 60,
                       metres(), PlayBot::DescribeScreen());
            break;
        }
        // Goes before the bot because a ride step switches the bot on or off, and the choice
        // between Drive and Watch below must follow that in the same frame.
        if (script && !FollowScript()) break;
        if (bot.isPlaying)
            bot.Drive(hands);
        else
            bot.Watch();
        KeepToWorld();
        if (options.onFrame) options.onFrame();
        Frame();
        if (bot.isPlaying && !isSkippingToRide && !options.shots.empty() && report.frames % kFramesBetweenShots == 0)
            TakeShot(Format("frame-{0}", report.frames));
        // The moments of a ride, drawn the frame after they happen; none from a frame that was not drawn.
        for (const std::string& moment : bot.TakeRideMoments()) {
            if (!options.shots.empty() && !isSkippingToRide) TakeShot(moment);
        }
    }
    // A stall leaves the loop with frames to spare, so it is not reported a second time here. A
    // script that ends short of the metres is no error.
    if (report.frames >= maxFrames && metres() < options.metres && bot.isPlaying) {
        Log::Error("the run reached {0:0} metres of {1:0} in {2:0} seconds of play", metres(), options.metres,
                   maxSeconds);
    }
    Measure();
    if (bot.isPlaying && !options.shots.empty()) TakeShot("last");
}

// Sorts both lists in place, which loses the order of the frames, so it belongs after the last
// one.
void Player::Measure() {
    report.metres = metres();
    report.deaths = bot.deaths;
    report.rides = bot.rides();
    if (options.countAllocations && !frameMs.empty()) {
        const uint64_t allocations = options.countAllocations() - allocationsAtBoot;
        // Both the count and the frames start after booting. This average takes in the bot, the
        // script and the shots between frames; the steady one is read around the engine's frame.
        report.allocationsPerFrame = double(allocations) / double(frameMs.size());
        if (report.steadyFrames > 0)
            report.steadyAllocationsPerFrame = double(steadyAllocations) / double(report.steadyFrames);
    }
    std::ranges::sort(frameMs);
    report.frameMsP50 = Percentile(frameMs, 0.5);
    report.frameMsP99 = Percentile(frameMs, 0.99);
    report.frameMsMax = frameMs.empty() ? 0 : frameMs.back();
    std::ranges::sort(steadyMs);
    report.steadyMsP50 = Percentile(steadyMs, 0.5);
    report.steadyMsP99 = Percentile(steadyMs, 0.99);
    report.objects = Scene::objectCount();
}

bool Player::Boot() {
    const Clock::time_point start = Clock::now();
    Screen::SetSize(options.size);
    if (isRendering) {
        try {
            // Graphics start before the scene loads; if they fail, the run ends with an error and
            // no frames.
            StartOffscreenGraphics();
        } catch (const std::exception& error) {
            Log::Error("{0}", error.what());
            return false;
        }
        Screen::SetSize(options.size);
    }
    if (!SceneLoader::LoadNow(options.scene)) return false;
    // Booting ends when the game says so, or with the first frame of a scene without a game.
    constexpr int kLongestBoot = 60;  // Seconds of game time.
    do {
        Frame();
    } while (Game::instance && !Game::isInitialized && report.frames < int64_t(kLongestBoot / Engine::kFrameSeconds));
    report.bootMs = Milliseconds(Clock::now() - start);
    // Running out of time here counts as an error, but the run goes on.
    if (Game::instance && !Game::isInitialized) Log::Error("the game had not booted after {0} seconds", kLongestBoot);
    return true;
}

namespace {

/// A run under way in one world, with nothing loading or starting over.
bool IsSteady() {
    return Game::isInitialized && Game::info && Game::info->isRunActive && Game::scene && !Game::scene->isLoading() &&
           !Game::isRestarting && Game::level;
}

const LevelSegment* LastPlaced() {
    return Game::level ? Game::level->lastPlacedsegment() : nullptr;
}

}  // namespace

// The finger's motion is sent before the engine's frame, so that the game sees it in this one.
// State that the frame may change is read beforehand, to be compared afterwards.
void Player::Frame() {
    hands.Advance();
    Graphics::SetDrawing(isRendering && !isSkippingToRide);
    const bool wasSteady = IsSteady();
    const LevelSegment* lastPlaced = LastPlaced();
    const uint64_t allocationsBefore = options.countAllocations ? options.countAllocations() : 0;
    const Clock::time_point start = Clock::now();
    // Finishing the graphics falls inside the timed stretch, so its cost counts in the frame's
    // time.
    if (engine.Frame()) Graphics::Finish();
    const double ms = Milliseconds(Clock::now() - start);
    frameMs.push_back(ms);
    ++report.frames;
    // Asking on both sides leaves out a frame in which a run begins or ends or a load starts.
    if (wasSteady && IsSteady()) {
        ++report.steadyFrames;
        steadyMs.push_back(ms);
        if (options.countAllocations) steadyAllocations += options.countAllocations() - allocationsBefore;
        // Compares only the last segment, so several laid in one frame count as one placement.
        if (LastPlaced() != lastPlaced) {
            ++report.placements;
            report.placementMsMax = std::max(report.placementMsMax, ms);
        }
    }

    // Unlike the count of placements, the track hash also takes in segments laid in frames that
    // are not steady.
    if (const LevelSegment* placed = LastPlaced(); placed && placed != lastPlaced) {
        StateHash track{report.trackHash};
        track.AddText(placed->object().name());
        track.Add(placed->position().x);
        report.trackHash = track.hash;
    }
    if (const PlayableCharacter* hero = Game::player.get()) {
        const Vec3 at = hero->object().position();
        // Each frame's hash starts from the one before, so a difference in a single frame shows in
        // the final value. Frames without a hero add nothing.
        report.stateHash = [&] {
            StateHash hash{report.stateHash};
            hash.Add(report.frames);
            hash.Add(at);
            hash.Add(report.trackHash);
            if (const GameInfo* info = Game::info.get()) {
                hash.Add(info->bananasCollected);
                hash.Add(info->kudosCollected);
                hash.Add(info->distanceTraveledTotal());
            }
            return hash.hash;
        }();
        if (Game::level && Game::info && Game::info->isRunActive && !Game::scene->isLoading()) {
            // With the track ending at x = 100 and the hero at 105, this gives 5. While he is
            // short of the end the difference is negative, and the maximum keeps the old value.
            report.farthestPastTrack =
                std::max(report.farthestPastTrack, double(at.x - Game::level->placementPosition().x));
        }
    }
    const double now = Game::info ? double(Game::info->distanceTraveledTotal()) : 0;
    // If the distance drops from 300 to 2, the 300 are banked and the total reads 302. A missing
    // game info counts as 0 and banks the metres too.
    if (now < lastMetres) banked += lastMetres;  // A new run has begun.
    lastMetres = now;
    if (isRendering) {
        const Graphics::FrameStats stats = Graphics::lastFrameStats();
        report.drawCalls = stats.drawCalls;
        report.triangles = stats.triangles;
    }
}

// Takes up at most one step a frame, and none while the finger is still playing the last gesture.
// Taps, holds and swipes are done once queued; the wait for them happens at the top of the next
// calls, which also lets the last gesture finish before the script ends.
bool Player::FollowScript() {
    using Kind = PlayStep::Kind;
    if (hands.isBusy()) return true;
    if (nextStep == script->steps.size()) return false;
    const PlayStep& step = script->steps[nextStep];
    const auto seconds = [](float seconds) { return RoundToInt(seconds / float(Engine::kFrameSeconds)); };
    bool isDone = true;
    switch (step.kind) {
        // At 60 frames a second, half a second is 30: the calls that see 0 to 29 leave the step
        // open, and the one that sees 30 closes it.
        case Kind::Wait: isDone = stepFrames >= seconds(step.seconds); break;
        case Kind::Tap: hands.Tap(step.at); break;
        case Kind::Hold: hands.Hold(step.at, std::max(1, seconds(step.seconds))); break;
        case Kind::Swipe: hands.Swipe(step.direction); break;
        case Kind::Key:
            if (step.name == "back") Input::Tap(Key::Back);
            if (step.name == "hold") Input::Tap(Key::Hold);
            if (step.name == "down") Input::Tap(Key::SwipeDown);
            if (step.name == "right") Input::Tap(Key::SwipeRight);
            break;
        case Kind::Press:
            // Tried again each frame until the control can be pressed. After 600 frames the step
            // is logged as an error and skipped, and the script goes on.
            isDone = hands.Press(step.name);
            if (!isDone && stepFrames >= kFramesToFindButton) {
                Log::Error("{0}: no button \"{1}\" showed within {2} seconds", step.where, step.name,
                           kFramesToFindButton / 60);
                isDone = true;
            }
            break;
        case Kind::Shot: TakeShot(step.name); break;
        // Until he sits on a living pet, the bot plays unhurt and nothing is drawn. The step then
        // hands control back to the script, restores the hurt setting from the options, and lets
        // go of what the bot was holding.
        case Kind::Ride: {
            const PlayerZabu* zabu = Game::player.get();
            isDone = zabu && zabu->isRidingPet() && !zabu->attachedToPlayer->isDead();
            bot.isPlaying = !isDone;
            isSkippingToRide = !isDone;
            bot.SetUnhurt(!isDone || options.isInvulnerable);
            if (isDone) {
                bot.LetGo();
                hands.Lift();
            }
            break;
        }
    }
    ++stepFrames;
    if (isDone) {
        ++nextStep;
        stepFrames = 0;
    }
    return true;
}

// Looks every 300 frames, so a change of world can come up to five seconds after its share of the
// metres begins.
void Player::KeepToWorld() {
    if (worlds.empty() || report.frames % kFramesBetweenWorldChecks != 0) return;
    if (!Game::isInitialized || !Game::scene || Game::scene->isLoading() || Game::isRestarting) return;
    // Only from a run under way, as the game's own trips are taken. Sent from the menu, he would run in the world he
    // arrives in without a run begun; and a run started on the menu of the world he leaves, as the next one loads,
    // would go on there with no intro to set him on the track or to lift the cover.
    const PlayerZabu* hero = Game::player.get();
    if (!Game::info || !Game::info->isRunActive || !hero || hero->isDead() || hero->isTransitioning()) return;
    // Every world can be entered through the warp gate, so its intro is the one that is sure to be there.
    const auto share = std::min(size_t(metres() / options.metres * double(worlds.size())), worlds.size() - 1);
    const SceneId world = worlds[share];
    if (Game::scene->currentSceneId != world) Game::TransitionToScene(world, LevelIntroType::WarpGate);
}

// A missing folder only warns and a failed save is logged as an error; neither stops the run. A
// later shot of the same name goes to the same path.
void Player::TakeShot(const std::string& name) {
    if (options.shots.empty()) return Log::Warning("a shot needs a folder: give --shots");
    if (!isRendering) return;
    const std::filesystem::path path = options.shots / (name + ".png");
    if (const Files::Result saved = Graphics::ReadScreen().Save(path); !saved) Log::Error("{0}", saved.error);
}

double Player::metres() const {
    return banked + lastMetres;
}

}  // namespace

std::string PlayReport::ToJson() const {
    // Null tells a program that does not count allocations from one that counted none.
    const auto orNull = [](const std::optional<double>& value) {
        return value ? Format("{0:0.00}", *value) : std::string("null");
    };
    // The numbers in braces are positions in the argument list, not an order of printing: the
    // track hash is argument 23 but comes before 21 and 22. The hashes are hexadecimal text
    // because many JSON readers keep numbers as doubles, which cannot hold every 64-bit value.
    return Format(
        R"({"metres": {0:0.0}, "frames": {1}, "deaths": {2}, "errors": {3}, "warnings": {4}, "frame_ms_p50": {5:0.000}, )"
        R"("frame_ms_p99": {6:0.000}, "frame_ms_max": {7:0.000}, "allocations_per_frame": {8}, )"
        R"("steady_frames": {9}, "steady_ms_p50": {10:0.000}, "steady_ms_p99": {11:0.000}, )"
        R"("steady_allocations_per_frame": {12}, "placements": {13}, "placement_ms_max": {14:0.000}, )"
        R"("objects": {15}, "draw_calls": {16}, "triangles": {17}, "peak_rss_mb": {18:0.0}, "boot_ms": {19:0.0}, )"
        R"("state_hash": "{20}", "track_hash": "{23}", "farthest_past_track": {21:0.0}, "rides": {22}})",
        metres, frames, deaths, errors, warnings, frameMsP50, frameMsP99, frameMsMax, orNull(allocationsPerFrame),
        steadyFrames, steadyMsP50, steadyMsP99, orNull(steadyAllocationsPerFrame), placements, placementMsMax, objects,
        drawCalls, triangles, peakRssMb, bootMs, fmt::format("{:016x}", stateHash), farthestPastTrack, rides.ToJson(),
        fmt::format("{:016x}", trackHash));
}

PlayReport Play(const PlayOptions& options) {
    PlayReport report;
    const int errorsBefore = Log::Count(Log::Level::Error), warningsBefore = Log::Count(Log::Level::Warning);
    runInProgress = &report;
    errorsBeforeRun = errorsBefore;
    {
        std::string scratch;
        if (options.dataFolder.empty()) {
            scratch = std::filesystem::temp_directory_path() / "zorvi-play-XXXXXX";
            // Replaces the X's in place, so from here on the string holds the real folder's name.
            if (!mkdtemp(scratch.data())) Abort("cannot make the folder {0}", scratch);
        }
        const std::filesystem::path dataFolder =
            options.dataFolder.empty() ? std::filesystem::path(scratch) : options.dataFolder;
        std::optional<Engine> engine;
        try {
            engine.emplace(EngineOptions{.dataFolder = dataFolder, .seed = options.seed});
        } catch (const std::exception& error) {
            Log::Error("{0}", error.what());  // Another game holds the data folder.
        }
        if (engine) {
            // Declared inside the engine's lifetime, as it keeps a reference to it.
            Player player(options, *engine, report);
            try {
                if (options.onStart) options.onStart();
                player.Run();
                if (options.onFinish) options.onFinish();
            } catch (const std::exception& error) {
                // An exception skips the rest of Run and the finishing callback, but the report
                // still returns with what the frames had added.
                Log::Error("the game stopped on an exception: {0}", error.what());
            }
        }
        std::error_code ignored;
        if (options.dataFolder.empty()) std::filesystem::remove_all(scratch, ignored);
    }
    report.peakRssMb = PeakRssMb();
    // Read after the engine has gone out of scope, so errors logged as it shuts down count as
    // well.
    report.errors = Log::Count(Log::Level::Error) - errorsBefore;
    report.warnings = Log::Count(Log::Level::Warning) - warningsBefore;
    // The report is local to this call, so the crash handler must not reach for it afterwards.
    runInProgress = nullptr;
    return report;
}

// The handlers hold for the whole process, but print a report only while a run is in progress.
// SIGABRT brings in failed asserts and uncaught exceptions, which end in abort.
void ReportCrashes() {
    for (const int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) std::signal(signal, PrintCrash);
}
