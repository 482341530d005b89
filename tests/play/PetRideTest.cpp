#include <filesystem>
#include <functional>
#include <optional>
#include <set>

#include <gmock/gmock.h>

#include "characters/entities/WorldCollider.h"
#include "characters/hero/PlayerZabu.h"
#include "characters/pets/PlayerBoar.h"
#include "characters/pets/PlayerPenguin.h"
#include "characters/pets/PlayerSnake.h"
#include "characters/pets/PlayerToucan.h"
#include "characters/pets/PlayerTurtle.h"
#include "data/save/SaveDataSystem.h"
#include "dev/play/Play.h"
#include "engine/content/Content.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"
#include "foundation/events/RunEvents.h"
#include "game/Game.h"
#include "game/GameInfo.h"
#include "game/SceneManager.h"
#include "level/entities/BoarHazard.h"
#include "level/generation/LevelSegment.h"
#include "level/generation/LevelSegmentController.h"
#include "support/TestEngine.h"

namespace {

constexpr int64_t kMetresBeforeThePet = 40;

/// Plays the real game under the bot, with a save that owns the pet, and watches each ride on it: what the pet did,
/// and how the ride ended.
template <class Pet>
class RideWatch : public Referent {
public:
    using State = typename Pet::State;

    /// Owns the pet's upgrades up to the level given, as one who bought them in turn.
    RideWatch(std::string_view pet, int level, std::function<void(Pet&)> eachFrame = {})
        : pet(pet), level(level), eachFrame(std::move(eachFrame)) {}

    PlayReport Play(std::string world, std::filesystem::path dataFolder = {}) {
        // A run that began in the Jungle before the first run's lessons were switched off keeps them, and they lay
        // their own segments: the Jungle is entered again, by a warp gate, like every other world.
        mustEnterAgain = world == "jungle";
        PlayOptions options{
            .world = std::move(world), .metres = 700, .isInvulnerable = true, .dataFolder = std::move(dataFolder)};
        options.onFrame = [this] { Frame(); };
        return ::Play(options);
    }

    /// At least one ride; each that began ended at its finish, which comes 30 s into a ride; and nothing was logged.
    void ExpectEveryRideFinished(const PlayReport& report, const Log::Capture& log) const {
        EXPECT_GE(rides, 1) << report.ToJson();
        EXPECT_EQ(finishes, rides) << report.ToJson();
        EXPECT_GE(report.rides.longestSeconds, 30) << report.ToJson();
        EXPECT_EQ(report.errors, 0) << (log.errors.empty() ? report.ToJson() : log.errors.front());
    }

    /// Drops a hazard just ahead of the pet, where it cannot be jumped, so many seconds into the first ride.
    void HazardAt(float seconds, std::string address) {
        hazardSeconds = seconds;
        hazard = std::move(address);
    }

    int rides = 0, finishes = 0;
    int freeHitsTaken = 0;
    std::set<State> states;

private:
    void Frame() {
        if (!Game::isInitialized || !Game::save || !Game::info) return;
        if (!isEquipped) Equip();
        if (mustEnterAgain && Game::canTravel() && Game::scene && !Game::scene->isLoading()) {
            mustEnterAgain = false;
            Game::TransitionToScene(SceneId::Level_Jungle, LevelIntroType::WarpGate);
        }
        const PlayerZabu* hero = Game::player.get();
        if (!isPetBrought && !mustEnterAgain && hero && Game::level && Game::info->isRunActive &&
            Game::info->distanceTraveledCurrentLevel() > kMetresBeforeThePet) {
            BringThePet();
        }
        Pet* mount = hero && hero->isRidingPet() ? dynamic_cast<Pet*>(hero->attachedToPlayer.get()) : nullptr;
        if (riding && mount != riding.get()) riding = nullptr;
        if (mount && !riding) {
            riding = mount;
            ++rides;
            framesRidden = 0;
        }
        if (!riding) return;
        if (++framesRidden == RoundToInt(hazardSeconds * 60) && !hazard.empty()) DropHazard(*riding);
        states.insert(riding->CurrentState());
        freeHitsTaken = std::max(freeHitsTaken, std::min(riding->freeHit.hitCount(), riding->freeHit.freeHitTotal()));
        if (eachFrame) eachFrame(*riding);
    }

