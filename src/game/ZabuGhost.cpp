/*
 * Poses and shows the ghost for a revive, driving the figure and its props through the same steps
 * so that they stay matched. Props are optional, hence the null checks.
 */
#include "game/ZabuGhost.h"

#include "engine/animation/Animator.h"
#include "game/Game.h"

REGISTER(ZabuGhost);

namespace {

constexpr std::string_view kReviveState = "TransitionRevive";
constexpr float kReviveCrossFade = 0.5f;  ///< Seconds of game time.

}  // namespace

void ZabuGhost::OnCreate() {
    Game::zabuGhost = this;
    SetVisible(false);
}

void ZabuGhost::SetInitialPosition(Vec3 position) {
    object().SetPosition(position);
    // The revive moves the figure within its object, so the offset left by an earlier one is
    // cleared.
    ghost->SetLocalPosition(Vec3(0));
}

void ZabuGhost::SetVisible(bool visible) {
    zabuModel->SetActive(visible);
    if (propsModel) propsModel->SetActive(visible);
    lightFX->SetActive(visible);
}

void ZabuGhost::SetInitialState(Animator& heroAnimator) {
    // The hero's last pose: the end of the state he was in.
    const AnimationState state = heroAnimator.currentState();
    // An animator without the hero's state is skipped and keeps its pose.
    for (Animator* each : {animator.get(), propsAnimator.get()}) {
        if (each && each->HasState(state.name)) each->Play(state.name, 1.0f);
    }
}

void ZabuGhost::PlayReviveAnimation() {
    for (Animator* each : {animator.get(), propsAnimator.get()}) {
        if (each) each->CrossFade(kReviveState, kReviveCrossFade);
    }
}
