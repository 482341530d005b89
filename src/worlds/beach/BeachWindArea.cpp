/*
 * Blows on the runners inside a box by changing their forward velocity on each update, and undoes
 * it when they leave. Both steps ask NormalSpeed first, and an empty answer leaves the character
 * alone.
 */
#include "worlds/beach/BeachWindArea.h"

#include "characters/ghosts/PlayerZabuGhost.h"
#include "game/GameInfo.h"
#include "level/entities/EntityRules.h"

REGISTER(Beach_WindArea);

using namespace EntityRules;

void Beach_WindArea::OnCreate() {
    LevelEntity::OnCreate();
    if (!boxCollider) boxCollider = GetComponent<BoxCollider>();
}

std::optional<float> Beach_WindArea::NormalSpeed(const PlayableCharacter& character) {
    if (IsHero(character)) {
        const PlayerZabu& hero = *Game::player;
        const float run = RunSpeed();
        return hero.config().GetPhysicsConfig(hero.CurrentState()).moveSpeed * run;
    }
    if (const auto* ghost = dynamic_cast<const PlayerZabuGhost*>(&character); ghost && IsGhostRunner(character)) {
        return ghost->config().GetPhysicsConfig(ghost->CurrentState()).moveSpeed * ghost->globalSpeedModifier();
    }
    return std::nullopt;
}

void Beach_WindArea::OnPlayerUpdate(PlayableCharacter& player) {
    LevelEntity::OnPlayerUpdate(player);
    const std::optional<float> normal = NormalSpeed(player);
    if (!normal) return;
    // The band reaches both ways from zero: a normal speed of 0.2 and a share of 1.5 hold him
    // between -0.3 and 0.3, so a strong head wind can drive him backwards. The push starts from
    // his present velocity and so builds up from update to update.
    const float band = *normal * maxNormalSpeedPercent;
    const float pushed = player.controller().velocity().x + windForce * Time::kFixedStep;
    player.controller().SetVelocityForward(Clamp(pushed, -band, band));
}

void Beach_WindArea::OnPlayerExit(PlayableCharacter& player) {
    LevelEntity::OnPlayerExit(player);
    if (const std::optional<float> normal = NormalSpeed(player)) player.controller().SetVelocityForward(*normal);
}
