#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <set>

#include <gmock/gmock.h>

#include "characters/hero/PlayerZabu.h"
#include "data/GameDataId.h"
#include "data/save/SaveDataSystem.h"
#include "dev/play/Bot.h"
#include "dev/play/Play.h"
#include "engine/base/Random.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "game/Game.h"
#include "game/GameInfo.h"
#include "game/SceneManager.h"
#include "level/generation/LevelSegment.h"
#include "level/generation/LevelSegmentController.h"
#include "support/LongForm.h"
#include "support/TestEngine.h"
#include "ui/framework/MenuManager.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIPanel.h"

namespace {

constexpr SceneId kTour[] = {SceneId::Level_Jungle,   SceneId::Level_Beach, SceneId::Level_Underwater,
                             SceneId::Level_Treetops, SceneId::Level_Snow,  SceneId::Level_Underground,
                             SceneId::Level_Australia};
/// How far he runs in a world before the trip to the next: every other visit is long and sheltered from harm, so that
/// a pet comes his way (they come from 600 m into a run).
constexpr double kMetresInAWorld = 350, kMetresInAWorldSheltered = 900;
constexpr double kMetresToSettle = 100;  ///< Into a visit, before its objects are counted.

/// What the process holds in memory now.
double ResidentMb() {
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024 * 1024);
}

/// Stirs a run up at random moments: the pause screen and back, restarts and trips to the next world; and keeps
/// count of what went on, and of anything that went wrong.
class Mischief {
public:
    explicit Mischief(uint64_t seed) : random(seed) {}

    void Frame() {
        if (!Game::isInitialized || !Game::save || !Game::info || !Game::scene) return;
        if (!isEquipped) Equip();
        const PlayerZabu* hero = Game::player.get();
        if (hero && !IsFinite(hero->object().position())) ++notANumber;
        CountWhatHappens(hero);
        if (Game::scene->isLoading() || Game::isRestarting) return;

        if (Game::isPaused()) {
            if (--framesToResume > 0) return;
            framesToResume = 10 * 60;  // Once; again only if the game is still paused by then.
            UIPanel* pause = UI::menu ? UI::menu->activePanel() : nullptr;
            if (isLeaving && pause) {
                Note(Format("home from {0}", pause->typeName()));
                pause->OnInputAction(InputAction::InGame_Restart);  // Home, from the pause screen.
                ++restarts;
            } else {
                Note("back to the run");
                Input::Tap(Key::Back);
            }
            return;
        }
        const bool isRunning = Game::info->isRunActive && hero && !hero->isDead() && !hero->isTransitioning();
        if (!isRunning) return;

        const double metres = double(Game::info->distanceTraveledTotal());
        if (isCountDue && metres - metresAtArrival > kMetresToSettle) {
            objectsInWorld[Game::scene->currentSceneId].push_back(Scene::objectCount());
            keptInWorld[Game::scene->currentSceneId].push_back(Scene::keptObjectCount());
            isCountDue = false;
        }
        if (isSheltered && !hero->isInvulnerable()) Game::player->SetInvulnerable(true, -1, false);
        if (metres - metresAtArrival > (isSheltered ? kMetresInAWorldSheltered : kMetresInAWorld)) return GoOn();
        if (--framesToMischief > 0) return;
        framesToMischief = random.Range(8 * 60, 25 * 60);
        const float roll = random.Value();
        if (roll < 0.5f) {
            Note("pause");
            Input::Tap(Key::Back);  // The pause screen, for a moment, and back to the run or home.
            framesToResume = random.Range(30, 200);
            isLeaving = roll < 0.15f;
            ++pauses;
        } else if (roll < 0.7f) {
            GoOn();
        } else if (!hero->isRidingPet()) {
            BringAPet();
        }
    }

    /// The last things done, with where the game stood, for a run that goes wrong.
    std::deque<std::string> diary;

