/*
 * Gives tests a hero on the track together with a booted ghost manager set to play by itself, and
 * a way to put ghosts at a distance from his start.
 */
#pragma once

#include "characters/ghosts/GhostPlayerManager.h"
#include "characters/hero/HeroFixture.h"
#include "ui/menus/UIActivePlayers.h"

namespace ghost_test {

/// The hero and a ghost manager as boot makes it, with ghosts on.
class Ghosts : public hero_test::HeroTest {
protected:
    Ghosts() {
        engine.Spawn("{use: boot, with: {UI: {active: false}}}");
        // Read after the boot object is spawned, since that is what brings the manager.
        manager = Game::ghostPlayerManager;
        manager->inputType = GhostPlayerManager::InputType::AutoPlay;
        UIActivePlayersCount(true);
    }
    // The flag is static and outlives the test, so it is cleared here for the tests that follow.
    ~Ghosts() override { UIActivePlayersCount(false); }

    static void UIActivePlayersCount(bool enough) { UIActivePlayers::isPlayerCountAvailable = enough; }

    PlayerZabuGhost& Spawn(float x, float y = 0.1f) {
        PlayerZabuGhost* ghost = manager->AddGhost({kStart + x, y, 0});
        EXPECT_NE(ghost, nullptr);
        return *ghost;
    }

    GhostPlayerManager* manager = nullptr;
};

}  // namespace ghost_test