    void Equip() {
        isEquipped = true;
        for (int i = 1; i <= level; ++i) Game::save->AddTransaction({Format("Upgrade_{0}_{1}", pet, i), 1});
        Game::save->userSettings.tutorialCompleted = true;
        registration = ObjectiveProgressEvent::Register<&RideWatch::OnProgress>(this);
    }

    /// Lays the world's pet in his way next, as the track does once he has run far enough; not before he is in the
    /// world whose pet it is.
    void BringThePet() {
        for (const Ref<LevelSegment>& segment : Game::level->segmentsAll()) {
            if (segment && segment->conditions.Has(LevelSegmentCondition::Flag::PetMount) &&
                segment->object().GetComponentInChildren<Pet>(Search::IncludeInactive)) {
                isPetBrought = true;
                Game::level->PlaceSegment(segment.get());
                return;
            }
        }
    }

    void DropHazard(const Pet& pet) {
        const Vec3 at = pet.position() + Vec3(pet.controller().velocity().x + 1.5f, 0, 0);
        const auto ground = Physics::Raycast(at + Vec3(0, 3, 0), kDown, 10, kGroundLayers);
        Content::Build(
            Node::Parse(Format("{use: {0}, at: [{1}, {2}]}", hazard, at.x, ground ? ground->point.y : at.y), "hazard"));
    }

    void OnProgress(const ObjectiveProgressEvent& event) {
        if (event.objectiveEvent == ObjectiveEvent::Ride_Finish) ++finishes;
    }

