/*
 * Moves the point the shop camera follows and plays the shopkeeper's reactions. The section calls
 * set a state, restart the camera timer and trigger an animation; Update then reads the state each
 * frame, blends the point towards that section's target and counts the time until the keeper looks
 * bored. The timers run only while the shop screen is visible, whereas the orb keeps flowing
 * without it.
 */
#include "metagame/shop/screens/Shop3D.h"

#include <cmath>

#include "engine/base/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/Game.h"
#include "game/camera/LevelCamera.h"
#include "metagame/shop/screens/UIShop.h"
#include "ui/framework/UI.h"

REGISTER(Shop3D);

namespace {

float RandomIdleTime() {
    return Random::looks.Range(10.0f, 20.0f);
}

}  // namespace

// A 4:3 screen gives (1.333 - 1.778) / (1 - 1.778), about 0.57. Taller than square stays at 1.
float Shop3D::NarrowScreenShare(float aspect) {
    constexpr float kWide = 16.0f / 9;
    return std::clamp((aspect - kWide) / (1 - kWide), 0.0f, 1.0f);
}

void Shop3D::OnCreate() {
    // Kept before Update first moves the point, since this is the place the main view returns to.
    cameraStartPosition = cameraTarget->position();
    timeIdleTarget = RandomIdleTime();
    Game::shop3D = this;
}

void Shop3D::OnDestroy() {
    // Another shop may have registered itself since, and its entry must stay.
    if (Game::shop3D == this) Game::shop3D = nullptr;
}

void Shop3D::OnReset() {
    state = State::Main;
    ResetIdleTimer();
    timerCamera = 0;
    iddleIndex = -1;
    animatorShopKeeper->Play("Welcome", 0);
}

void Shop3D::DressEnabled() {
    state = State::Dress;
    timerCamera = 0;
    animatorShopKeeper->SetTrigger("LookRight");
}

void Shop3D::PerksEnabed() {
    state = State::Perks;
    timerCamera = 0;
    animatorShopKeeper->SetTrigger("LookLeft");
}

void Shop3D::BackToMain() {
    // Going back twice in quick succession would otherwise leave two sequences running, each
    // resetting the timers.
    backToMain.Stop();
    backToMain = StartSequence(BackToMainSequence());
}

Sequence Shop3D::BackToMainSequence() {
    state = State::Main;
    co_await WaitSeconds(0.2f);
    timerCamera = 0;
    co_await WaitSeconds(0.2f);
    animatorShopKeeper->SetTrigger("Idle");
    ResetIdleTimer();
}

void Shop3D::TouchShopKeeper() {
    if (state != State::Main) return;
    ResetIdleTimer();
    // Never the same reaction twice in a row.
    iddleIndex = iddleIndex < 0 ? Random::looks.Range(0, 2) : 1 - iddleIndex;
    animatorShopKeeper->SetTrigger(iddleIndex == 0 ? "Touch1" : "Touch2");
}

void Shop3D::ResetIdleTimer() {
    timeIdleTarget = RandomIdleTime();
    timerIdle = 0;
}

void Shop3D::Update() {
    if (meshRendererOrb) {
        const float t = Time::time();
        MaterialValues& orb = meshRendererOrb->CopyMaterial(0).values;
        // The remainder keeps the offset below one full turn of the texture however long the game
        // runs: at 3 seconds, 1.5 becomes 0.5.
        orb.mainTexST = {0.5f, 0.3f, std::fmod(t * 0.5f, 1.0f), 0};
        orb.emissionMapST = {0.2f, 0.2f, std::fmod(t * -0.125f, 1.0f), 0};
    }
    const UIShop3D* screen = UI::TryGetPanel<UIShop3D>();
    if (!screen || !screen->isVisible) return;
    const float dt = Time::deltaTime();
    timerCamera += dt;

    const Camera* camera = Game::levelCamera ? Game::levelCamera->camera() : nullptr;
    const float narrow = camera ? NarrowScreenShare(camera->aspect()) : 0;
    // On a 4:3 screen this comes to about 2.3 up and 3.4 back.
    const Vec3 offset = narrow * (4.0f * Vec3(0, 1, 0) - 6.0f * object().forward());
    Vec3 goal = cameraStartPosition;
    // A section without a target of its own keeps the main view's position as its goal.
    if (state == State::Dress && cameraDressTarget) goal = cameraDressTarget->position();
    if (state == State::Perks && cameraPerksTarget) goal = cameraPerksTarget->position();
    goal += offset;
    // The blend starts from the current position with a weight that grows from 0 to 1, so the
    // point arrives within a second of the timer's restart. Afterwards the weight stays at 1 and
    // the point follows the goal directly, as when the screen's shape changes.
    cameraTarget->SetPosition(Lerp(cameraTarget->position(), goal, std::clamp(timerCamera, 0.0f, 1.0f)));

    // Boredom is counted in the main view alone; in a section the idle timer stands still.
    if (state != State::Main) return;
    timerIdle += dt;
    if (timerIdle <= timeIdleTarget) return;
    ResetIdleTimer();
    animatorShopKeeper->SetTrigger("Bored");
}
