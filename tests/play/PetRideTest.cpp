#include <gmock/gmock.h>

#include "characters/hero/PlayerZabu.h"
#include "data/save/SaveDataSystem.h"
#include "dev/play/Play.h"
#include "engine/core/Application.h"
#include "game/Game.h"
#include "game/SceneManager.h"
#include "support/TestEngine.h"

namespace {

struct RideCase {
    const char* world;
    SceneId scene;
    const char* pet;
    /// What this pet's ride must show besides its finish.
    int rings = 0, railChanges = 0, starPowers = 0, paths = 0;
};

void PrintTo(const RideCase& ride, std::ostream* out) {
    *out << ride.pet << " in " << ride.world;
}

class PetRides : public testing::TestWithParam<RideCase> {};

// With every upgrade of the world's pet owned, the bot gets on it, rides it as a player would for the whole length of
// a ride and is let off at the finish: the toucan threads its rings, the snake changes boughs and catches a gold
// balloon, the turtle is taken along the paths it chooses. A ride that the bot loses is a pet it cannot ride.
TEST_P(PetRides, TheBotRidesThePetToItsFinish) {
    const RideCase& ride = GetParam();
    const Log::Capture log;
    PlayOptions options{.world = ride.world, .metres = 3000, .seed = 2026, .isInvulnerable = true};
    bool isEquipped = false, hasTravelled = false, wasRiding = false;
    options.onFrame = [&] {
        if (!isEquipped && Game::save) {
            isEquipped = true;
            for (int level = 1; level <= 4; ++level) {
                Game::save->AddTransaction({Format("Upgrade_{0}_{1}", ride.pet, level), 1});
            }
            Game::save->userSettings.tutorialCompleted = true;  // The first run's lessons lay no pets.
        }
        // The Jungle that the game booted into lays its pet only once it is entered again, by a warp gate; the bot
        // is taken to the other worlds that way.
        if (isEquipped && !hasTravelled && ride.scene == SceneId::Level_Jungle && Game::canTravel() && Game::scene &&
            !Game::scene->isLoading()) {
            hasTravelled = true;
            Game::TransitionToScene(ride.scene, LevelIntroType::WarpGate);
        }
        // Until the first ride on this pet is over.
        const PlayableCharacter* mount = Game::player ? Game::player->attachedToPlayer.get() : nullptr;
        const bool isRiding = mount && mount->typeName() == Format("Player{0}", ride.pet);
        if (wasRiding && !isRiding) Application::Quit();
        wasRiding = isRiding;
    };
    const PlayReport report = Play(options);
    const RideDiary& rides = report.rides;

    EXPECT_GE(rides.mounted, 1) << report.ToJson();
    EXPECT_GE(rides.finished, 1) << report.ToJson();
    EXPECT_EQ(rides.lost, 0) << report.ToJson();
    EXPECT_GE(rides.longestSeconds, 30) << report.ToJson();
    EXPECT_GE(rides.rings, ride.rings) << report.ToJson();
    EXPECT_GE(rides.railChanges, ride.railChanges) << report.ToJson();
    EXPECT_GE(rides.starPowers, ride.starPowers) << report.ToJson();
    EXPECT_GE(rides.paths, ride.paths) << report.ToJson();
    EXPECT_EQ(report.errors, 0) << (log.errors.empty() ? report.ToJson() : log.errors.front());
}

INSTANTIATE_TEST_SUITE_P(
    Play, PetRides,
    testing::Values(
        RideCase{.world = "jungle", .scene = SceneId::Level_Jungle, .pet = "Toucan", .rings = 6},
        RideCase{.world = "beach", .scene = SceneId::Level_Beach, .pet = "Snake", .railChanges = 4, .starPowers = 1},
        RideCase{.world = "underwater", .scene = SceneId::Level_Underwater, .pet = "Turtle", .paths = 2}),
    [](const testing::TestParamInfo<RideCase>& info) { return std::string(info.param.pet); });

}  // namespace
