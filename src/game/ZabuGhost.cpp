#include "game/ZabuGhost.h"

#include "engine/animation/Animator.h"
#include "game/Game.h"

REGISTER(ZabuGhost);

namespace {

constexpr std::string_view kReviveState = "TransitionRevive";
constexpr float kReviveCrossFade = 0.3f;

}  // namespace

void ZabuGhost::OnCreate() {
    Game::zabuGhost = this;
    SetVisible(false);
}

void ZabuGhost::SetInitialPosition(Vec3 position) {
    object().SetPosition(position);
    ghost->SetLocalPosition(Vec3(0));
}

void ZabuGhost::SetVisible(bool visible) {
    ghost->SetActive(visible);
    lightFX->SetActive(visible);
}

void ZabuGhost::SetInitialState(Animator& heroAnimator) {
    const AnimationState state = heroAnimator.currentState();
    if (animator->HasState(state.name)) animator->Play(state.name, state.normalizedTime);
}

void ZabuGhost::PlayReviveAnimation() {
    animator->CrossFade(kReviveState, kReviveCrossFade);
}
