/*
 * Pushes characters upward each time the entity is updated with one of them. The hero must glide,
 * swim or open his glider by holding down, and the time of his last jump, kept from state events,
 * decides when that is allowed. Any other character only has to be gliding.
 */
#include "characters/entities/LevelForceUp.h"

#include <algorithm>

#include "characters/hero/PlayerZabu.h"
#include "game/Game.h"
#include "game/GameInput.h"

REGISTER(LevelForceUp);

namespace {

/// Seconds into a jump after which holding down in an updraft opens the glider.
constexpr float kGlideAfterJump = 0.25f;

}  // namespace

void LevelForceUp::OnCreate() {
    LevelEntity::OnCreate();
    Tavrin::EventSystem::Register(this);
}

void LevelForceUp::OnPlayerStateChange(PlayerZabuStateChangeEvent& event) {
    if (event.isStateEnter() && event.state == ZabuState::Jump && event.player == Game::player) {
        timeHeroJumped = Time::fixedTime();
    }
}

bool LevelForceUp::LiftsHero(PlayerZabu& hero) const {
    using State = PlayerZabu::State;
    switch (hero.CurrentState()) {
        case State::Jump: {
            const bool holdsDown = Game::input && Game::input->Down();
            // A press that began the jump must not open the glider at once: at 0.25 s it is still
            // refused, just after that accepted.
            if (!holdsDown || Time::fixedTime() - timeHeroJumped <= kGlideAfterJump) return false;
            hero.ChangeState(State::Glide);
            return true;
        }
        case State::Glide:
        case State::Swim: return true;
        default: return false;
    }
}

void LevelForceUp::OnPlayerUpdate(PlayableCharacter& player) {
    // Ghost runners are not the hero, however like him they are.
    PlayerZabu* hero = &player == Game::player ? Game::player.get() : nullptr;
    if (hero ? !LiftsHero(*hero) : !player.isGliding()) return;
    ICharacterController& controller = player.controller();
    // The limit holds both ways. With force 2 and maxVelocity 10, rising at 9 becomes 10, and
    // falling at 15 becomes falling at 10.
    controller.SetVelocityUp(std::clamp(controller.velocity().y + force, -maxVelocity, maxVelocity));
}