    std::string pet;
    int level;
    std::function<void(Pet&)> eachFrame;
    bool isEquipped = false, isPetBrought = false, mustEnterAgain = false;
    Ref<Pet> riding;
    int framesRidden = 0;
    float hazardSeconds = 0;
    std::string hazard;
    Tavrin::EventRegistration registration;
};

// A player charges the boar into the blocks, which it breaks, and the blasting blocks that it sets off set off the
// others; he leaps the gaps and spikes, or dashes through the spikes, and rides on to the finish. Fully upgraded, it
// takes spikes that spring up under it for free.
TEST(PetRides, TheBotChargesTheBoarThroughItsBlocksAndRidesToTheFinish) {
    const Log::Capture log;
    int blocksSetOff = 0;
    std::set<const ObstaclePhysics_BoarHazard*> waiting;
    RideWatch<PlayerBoar> watch("Boar", 4, [&](PlayerBoar&) {
        // A block that another's blast has reached waits a moment before it goes off.
        for (const ObstaclePhysics_BoarHazard* block : Scene::FindComponents<ObstaclePhysics_BoarHazard>()) {
            const bool isWaiting = block->state() == ObstaclePhysics_BoarHazard::State::Exploding;
            if (isWaiting && waiting.insert(block).second) ++blocksSetOff;
            if (!isWaiting) waiting.erase(block);
        }
    });
    watch.HazardAt(5, "worlds/underground/entities/spikes");
    const PlayReport report = watch.Play("underground");
    watch.ExpectEveryRideFinished(report, log);
    EXPECT_GT(blocksSetOff, 0) << "a chain of blasting blocks";
    EXPECT_EQ(watch.freeHitsTaken, 1);
    EXPECT_THAT(watch.states, testing::IsSupersetOf({BoarState::Run, BoarState::Jump, BoarState::Dash}));
}

// The upgraded penguin slides down the Snow's slopes, flies off its ramps and takes a hit for free, to the finish.
TEST(PetRides, TheBotSlidesThePenguinOffItsRampsToTheFinish) {
    const Log::Capture log;
    int launches = 0;
    float sinceLaunch = kInfinity;
    RideWatch<PlayerPenguin> watch("Penguin", 4, [&](PlayerPenguin& penguin) {
        if (penguin.timeReleaseRamp < sinceLaunch) ++launches;
        sinceLaunch = penguin.timeReleaseRamp;
    });
    watch.HazardAt(5, "worlds/snow/entities/snowman");
    const PlayReport report = watch.Play("snow");
    watch.ExpectEveryRideFinished(report, log);
    EXPECT_GT(launches, 0);
    EXPECT_EQ(watch.freeHitsTaken, 1);
}

// The toucan, fully upgraded, flies on the wing beats of the bot through the rings, which pay 2, 4 and 6 bananas in
// turn, and dashes when it can, to the finish. Nothing of the world touches it.
TEST(PetRides, TheBotFliesTheToucanThroughItsRingsToTheFinish) {
    const Log::Capture log;
    RideWatch<PlayerToucan> watch("Toucan", 4);
    const PlayReport report = watch.Play("jungle");
    watch.ExpectEveryRideFinished(report, log);
    EXPECT_GE(report.rides.rings, 6) << report.ToJson();
    EXPECT_THAT(report.rides.ringPays, testing::IsSupersetOf({2, 4, 6})) << report.ToJson();
    EXPECT_THAT(watch.states, testing::IsSupersetOf({ToucanState::Fly, ToucanState::Dash}));
}

// The snake slides from bough to bough, jumping the gaps and gliding where a jump falls short, to the finish.
TEST(PetRides, TheBotRidesTheSnakeFromBoughToBoughToTheFinish) {
    const Log::Capture log;
    RideWatch<PlayerSnake> watch("Snake", 4);
    const PlayReport report = watch.Play("beach");
    watch.ExpectEveryRideFinished(report, log);
    EXPECT_GE(report.rides.railChanges, 4) << report.ToJson();
    EXPECT_THAT(watch.states, testing::IsSupersetOf({SnakeState::Move, SnakeState::Jump, SnakeState::Fall}));
}

// The bot swims down to the turtle that waits near the floor; it boosts off, is taken along the paths it chooses under
// their own camera, and swims round the reef to the finish.
TEST(PetRides, TheBotSwimsTheTurtleAlongItsChosenPathsToTheFinish) {
    const Log::Capture log;
    RideWatch<PlayerTurtle> watch("Turtle", 4);
    const PlayReport report = watch.Play("underwater");
    watch.ExpectEveryRideFinished(report, log);
    EXPECT_GE(report.rides.paths, 2) << report.ToJson();
    EXPECT_THAT(watch.states, testing::IsSupersetOf({TurtleState::Boost, TurtleState::Swim, TurtleState::FollowPath}));
}

// A shell taken on a ride restyles the turtle, and the look is kept: after a quit and a relaunch on the same saves,
// the next turtle wears it.
TEST(PetRides, TheTurtlesShellLookSurvivesAQuitAndARelaunch) {
    const Log::Capture log;
    const ScratchFolder folder;
    PlayerTurtleVisuals::Effects worn = PlayerTurtleVisuals::Effects::None;
    RideWatch<PlayerTurtle> first("Turtle", 4, [&](PlayerTurtle& turtle) {
        if (worn != PlayerTurtleVisuals::Effects::None) return;
        turtle.visuals->RandomizeVisualEffect();  // As the shell pickup does.
        worn = turtle.visuals->shown();
        Application::Quit();
    });
    first.Play("underwater", folder.path / "data");
    ASSERT_NE(worn, PlayerTurtleVisuals::Effects::None);

    std::optional<PlayerTurtleVisuals::Effects> seen;
    RideWatch<PlayerTurtle> second("Turtle", 4, [&](PlayerTurtle& turtle) {
        seen = turtle.visuals->shown();
        Application::Quit();
    });
    const PlayReport report = second.Play("underwater", folder.path / "data");
    ASSERT_TRUE(seen.has_value()) << report.ToJson();
    EXPECT_EQ(*seen, worn);
    EXPECT_EQ(report.errors, 0) << (log.errors.empty() ? report.ToJson() : log.errors.front());
}

}  // namespace
