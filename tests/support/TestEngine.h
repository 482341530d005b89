#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "engine/content/Content.h"
#include "engine/runtime/Engine.h"

/// A folder that is removed, with all in it, at the end of the test.
class ScratchFolder {
public:
    ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ~ScratchFolder();

    std::filesystem::path path;
};

/// The engine with the real content, an empty scene and a fresh data folder. An error left in `log` fails the test,
/// so a test that expects one takes it with TakeError.
class TestEngine : private ScratchFolder, public Engine {
public:
    explicit TestEngine(uint64_t seed = 1);
    /// Reads the time from `clock`, which a test moves on as it likes.
    TestEngine(uint64_t seed, std::function<std::chrono::steady_clock::time_point()> clock);
    ~TestEngine();

    Object& Spawn(std::string_view yaml, Object* parent = nullptr);

    template <class T>
    T& Spawn(std::string_view yaml, Object* parent = nullptr) {
        return *Spawn(yaml, parent).GetComponentInChildren<T>(Search::IncludeInactive);
    }

    void Frames(int count);
    void Seconds(float seconds) { Frames(RoundToInt(seconds * 60)); }
    /// False when the time ran out first.
    bool RunUntil(const std::function<bool()>& done, float maxSeconds = 10);
    /// The same, tapping the middle of the screen every half second, as a player opens what waits for a tap.
    bool TapUntil(const std::function<bool()>& done, float maxSeconds = 10);

    /// Removes the logged errors that contain the text. False when there were none.
    bool TakeError(std::string_view text);

    Log::Capture log;
};
