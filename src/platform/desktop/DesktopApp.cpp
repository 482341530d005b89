#include "platform/desktop/DesktopApp.h"

#include <future>
#include <memory>
#include <thread>
#include <utility>

#include "engine/base/Log.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Quality.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "platform/desktop/FramePacer.h"
#include "platform/desktop/Window.h"

namespace {

/// True when the frame was drawn.
bool RunTimedFrame(Engine& engine, double seconds) {
    const auto start = FramePacer::Clock::now();
    if (!engine.Frame(seconds)) return false;
    // A software rasteriser would otherwise do its work in the swap, where it could not be told from waiting.
    if (Graphics::isSoftware()) Graphics::Finish();
    Quality::RecordFrame({std::chrono::duration<double, std::milli>(FramePacer::Clock::now() - start).count()});
    return true;
}

void WaitWhileMinimised(Window& window, Engine& engine) {
    engine.SetPaused(true);
    while (window.isMinimised() && !window.isClosed()) window.Poll();
    engine.SetPaused(false);
}

}  // namespace

bool PlayFrame(Window& window, Engine& engine, double seconds) {
    // What was heard while the frame waited to start goes into this frame, not the next.
    window.Poll();
    if (window.isMinimised()) {
        WaitWhileMinimised(window, engine);
        return false;
    }
    if (RunTimedFrame(engine, seconds)) window.Present();
    return true;
}

std::filesystem::path UserDataFolder(std::string_view name) {
    const auto variable = [](const char* key) {
        return std::filesystem::path(std::getenv(key) ? std::getenv(key) : "");
    };
    const std::filesystem::path chosen = variable("XDG_DATA_HOME");
    if (chosen.is_absolute()) return chosen / name;
    const std::filesystem::path home = variable("HOME");
    // Without a home the saves would land wherever the game was started from.
    return home.is_absolute() ? home / ".local/share" / name : std::filesystem::path();
}

bool RunOnDesktop(const DesktopOptions& options) {
    // Making the window, its drawing context and the driver behind it takes as long as reading the boot scene, and
    // neither needs the other: the reading touches no drawing until the first frame. So the window is made on a thread
    // of its own meanwhile, then hands its context over to this one, which draws.
    // Without a display the game stops before it reads or writes anything.
    Window::RequireDisplay();
    std::unique_ptr<Window> window;
    auto opening = std::async(std::launch::async, [&options] {
        auto made = std::make_unique<Window>(Window::Options{options.title, options.size, options.isFullscreen});
        made->ReleaseContext();
        return made;
    });
    Screen::SetSize(options.size);
    Engine engine(options.engine);
    const bool isLoaded = SceneLoader::LoadNow(options.scene);
    window = opening.get();
    if (!isLoaded) return false;
    // Any piece of content loads, but only one with a camera or a screen shows anything.
    if (Scene::FindComponents<Camera>(Search::IncludeInactive).empty() &&
        Scene::FindComponents<Canvas>(Search::IncludeInactive).empty()) {
        Log::Error("\"{0}\" is not a scene: it has neither a camera nor a screen to show", options.scene);
        return false;
    }
    window->TakeContext();
    Graphics::Start(Graphics::Output::Window);
    Screen::SetSize(window->size());

    FramePacer pacer(FramePacer::Clock::now());
    auto lastStart = FramePacer::Clock::now();
    bool isFirstFrame = true;
    while (!window->isClosed() && !Application::wantsToQuit()) {
        // Bad content: its error has been logged, and without the scene there is nothing to play or to wait for.
        if (SceneLoader::hasFailed()) return false;
        // Nothing is on the screen yet for the first frame to follow a display period after.
        const bool isFirst = std::exchange(isFirstFrame, false);
        if (Application::isLoading()) {
            // The load runs as fast as it can, on the real clock, and only its drawn frames are shown.
            const auto start = FramePacer::Clock::now();
            PlayFrame(*window, engine, std::chrono::duration<double>(start - std::exchange(lastStart, start)).count());
            pacer = FramePacer(FramePacer::Clock::now());
            continue;
        }
        const FramePacer::Frame frame = pacer.Next(FramePacer::Clock::now());
        if (!isFirst) std::this_thread::sleep_until(frame.start);
        lastStart = FramePacer::Clock::now();
        if (!PlayFrame(*window, engine, frame.seconds)) pacer = FramePacer(FramePacer::Clock::now());
    }
    return true;
}
