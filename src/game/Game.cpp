/*
 * Boots, pauses and restarts the game and carries a run from world to world, with the longer jobs
 * written as sequences that wait across frames. OnCreate readies the save data and then the
 * managers, Start sets off the boot sequence, and GameInitializedEvent marks its end. Restart and
 * TransitionToScene share `isRestarting`, `transition` and the scene manager's load: a restart
 * cuts a trip short, while a trip is refused during a restart. Managers are kept in a registry
 * keyed by type, which the header's templates query.
 */
#include "game/Game.h"

#include <typeindex>
#include <unordered_map>

#include "data/save/SaveDataSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Preferences.h"
#include "foundation/events/GameEvents.h"
#include "game/GameConfig.h"
#include "game/GameInfo.h"
#include "game/GameInputManager.h"
#include "game/SceneManager.h"
#include "game/camera/VirtualCameraManager.h"
#include "game/dev/DebugConfig.h"
#include "game/quality/WarmupMaterials.h"
#include "level/generation/LevelSegmentController.h"
#include "services/Analytics.h"
#include "services/GameServicesFeatures.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIOverlays.h"
#include "ui/hud/UIHud.h"
#include "ui/menus/UIInfoPanel.h"

REGISTER(Game);
REGISTER(DebugConfig);

namespace {

constexpr SceneId kDefaultScene = SceneId::Level_Jungle;

// The key is the pointer type `T*` that the header's templates pass, so a manager is found under
// exactly the type it was registered with, not under a base class.
std::unordered_map<std::type_index, Ref<Manager>> registeredManagers;

// Static members outlive the Game object, so each of these goes back to the value that its
// declaration gives it.
AT_SHUTDOWN {
    registeredManagers.clear();
    Game::input = nullptr;
    Game::activeGameMode = GameMode::Adventure;
    Game::state = GameStateId::Playing;
    Game::isRestarting = Game::isInitialized = false;
}

}  // namespace

void Game::Register(const std::type_info& pointerType, Manager& manager) {
    // emplace leaves an existing entry as it is, so the first manager of a type stays in use and
    // the second is only logged.
    if (!registeredManagers.emplace(pointerType, &manager).second) {
        Log::Error("manager already registered ({0})", TypeName(pointerType));
    }
}

Manager* Game::GetManager(const std::type_info& pointerType) {
    if (Manager* found = FindManager(pointerType)) return found;
    Log::Error("manager not found ({0})", TypeName(pointerType));
    return nullptr;
}

Manager* Game::FindManager(const std::type_info& pointerType) {
    const auto found = registeredManagers.find(pointerType);
    return found != registeredManagers.end() ? found->second : nullptr;
}

void Game::OnCreate() {
    // The shared pointers come before the managers, because their Initialize may already use them.
    instance = this;
    save = _save;
    config = _config.get();
    debug = debugConfig.get();
    object().KeepAcrossScenes();
    constexpr int kBootSteps = 14;
    if (splash) splash->Initialize(kBootSteps);

    save->Initialize();
    // GameInfo::Initialize reads `Game::scene`, so the scene manager has to be initialized before
    // it in this loop.
    for (Manager* manager : GetComponentsInChildren<Manager>(Search::IncludeInactive)) manager->Initialize();
    Analytics::Initialize();
    NextSplashStep();
    NextSplashStep();
}

void Game::NextSplashStep() {
    if (instance && instance->splash) instance->splash->NextStep();
}

void Game::Start() {
    StartSequence(BootSequence());
}

Sequence Game::BootSequence() {
    // The loading bar hides everything but the surfaces that are drawn behind it on purpose: those that a first start
    // warms up, the Jungle's first frame and the shop's camera.
    const bool isCovered = splash && UI::menu;
    Application::SetLoading(isCovered);
    // The HUD and the overlays are used further on, so nothing is loaded until the UI exists.
    co_await WaitUntil([] { return UI::isInitialized; });

    NextSplashStep();
    co_await WarmUpMaterials();

    // With true, no ActivateScene call follows. Restarts and trips pass false and activate the
    // world themselves once it is loaded.
    scene->LoadScene(kDefaultScene, true);
    co_await WaitUntil([] { return scene->IsSceneActivated(kDefaultScene); });
    Application::SetLoading(false);

    NextSplashStep();
    co_await WarmUpShopCamera();
    Application::SetLoading(isCovered);
    co_await WaitFrames(2);
    Application::SetLoading(false);
    if (splash) splash->Hide(false);

    GameServicesFeatures::SignInAtStartUp();
    config->Initialize();
    isInitialized = true;
    NextSplashStep();
    // The HUD is readied in its run's layout, at once, and the first screen opens over it.
    if (UI::hud) UI::hud->Show(UIHud::LayoutStyle::InGame, true);
    // Raised last, so that its handlers find `isInitialized` true, the dash cost looked up and the
    // HUD ready.
    GameInitializedEvent{}.CallEvent();
}

Sequence Game::WarmUpMaterials() {
    // The exchange empties the member, so the Game does not hold on to the template after this. A
    // null result ends the step at once.
    WarmupMaterials* warmup = std::exchange(warmupMaterials, {}).Instantiate();
    if (!warmup) co_return;
    warmup->object().KeepAcrossScenes();
    co_await warmup->Warmup();
    warmup->object().Destroy();
}

