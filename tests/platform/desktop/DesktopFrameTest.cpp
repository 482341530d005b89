#include <GLES3/gl3.h>
#include <SDL.h>
#include <gmock/gmock.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

#include "characters/controller/RunControllerK2D.h"
#include "characters/hero/PlayerZabu.h"
#include "engine/content/Content.h"
#include "game/Game.h"
#include "game/SceneManager.h"
#include "platform/desktop/DesktopApp.h"
#include "platform/desktop/Window.h"
#include "support/TestEngine.h"

namespace {

constexpr float kStart = -10000;

/// The game's own window, with nothing on a screen: SDL's offscreen driver, fed the events a display would send.
class DesktopFrames : public testing::Test {
protected:
    DesktopFrames() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        try {
            window.emplace(Window::Options{"test", {640, 360}});
        } catch (const std::runtime_error& error) {
            missing = error.what();
        }
    }
    ~DesktopFrames() override { unsetenv("SDL_VIDEODRIVER"); }

    void SetUp() override {
        if (window) return;
        GTEST_SKIP() << missing;
    }

    /// Zabu running on a long floor, or on a platform above it, in the game's managers, with no screen over the run
    /// to catch his touches.
    PlayerZabu& Runner(bool onAPlatform = false) {
        engine.Spawn("{use: boot, with: {UI: {active: false}}}");
        engine.Spawn(
            Format("{{at: [{0}, 0], layer: Ground, BoxCollider: {{size: [400, 2, 4], center: [195, -1]}}, "
                   "WorldCollider: [Ground]}}",
                   kStart));
        if (onAPlatform) {
            engine.Spawn(Format(
                "{{at: [{0}, 4], layer: GroundTraversable, BoxCollider: {{size: [100, 2, 4], center: [45, -1]}}, "
                "WorldCollider: [Ground, Traversable]}}",
                kStart));
        }
        auto& hero = engine.Spawn<PlayerZabu>("use: characters/zabu/hero");
        hero.Initialize();
        hero.runController->Teleport({kStart, onAPlatform ? 4.0f : 0.0f, 0});
        hero.ChangeState(ZabuState::Run);
        for (int frame = 0; frame < 30; ++frame) Frame();
        return hero;
    }

    void Frame() { PlayFrame(*window, engine, 1.0 / 60); }

    static void Send(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    static SDL_Event Mouse(Uint32 type) {
        SDL_Event event{};
        event.button = {
            .type = type, .button = SDL_BUTTON_LEFT, .state = Uint8(type == SDL_MOUSEBUTTONDOWN), .x = 320, .y = 180};
        return event;
    }
    /// The pointer, held, moved to this many points below where it was pressed.
    static SDL_Event Drag(int down) {
        SDL_Event event{};
        event.motion = {.type = SDL_MOUSEMOTION, .state = SDL_BUTTON_LMASK, .x = 320, .y = 180 + down, .yrel = down};
        return event;
    }
    static SDL_Event Key(Uint32 type, SDL_Keycode key) {
        SDL_Event event{};
        event.key = {.type = type, .state = Uint8(type == SDL_KEYDOWN), .keysym = {.sym = key}};
        return event;
    }

    std::optional<Window> window;
    std::string missing;
    TestEngine engine;
};

// The physics steps of a frame come before its input, so a press heard at the start of a frame takes off in the
// next frame's step: two frames, and the window adds none to them.
TEST_F(DesktopFrames, APressOrAKeyHeardBeforeAFrameJumpsInTheNextFrameAndShowsInIt) {
    PlayerZabu& hero = Runner();
    const struct {
        const char* what;
        SDL_Event down, up;
    } presses[] = {
        {"the mouse", Mouse(SDL_MOUSEBUTTONDOWN), Mouse(SDL_MOUSEBUTTONUP)},
        {"space", Key(SDL_KEYDOWN, SDLK_SPACE), Key(SDL_KEYUP, SDLK_SPACE)},
    };
    for (const auto& [what, down, up] : presses) {
        SCOPED_TRACE(what);
        ASSERT_EQ(hero.CurrentState(), ZabuState::Run);
        Send(down);
        int frames = 0;
        while (hero.CurrentState() != ZabuState::Jump && frames < 10) {
            Frame();
            ++frames;
        }
        EXPECT_EQ(frames, 2);
        EXPECT_GT(hero.runController->motor().position().y, 0.2f) << "off the ground in the frame that shows it";
        Send(up);
        for (int frame = 0; frame < 120 && hero.CurrentState() != ZabuState::Run; ++frame) Frame();
        for (int frame = 0; frame < 10; ++frame) Frame();
    }
}

TEST_F(DesktopFrames, AMouseSwipedDownDropsHimThroughThePlatformHeRunsOn) {
    PlayerZabu& hero = Runner(true);
    ASSERT_NEAR(hero.runController->motor().position().y, 4, 0.05f);
    Send(Mouse(SDL_MOUSEBUTTONDOWN));
    Frame();
    Send(Drag(30));
    Frame();
    Send(Mouse(SDL_MOUSEBUTTONUP));
    int frames = 0;
    while (hero.CurrentState() != ZabuState::JumpDown && frames < 10) {
        Frame();
        ++frames;
    }
    EXPECT_LE(frames, 2);
    for (int frame = 0; frame < 90 && hero.CurrentState() != ZabuState::Run; ++frame) Frame();
    EXPECT_EQ(hero.CurrentState(), ZabuState::Run);
    EXPECT_NEAR(hero.runController->motor().position().y, 0, 0.05f) << "on the floor below";
}

/// Asks the window to close once the time is up, from a thread of its own, unless it is gone by then.
class ClosesTheWindowAfter {
public:
    explicit ClosesTheWindowAfter(std::chrono::seconds wait)
        : thread([this, wait] {
              std::unique_lock lock(mutex);
              if (ended.wait_for(lock, wait, [this] { return hasEnded; })) return;
              SDL_Event quit{.type = SDL_QUIT};
              SDL_PushEvent(&quit);
          }) {}
    ClosesTheWindowAfter(const ClosesTheWindowAfter&) = delete;
    ~ClosesTheWindowAfter() {
        {
            const std::lock_guard lock(mutex);
            hasEnded = true;
        }
        ended.notify_one();
        thread.join();
    }

private:
    std::mutex mutex;
    std::condition_variable ended;
    bool hasEnded = false;
    std::thread thread;
};

// The Jungle's scene is broken: the game says which file and what is wrong with it, and ends with a failure, rather
// than loading for ever behind the loading bar.
TEST(DesktopBoot, AJungleThatWillNotLoadEndsTheGameWithAFailureThatNamesTheFile) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    try {
        Window({"test", {64, 64}});
    } catch (const std::runtime_error& error) {
        unsetenv("SDL_VIDEODRIVER");
        GTEST_SKIP() << error.what();
    }
    ScratchFolder data;
    Content::AddDocument("worlds/jungle/broken-scene", "children: [{use: ./no-such-world}]");
    SceneManager::GetSceneInfo(SceneId::Level_Jungle)->scenePath = "worlds/jungle/broken-scene";
    const DesktopOptions options{
        .title = "test", .scene = "boot", .size = {640, 360}, .engine = {.dataFolder = data.path}};

