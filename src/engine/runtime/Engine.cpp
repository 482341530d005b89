#include "engine/runtime/Engine.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "engine/animation/Animator.h"
#include "engine/animation/CameraRig.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/animation/ParticleEmitter.h"
#include "engine/animation/Trail.h"
#include "engine/animation/Tween.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/Application.h"
#include "engine/core/Preferences.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FrameRateGraph.h"
#include "engine/ui/Pointers.h"

Engine::FolderLock::FolderLock(const std::filesystem::path& folder) {
    if (folder.empty()) return;
    std::error_code ignored;  // A folder that cannot be made shows as a lock that cannot be opened.
    std::filesystem::create_directories(folder, ignored);
    const std::filesystem::path file = folder / "InUse.lock";
    descriptor = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    // A lock file that may only be read is locked all the same.
    if (descriptor < 0 && errno == EACCES) descriptor = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        const std::string cause = std::strerror(errno);
        // A folder that may only be read is still safe to play from: nothing can be written over there either.
        if (access(folder.c_str(), W_OK) != 0) {
            Log::Warning("cannot lock the data folder {0}: {1}", folder.string(), cause);
            return;
        }
        throw std::runtime_error(
            Format("cannot lock the data folder {0} ({1}: {2}), so another game may be using it; give that file "
                   "back its rights, or give this game a data folder of its own",
                   folder.string(), file.string(), cause));
    }
    if (flock(descriptor, LOCK_EX | LOCK_NB) == 0) return;
    close(std::exchange(descriptor, -1));
    throw std::runtime_error(
        Format("the data folder {0} is in use by another game; close that one first, or give this "
               "one a data folder of its own",
               folder.string()));
}

Engine::FolderLock::~FolderLock() {
    if (descriptor >= 0) close(descriptor);
}

Engine::Engine(const EngineOptions& options)
    : folderLock(options.dataFolder),
      clock(options.clock ? options.clock : [] { return std::chrono::steady_clock::now(); }) {
    Time::state = {};
    Random::Seed(options.seed);
    Application::SetDataFolder(options.dataFolder);
    Preferences::Open(options.dataFolder / "preferences.json");
    Content::Open(ZORVI_CONTENT_FOLDER, ZORVI_BAKED_FOLDER);
    Audio::Open(Content::bakedFolder(), options.audio);
    Input::SetUITest([](Vec2 pixel) { return Canvases::HitTest(pixel) != nullptr; });
}

Engine::~Engine() {
    Scene::DestroyEverything();
    Audio::Close();
    Preferences::Close();
    ShutdownStep::RunAll();
}

bool Engine::Frame(double seconds) {
    // The frame drawn last has been shown by now, and the load gets a display period of its own after it.
    if (std::exchange(wasDrawn, false)) lastShown = clock();
    Time::BeginFrame(seconds);
    SceneLoader::Advance();
    Scene::RunStartHooks();

    while (Time::NextFixedStep()) FixedStep();
    Physics::Interpolate();

    // Input, and answers from outside.
    Input::Update();
    Pointers::Update();

    Scene::RunUpdates();

    Sequences::Advance(Wait::Phase::Frame);

    Tweens::Update(TweenPhase::Frame);
    Animator::UpdateAll();
    ClipPlayer::UpdateAll();

    Scene::RunLateUpdates();
    Tweens::Update(TweenPhase::Late);

    CameraRig::UpdateAll();
    ParticleEmitter::UpdateAll();
    Trail::UpdateAll();

    // Layout, sound and drawing.
    Audio::Update(Time::unscaledDeltaTime());
    Canvases::Update();
    const bool wouldDraw = Graphics::isDrawing();
    const bool draws = wouldDraw && (!Application::isLoading() || IsDisplayDue());
    if (draws) {
        wasDrawn = true;
        Canvases::Draw(Graphics::overlay());
        FrameRateGraph::Draw(Graphics::overlay());
    }
    // Behind the loading cover, a frame that the display would not show before the next one only loads.
    if (wouldDraw && !draws) Graphics::SetDrawing(false);
    Graphics::DrawFrame();
    if (wouldDraw && !draws) Graphics::SetDrawing(true);

    Sequences::Advance(Wait::Phase::EndOfFrame);
    Scene::FinishDestroying();
    return draws;
}

bool Engine::IsDisplayDue() const {
    constexpr std::chrono::duration<double> kDisplayPeriod(kFrameSeconds);
    return clock() - lastShown >= kDisplayPeriod;
}

void Engine::FixedStep() {
    Physics::BeginStep();
    Scene::RunFixedUpdates();
    Tweens::Update(TweenPhase::Fixed);
    Physics::Step();
    Sequences::Advance(Wait::Phase::AfterFixedStep);
}

void Engine::SetPaused(bool paused) {
    Scene::RunPauseHooks(paused);
    Audio::Suspend(paused);
}