Sequence Game::WarmUpShopCamera() {
    constexpr std::string_view kKey = "WarmedUpMaterials_ShopInJungleScene";
    // A stored value other than this one runs the warm-up again, so raising the number repeats it
    // once for players who have already had it.
    constexpr int kVersion = 2;
    if (Preferences::GetInt(kKey) == kVersion) {
        Log::Info("Warmup materials skipped (ShopInJungleScene:{0})", kVersion);
        // The skipped path moves the bar by one step too, so the total is the same either way.
        NextSplashStep();
        co_await NextFrame();
        co_return;
    }

    // Noted before the work begins, so a start that is cut short after this point can still count
    // as warmed up.
    Preferences::SetInt(kKey, kVersion);
    co_await NextFrame();
    const double timeStart = Time::realTime();
    VirtualCameraManager::Activate(VirtualCameraId::Shop);
    // The shop's camera needs a whole frame to be drawn, and that frame is what the log line
    // times.
    co_await NextFrame();
    Log::Info("Warmup materials (ShopInJungleScene) {0:0.000s}", Time::realTime() - timeStart);
    VirtualCameraManager::Activate(VirtualCameraId::None);
    co_await NextFrame();
    NextSplashStep();
    co_await NextFrame();
}

void Game::Update() {
    constexpr double kStallSeconds = 2;
    const double now = Time::realTime();
    // The exchange stores this frame's time and returns the last one: 10.0 and then 12.5 give 2.5
    // seconds, which is over the limit. The first frame is left out because it has no earlier time
    // to compare with.
    const double elapsed = now - std::exchange(lastTimeUpdateReal, now);
    if (Time::frameCount() > 1 && elapsed > kStallSeconds && !wasSuspended) {
        Log::Warning("Last frame time was too high! framecount: {0:0000} (real: {1:0.000} dt: {2:0.000})",
                     Time::frameCount(), now, elapsed);
    }
    // Cleared each frame, so a suspension excuses only the frame that follows it.
    wasSuspended = false;
}

// State, time scale and input change before the event, so handlers see the result. The event goes
// out even if nothing has changed, as when a restart ends in a game that was not paused.
void Game::SetPaused(bool paused) {
    state = paused ? GameStateId::Paused : GameStateId::Playing;
    Time::SetScale(paused ? 0 : 1);
    if (auto* inputManager = GetManager<GameInputManager>()) inputManager->SetEnabled(!paused);
    GamePausedEvent{.isPaused = paused}.CallEvent();
}

void Game::Restart(bool loadDefaultScene) {
    // A request made during a restart is dropped, and the first one's `loadDefaultScene` stands.
    if (!isRestarting) instance->StartSequence(RestartSequence(loadDefaultScene));
}

Sequence Game::RestartSequence(bool loadDefaultScene) {
    isRestarting = true;
    // The trip is stopped before its load is abandoned, or it would go on waiting for a world that
    // no longer arrives.
    transition.Stop();
    scene->AbandonLoad();
    UITransitionOverlay* overlay = UI::transitionOverlay;
    if (overlay) {
        overlay->Show();
        co_await WaitWhile([overlay] { return overlay->isTransitioning(); });
    } else {
        co_await NextFrame();  // Still one restart for all the asking in this frame.
    }

    config->ResetToDefault();
    info->ResetToDefault();
    // ResetToDefault leaves this flag alone, so it is cleared by hand.
    info->isRunActive = false;

    if (loadDefaultScene && scene->currentSceneId != kDefaultScene) {
        // The Jungle's intro takes the overlay away once the scene has settled.
        scene->LoadScene(kDefaultScene, false);
        co_await WaitUntil([] { return scene->IsSceneLoaded(kDefaultScene); });
        scene->ActivateScene(kDefaultScene);
        co_await WaitUntil([] { return scene->IsSceneActivated(kDefaultScene); });
    } else {
        // No world is loaded on this branch, so the level is readied in place and the overlay has
        // to be taken down here.
        if (level) level->Initialize();
        if (overlay) overlay->Hide();
    }

    // Time starts again only now, with the new level in place.
    SetPaused(false);
    GameRestartEvent{}.CallEvent();
    if (overlay) co_await WaitWhile([overlay] { return overlay->isTransitioning(); });
    // Held until the overlay is still, so canTravel refuses trips and further restarts are ignored
    // up to then.
    isRestarting = false;
}

bool Game::canTravel() {
    return !transition.isRunning() && !isRestarting && scene && !scene->isLoading();
}

bool Game::TransitionToScene(SceneId teleportToScene, LevelIntroType transitionType, Sequence waitUntil) {
    if (!canTravel()) {
        Log::Info("No trip to {0}: another trip, a restart or a load is under way", teleportToScene);
        return false;
    }
    // The handle is kept so that canTravel can see the trip and a restart can stop it.
    transition = instance->StartSequence(TransitionSequence(teleportToScene, transitionType, std::move(waitUntil)));
    return true;
}

Sequence Game::TransitionSequence(SceneId teleportToScene, LevelIntroType transitionType, Sequence waitUntil) {
    info->levelIntroType = transitionType;
    // Loading starts before `waitUntil` is awaited, so the two run side by side and the wait costs
    // less time.
    scene->LoadScene(teleportToScene, false);
    if (waitUntil) co_await waitUntil;

    UITransitionOverlay* overlay = UI::transitionOverlay;
    if (overlay) overlay->Show();
    // The world is swapped only when it has loaded and the overlay has stopped moving, whichever
    // comes last.
    co_await WaitUntil([teleportToScene] { return scene->IsSceneLoaded(teleportToScene); });
    if (overlay) co_await WaitWhile([overlay] { return overlay->isTransitioning(); });
    scene->ActivateScene(teleportToScene);
}
