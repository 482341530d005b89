#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "dev/play/Rider.h"
#include "engine/base/Math.h"

struct PlayOptions {
    std::string scene = "boot";
    /// Keeps the run in this world: "jungle", "beach", ...; or in each of a list ("jungle,beach") in turn.
    std::string world;
    float metres = 1000;
    uint64_t seed = 1;
    bool isInvulnerable = false;
    bool isRendering = false;  ///< Also implied by a shots folder.
    std::filesystem::path shots;
    std::filesystem::path script;
    std::filesystem::path dataFolder;  ///< Empty: a fresh one, removed afterwards.
    Vec2i size{1280, 720};
    /// Of game time, after which the run is given up. By default it follows the distance: a quarter of a second a
    /// metre, as falls, set-backs and their screens take a while, and never less than 20 minutes.
    float maxSeconds = 0;
    /// How many allocations the process has made so far, where the program counts them.
    std::function<uint64_t()> countAllocations;
    /// Once the engine has started, before the scene loads; and before the engine stops, with the game as the run
    /// left it. For tests.
    std::function<void()> onStart, onFinish;
    /// Before each frame once booted, after the bot has had its say. For tests that stir things up.
    std::function<void()> onFrame;
};

/// What a played run came to. `ToJson` is the line that scripts and tests read.
struct PlayReport {
    double metres = 0;
    int64_t frames = 0;
    int deaths = 0;
    int errors = 0;
    int warnings = 0;
    double frameMsP50 = 0, frameMsP99 = 0, frameMsMax = 0;
    std::optional<double> allocationsPerFrame;  ///< Where the program counts them.
    /// The same over the frames of a run under way in one world: no scene loading, restarting or menu.
    std::optional<double> steadyAllocationsPerFrame;
    int steadyFrames = 0;
    double steadyMsP50 = 0, steadyMsP99 = 0;
    /// The slowest frame of a run under way in which a segment was laid, and how many were.
    double placementMsMax = 0;
    int placements = 0;
    int objects = 0;
    int drawCalls = 0, triangles = 0;  ///< Of the last frame drawn.
    double peakRssMb = 0;
    double bootMs = 0;
    /// Of every frame's hero, track, bananas, kudos and distance: the same seed and input give the same hash.
    uint64_t stateHash = 0;
    uint64_t trackHash = 0;  ///< Of the segments laid, in order, and where.
    /// How far he got past the end of the track laid before him, at worst; 0 while there was always track ahead.
    double farthestPastTrack = 0;
    RideDiary rides;

    std::string ToJson() const;
};

/// Boots the game without a window and plays it as fast as it can, under a bot or a script, until it has run the
/// metres, the script has ended or the time is up. Errors of its own are logged and counted in the report.
PlayReport Play(const PlayOptions& options);

/// For the program: a crash prints what is known of the run, as a last JSON line, before the process dies.
void ReportCrashes();