    std::set<SceneId> worldsVisited;
    int pauses = 0, restarts = 0, revives = 0, petRides = 0, notANumber = 0;
    std::map<SceneId, std::vector<int>> objectsInWorld;  ///< A little way into each visit.
    /// Of those, the ones that outlive the world's scene: the same at every visit of a world, unless something made
    /// on a visit is never destroyed.
    std::map<SceneId, std::vector<int>> keptInWorld;
    std::vector<double> residentAtJungle;

private:
    static bool IsFinite(const Vec3& at) { return std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z); }

    /// Every pet to ride, every world open, and hearts for revives.
    void Equip() {
        isEquipped = true;
        for (const char* pet : {"Upgrade_Toucan_1", "Upgrade_Snake_1", "Upgrade_Turtle_1", "Upgrade_Boar_1",
                                "Upgrade_Penguin_1", "Upgrade_Kangaroo_1"}) {
            Game::save->AddTransaction({pet, 1});
        }
        Game::save->AddTransaction({GameDataId::kUnlockLevelSnow, 1});
        for (const std::string& piece : GameDataId::SPECIAL_TREASUREMAP_REWARDS) Game::save->AddTransaction({piece, 1});
        Game::save->AddTransaction({GameDataId::kHeart, 500});
        Game::save->userSettings.tutorialCompleted = true;
    }

    /// Lays the world's pet in his way next, as the track does once he has run far enough.
    void BringAPet() {
        Note("a pet");
        LevelSegmentController* level = Game::level.get();
        if (!level) return;
        for (const Ref<LevelSegment>& segment : level->segmentsAll()) {
            if (segment && segment->conditions.Has(LevelSegmentCondition::Flag::PetMount)) {
                level->PlaceSegment(segment.get());
                return;
            }
        }
    }

    void GoOn() {
        if (!Game::canTravel()) return;  // One trip at a time.
        Note("off to the next world");
        metresAtArrival = double(Game::info->distanceTraveledTotal());
        next = (next + 1) % std::size(kTour);
        isSheltered = !isSheltered;
        if (!isSheltered) Game::player->SetInvulnerable(false, -1, false);
        Game::TransitionToScene(kTour[next], LevelIntroType::WarpGate);
    }

    void CountWhatHappens(const PlayerZabu* hero) {
        const SceneId world = Game::scene->currentSceneId;
        if (world != lastWorld && !Game::scene->isLoading()) {
            lastWorld = world;
            worldsVisited.insert(world);
            metresAtArrival = double(Game::info->distanceTraveledTotal());
            isCountDue = true;
            if (world == SceneId::Level_Jungle) residentAtJungle.push_back(ResidentMb());
        }
        const bool isDead = hero && hero->isDead();
        if (wasDead && hero && !isDead && Game::info->isRunActive && Game::info->distanceTraveledTotal() > 0) {
            ++revives;
        }
        wasDead = isDead;
        const bool isRiding = hero && hero->isRidingPet();
        if (isRiding && !wasRiding) ++petRides;
        wasRiding = isRiding;
        if (double(Game::info->distanceTraveledTotal()) < metresAtArrival) metresAtArrival = 0;  // A new run.
    }

    void Note(std::string_view what) {
        diary.push_back(
            Format("{0} at {1} m: {2}", what, Game::info->distanceTraveledTotal(), PlayBot::DescribeScreen()));
        if (diary.size() > 12) diary.pop_front();
    }

    RandomSource random;
    bool isEquipped = false;
    int framesToMischief = 10 * 60;
    int framesToResume = 0;
    bool isLeaving = false;
    bool isSheltered = false;
    bool isCountDue = false;
    size_t next = 0;
    SceneId lastWorld = SceneId::None;
    double metresAtArrival = 0;
    bool wasDead = false, wasRiding = false;
};

}  // namespace

/// A long run by a mortal bot across every world, taken there in turn, with deaths, revives, pet rides, pauses and
/// restarts at random moments: nothing logs an error, stalls, goes to not-a-number or keeps growing.
/// ZORVI_LONG_RUN_KM sets how far (100 for the long form).
TEST(Stress, ALongRunAcrossEveryWorldStaysSound) {
    const double kilometres = LongForm("ZORVI_LONG_RUN_KM", 6.0, 0.1);
    Mischief mischief(2026);
    PlayOptions options{.metres = float(kilometres * 1000), .seed = 7};
    options.maxSeconds = float(kilometres * 1000 / 4);  // Game time: deaths and their screens take a while.
    options.onFrame = [&] { mischief.Frame(); };
    const Log::Capture log;
    const PlayReport report = Play(options);

    EXPECT_GE(report.metres, kilometres * 1000) << report.ToJson();
    EXPECT_EQ(report.errors, 0) << (log.errors.empty() ? report.ToJson() : log.errors.front()) << "\nafter\n"
                                << testing::PrintToString(mischief.diary);
    EXPECT_EQ(mischief.notANumber, 0);
    EXPECT_EQ(mischief.worldsVisited.size(), std::size(kTour));
    EXPECT_GT(report.deaths, 0);
    EXPECT_GT(mischief.revives, 0);
    EXPECT_GT(mischief.pauses, 0);
    EXPECT_GT(mischief.restarts, 0);
    EXPECT_GT(mischief.petRides, 0);
    // The objects of a world come back to what they were at the first visits, give or take a segment's worth.
    for (const auto& [world, counts] : mischief.objectsInWorld) {
        if (counts.size() < 3) continue;
        const int settled = std::max(counts[0], counts[1]);
        EXPECT_LE(counts.back(), settled + 1500)
            << EnumName(world) << " grows from visit to visit: " << testing::PrintToString(counts);
    }
    for (const auto& [world, counts] : mischief.keptInWorld) {
        EXPECT_THAT(counts, testing::Each(testing::Le(counts.front())))
            << EnumName(world) << " keeps more objects at each visit";
    }
#if !defined(__SANITIZE_ADDRESS__)  // Which holds on to what is freed, for a while, to catch its later use.
    if (mischief.residentAtJungle.size() >= 3) {
        EXPECT_LE(mischief.residentAtJungle.back(), mischief.residentAtJungle[1] + 32) << "memory grows";
    }
#endif
    std::cout << report.ToJson() << "\n"
              << "worlds " << mischief.worldsVisited.size() << ", pauses " << mischief.pauses << ", restarts "
              << mischief.restarts << ", revives " << mischief.revives << ", pet rides " << mischief.petRides << "\n";
    for (const auto& [world, counts] : mischief.objectsInWorld) {
        std::cout << EnumName(world) << ": objects " << testing::PrintToString(counts) << ", of them kept "
                  << testing::PrintToString(mischief.keptInWorld[world]) << "\n";
    }
}
