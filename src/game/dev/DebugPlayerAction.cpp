/*
 * Makes a character that enters jump, dash, die or part from the player attached to it, as
 * `action` says. The hero is handled first and returns in each case, so the lines after his block
 * serve the other characters.
 */
#include "game/dev/DebugPlayerAction.h"

#include "characters/hero/PlayerZabu.h"
#include "game/Game.h"
#include "level/generation/LevelSegmentController.h"

REGISTER(DebugPlayerAction);

void DebugPlayerAction::OnPlayerEnter(PlayableCharacter& player) {
    LevelEntity::OnPlayerEnter(player);
    // This check is what makes the cast below valid.
    if (player.typeName() == TypeName<PlayerZabu>()) {
        auto* hero = static_cast<PlayerZabu*>(&player);
        switch (action) {
            case Action::Jump:
                // In the air the jump is skipped.
                if (hero->controller().collidingWithGround()) hero->Jump(hero->config().jumpHeight);
                return;
            case Action::Dash: return hero->Dash();
            case Action::Kill: return hero->Kill(CollisionFlag::None, nullptr, nullptr);
            default: return;
        }
    }
    if (action == Action::Detach && player.attachedPlayer) {
        const bool isUnderwater = Game::level && Game::level->isUnderwater();
        using enum PlayableCharacter::DetachType;
        // Underwater the detached player goes to its default state instead of a jump.
        player.DetachPlayer(*player.attachedPlayer, isUnderwater ? DefaultState : Jump, true);
    } else if (action == Action::Kill) {
        player.Kill(CollisionFlag::None, nullptr, nullptr);
    }
}
