/*
 * Gives a test an engine with its own temporary data folder and steps it by frames, sixty to the
 * second. ScratchFolder is the base listed before Engine, so the folder exists when Engine is
 * built from its path and is removed only after Engine is gone. Errors still in the log at
 * destruction become test failures.
 */
#include "support/TestEngine.h"

#include <cstdlib>

#include "engine/input/Input.h"
#include "engine/render/Screen.h"

ScratchFolder::ScratchFolder() {
    std::string pattern = std::filesystem::temp_directory_path() / "zorvi-test-XXXXXX";
    // mkdtemp replaces the six X's in place, so pattern holds the real name afterwards.
    if (!mkdtemp(pattern.data())) Abort("cannot make the folder {0}", pattern);
    path = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

TestEngine::TestEngine(uint64_t seed) : Engine({.dataFolder = path, .seed = seed}) {}

TestEngine::TestEngine(uint64_t seed, std::function<std::chrono::steady_clock::time_point()> clock)
    : Engine({.dataFolder = path, .seed = seed, .clock = std::move(clock)}) {}

TestEngine::~TestEngine() {
    for (const std::string& error : log.errors) ADD_FAILURE() << "logged error: " << error;
}

Object& TestEngine::Spawn(std::string_view yaml, Object* parent) {
    return Content::Build(Node::Parse(yaml, "test"), parent);
}

void TestEngine::Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
}

bool TestEngine::RunUntil(const std::function<bool()>& done, float maxSeconds) {
    // The condition is asked before the first frame and after the last: 0.5 seconds allow 30
    // frames and 31 checks.
    for (int left = RoundToInt(maxSeconds * 60); !done(); --left) {
        if (left == 0) return false;
        Frame();
    }
    return true;
}

bool TestEngine::TapUntil(const std::function<bool()>& done, float maxSeconds) {
    int frame = 0;
    return RunUntil(
        [&] {
            if (++frame % 30 == 0) Input::Tap(Vec2(Screen::size()) * 0.5f);
            return done();
        },
        maxSeconds);
}

bool TestEngine::TakeError(std::string_view text) {
    return std::erase_if(log.errors, [text](const std::string& error) { return error.find(text) != error.npos; }) > 0;
}
