#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>

#include "engine/audio/Audio.h"

struct EngineOptions {
    /// Held by this engine alone: another that names it while this one runs fails to start.
    std::filesystem::path dataFolder;
    uint64_t seed = 1;
    Audio::Output audio = Audio::Output::Silent;
    /// What the engine reads the time from, to know when the display is due; the steady clock when empty.
    std::function<std::chrono::steady_clock::time_point()> clock;
};

/// Starts every part of the engine, runs frames on the caller's clock, and shuts it all down again. It needs neither a
/// window nor a sound device. There is one at a time, and a process may make any number in turn.
class Engine {
public:
    static constexpr double kFrameSeconds = 1.0 / 60;

    explicit Engine(const EngineOptions& options);
    Engine(const Engine&) = delete;
    ~Engine();

    /// `seconds` is the time since the frame before. True when the frame was drawn: while the game loads, not every
    /// frame is (see `Application::SetLoading`).
    bool Frame(double seconds = kFrameSeconds);
    /// The application has gone to the background, or has come back.
    void SetPaused(bool paused);

private:
    void FixedStep();
    /// Whether a display period has passed since the last frame drawn was shown.
    bool IsDisplayDue() const;

    /// The lock on the data folder, which the system lets go of also when the process dies.
    struct FolderLock {
        explicit FolderLock(const std::filesystem::path& folder);
        ~FolderLock();
        FolderLock(const FolderLock&) = delete;
        int descriptor = -1;
    } folderLock;
    std::function<std::chrono::steady_clock::time_point()> clock;
    std::chrono::steady_clock::time_point lastShown;
    bool wasDrawn = false;
};