    Log::Capture log;
    bool played = true;
    {
        // Were it to wait on, the window is closed after a while, as a player would give up.
        const ClosesTheWindowAfter giveUp(std::chrono::seconds(60));
        played = RunOnDesktop(options);
    }
    unsetenv("SDL_VIDEODRIVER");

    EXPECT_FALSE(played);
    EXPECT_THAT(log.errors,
                testing::Contains(testing::AllOf(testing::HasSubstr("content/worlds/jungle/broken-scene.yaml"),
                                                 testing::HasSubstr("no-such-world"))));
}

// The game makes its window on another thread while it reads the boot scene, and draws on its own.
TEST(DesktopWindow, AWindowMadeOnAnotherThreadDrawsOnTheThreadThatTakesItsContext) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::unique_ptr<Window> window;
    std::string missing;
    std::thread([&] {
        try {
            window = std::make_unique<Window>(Window::Options{"test", {64, 36}});
            window->ReleaseContext();
        } catch (const std::runtime_error& error) {
            missing = error.what();
        }
    }).join();
    unsetenv("SDL_VIDEODRIVER");
    if (!window) GTEST_SKIP() << missing;

    EXPECT_EQ(glGetString(GL_VERSION), nullptr) << "no context should be current here before it is taken";
    window->TakeContext();
    ASSERT_NE(glGetString(GL_VERSION), nullptr);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    uint8_t pixel[4] = {};
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[0], 0);
    EXPECT_EQ(pixel[1], 255);
    window->Present();
}

// The window is made while the boot scene is read; without any display to make it on, nothing is read or written.
TEST(DesktopWindow, WithoutADisplayTheGameStopsBeforeItTouchesItsDataFolder) {
    std::map<std::string, std::optional<std::string>> saved;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        if (const char* value = std::getenv(name)) saved[name] = value;
        unsetenv(name);
    }
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "zorvi-no-display-test";
    std::filesystem::remove_all(folder);
    DesktopOptions options{.title = "test", .scene = "boot", .size = {640, 360}};
    options.engine.dataFolder = folder;
    EXPECT_THROW(RunOnDesktop(options), std::runtime_error);
    EXPECT_FALSE(std::filesystem::exists(folder));
    for (const auto& [name, value] : saved) setenv(name.c_str(), value->c_str(), 1);
}

}  // namespace
