#include <gtest/gtest.h>

#include "characters/hero/PlayerZabu.h"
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

/// The Jungle as a run sees it, with its camera, and a toucan for the hero to ride.
class JungleToucan : public LevelFixture {
protected:
    JungleToucan() { SpawnWorld("jungle", SceneId::Level_Jungle, LevelIntroType::WarpGate, input); }

    GameInput input;
};

// The Jungle's camera does not rise with the bird: a player who beats its wings as fast as he likes still sees it, and
// Zabu on its back, rather than a screen with neither of them in it.
TEST_F(JungleToucan, BeatingItsWingsAsFastAsHeLikesKeepsHimAndTheBirdInThePicture) {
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

}  // namespace
