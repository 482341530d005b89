#include <gtest/gtest.h>

#include "characters/hero/PlayerZabu.h"
#include "characters/pets/PlayerSnake.h"
#include "characters/pets/PlayerToucan.h"
#include "engine/base/Format.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/GameInfo.h"
#include "game/GameInput.h"
#include "game/SceneManager.h"
#include "game/camera/LevelCamera.h"
#include "level/LevelFixture.h"

namespace {

/// A world as a run sees it, with its camera, for the hero to ride a pet in and the picture to follow him.
class RideCamera : public LevelFixture {
protected:
    void Enter(std::string_view world, SceneId scene) { SpawnWorld(world, scene, LevelIntroType::WarpGate, input); }

    /// How high on the picture the top of `model` stands: 0 at the bottom, 1 at the top, more when it is above it.
    static float HighestOnScreen(const Camera& camera, const Object& model) {
        float highest = 0;
        for (const Renderer* renderer : model.GetComponentsInChildren<Renderer>()) {
            const Bounds bounds = renderer->bounds();
            highest = std::max(highest, camera.WorldToViewport({bounds.center.x, bounds.max().y, bounds.center.z}).y);
        }
        return highest;
    }

    GameInput input;
};

// The Jungle's camera does not rise with the bird: a player who beats its wings as fast as he likes still sees it, and
// Zabu on its back, rather than a screen with neither of them in it.
TEST_F(RideCamera, BeatingItsWingsAsFastAsHeLikesKeepsHimAndTheBirdInThePicture) {
    Enter("jungle", SceneId::Level_Jungle);
    PlayerZabu& hero = *Game::player;
    hero.SetInvulnerable(true);
    const Vec3 at = hero.position();
    auto& toucan =
        engine.Spawn<PlayerToucan>(Format("{{use: characters/toucan/toucan, at: [{0}, {1}]}}", at.x + 4, at.y));
    for (int frame = 0; frame < 120 && hero.CurrentState() != ZabuState::RideBird; ++frame) engine.Frames(1);
    ASSERT_EQ(hero.CurrentState(), ZabuState::RideBird) << "he runs into it and is carried off";
    const Camera& camera = *Game::levelCamera->camera();
    const auto top = [&camera](const Object& model) { return HighestOnScreen(camera, model); };

    float riderTop = 0, birdTop = 0, birdHeight = 0;
    for (int beat = 0; beat < 40; ++beat) {
        input.Set(GameInput::Flag::Pressed);
        for (int frame = 0; frame < 8; ++frame) {
            engine.Frames(1);
            input.ClearAtEndOfFrame();
            riderTop = std::max(riderTop, top(*hero.object().FindDescendant("Figure")));
            birdTop = std::max(birdTop, top(*toucan._visuals->Find("Figure")));
            birdHeight = std::max(birdHeight, toucan.position().y - at.y);
        }
    }
    ASSERT_FALSE(toucan.isDead()) << "nothing in its way up there";
    EXPECT_GE(birdHeight, 8.4f) << "through the highest of the Jungle's rings, at 10";
    EXPECT_LT(riderTop, 1) << "the top of his head";
    EXPECT_LT(birdTop, 1);
}

// The snake climbs from bough to bough up to the Beach's highest, at 9, and jumps from it: the camera rises and draws
// back with them, so that Zabu on its back stays in the picture and below the counters, which fill its top fifth.
TEST_F(RideCamera, AJumpFromTheHighestBoughKeepsHimAndTheSnakeBelowTheCounters) {
    Enter("beach", SceneId::Level_Beach);
    PlayerZabu& hero = *Game::player;
    hero.SetInvulnerable(true);
    const Vec3 at = hero.position();
    const auto rail = [&](float x, float y, float length) {
        engine.Spawn(Format("{{use: worlds/beach/entities/rail, at: [{0}, {1}], length: {2}, traversable: false}}",
                            at.x + x, at.y + y, length));
    };
    rail(2, 0.5f, 10);
    rail(9, 4.5f, 10);
    rail(16, 9, 60);
    auto& snake =
        engine.Spawn<PlayerSnake>(Format("{{use: characters/snake/snake, at: [{0}, {1}]}}", at.x + 5, at.y + 0.5f));
    for (int frame = 0; frame < 120 && hero.CurrentState() != ZabuState::RideSnake; ++frame) engine.Frames(1);
    ASSERT_EQ(hero.CurrentState(), ZabuState::RideSnake) << "he runs into it and is carried off";
    const Camera& camera = *Game::levelCamera->camera();
    const auto top = [&camera](const Object& model) { return HighestOnScreen(camera, model); };

    // Up a bough at each landing, and once more off the top one.
    float riderTop = 0, snakeTop = 0, snakeHeight = 0;
    int jumpsFromTheTop = 0;
    for (int frame = 0; frame < 600 && jumpsFromTheTop < 2; ++frame) {
        if (snake.CurrentState() == SnakeState::Move && snake.railController->isCollidingWithRail) {
            input.Set(GameInput::Flag::Pressed);
            if (snake.position().y - at.y > 8) ++jumpsFromTheTop;
        }
        engine.Frames(1);
        input.ClearAtEndOfFrame();
        riderTop = std::max(riderTop, top(*hero.object().FindDescendant("Figure")));
        snakeTop = std::max(snakeTop, top(*snake.model));
        snakeHeight = std::max(snakeHeight, snake.position().y - at.y);
    }
    ASSERT_FALSE(snake.isDead());
    EXPECT_GE(snakeHeight, 14) << "a full jump off the top bough";
    EXPECT_LT(riderTop, 0.8f) << "the top of his head";
    EXPECT_LT(snakeTop, 0.8f);
}

}  // namespace
