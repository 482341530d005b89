#include "engine/runtime/Engine.h"

#include "engine/animation/Animator.h"
#include "engine/animation/CameraRig.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/animation/ParticleEmitter.h"
#include "engine/animation/Trail.h"
#include "engine/animation/Tween.h"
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

Engine::Engine(const EngineOptions& options) {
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

void Engine::Frame(double seconds) {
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
    if (Graphics::isDrawing()) {
        Canvases::Draw(Graphics::overlay());
        FrameRateGraph::Draw(Graphics::overlay());
    }
    Graphics::DrawFrame();

    Sequences::Advance(Wait::Phase::EndOfFrame);
    Scene::FinishDestroying();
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
