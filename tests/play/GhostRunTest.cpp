#include <set>

#include <gmock/gmock.h>

#include "characters/entities/WorldCollider.h"
#include "characters/ghosts/GhostPlayerManager.h"
#include "characters/ghosts/PlayerBoarGhost.h"
#include "characters/ghosts/PlayerZabuGhost.h"
#include "characters/hero/PlayerZabu.h"
#include "characters/pets/PlayerBoar.h"
#include "data/save/SaveDataSystem.h"
#include "dev/play/Play.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"
#include "foundation/events/CharacterEvents.h"
#include "foundation/events/RunEvents.h"
#include "game/Game.h"
#include "game/GameInfo.h"
#include "level/entities/Banana.h"
#include "level/generation/LevelSegment.h"
#include "level/generation/LevelSegmentController.h"
#include "support/TestEngine.h"
#include "ui/framework/MenuManager.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIOverlays.h"
#include "ui/framework/UIPanel.h"
#include "ui/framework/UIWidget.h"
#include "ui/hud/UIDistanceMarkers.h"
#include "ui/hud/UIHud.h"

namespace {

/// Watches the ghost runners of a run played by the bot: what they do, what they pay, and their name label.
class GhostWatch : public Referent {
public:
    void Frame() {
        if (!Game::isInitialized || !Game::save || !Game::info || !Game::ghostPlayerManager) return;
        if (!isSetUp) SetUp();
        const PlayerZabu* hero = Game::player.get();
        if (!hero || !Game::info->isRunActive) return;
        const std::vector<PlayerZabuGhost*>& ghosts = Game::ghostPlayerManager->activeGhosts();
        for (const PlayerZabuGhost* ghost : ghosts) {
            WatchGap(*ghost);
            WatchBananas(*ghost, *hero);
        }
        for (const PlayerBoarGhost* boar : Game::ghostPlayerManager->activeBoars()) {
            if (boar->attachedPlayer) ridden.insert(boar);
        }
        Stage(*hero, ghosts);
        WatchLabel();
        // Once the ghost boar has been ridden, with a runner in sight, he dies: the offer to revive him covers the run.
        // Later, with one in sight again, he travels: the trip's overlay covers it, and the world with the runner goes.
        const bool isRunnerInSight = labelShownNow && !hero->isDead() && !hero->isRidingPet() &&
                                     std::ranges::any_of(ghosts, [](const PlayerZabuGhost* ghost) {
                                         return !ghost->isDead() && ghost->isInView();
                                     });
        if (isRunnerInSight && !hasDied && !ridden.empty()) {
            hasDied = true;
            Game::player->Kill(CollisionFlag::Hazard, nullptr, nullptr);
        } else if (isRunnerInSight && hasDied && !hasTravelled && Game::canTravel()) {
            hasTravelled = true;
            Game::TransitionToScene(SceneId::Level_Jungle, LevelIntroType::WarpGate);
        }
    }

    void OnProgress(const ObjectiveProgressEvent& event) {
        if (event.objectiveEvent == ObjectiveEvent::Pass_GhostPlayer) ++overtaken;
    }
    void OnSpawned(const GhostSpawnedEvent&) { ++placed; }

    int placed = 0;
    std::set<const PlayerBoarGhost*> ridden;
    int overtaken = 0, gapsCleared = 0, bananasPassed = 0, bananasTaken = 0;
    int labelWithoutGhost = 0, labelUnderScreen = 0, labelShown = 0;
    bool hasDied = false, hasTravelled = false;

private:
    void SetUp() {
        isSetUp = true;
        Game::save->AddTransaction({"Upgrade_Boar_1", 1});
        Game::save->userSettings.tutorialCompleted = true;
        registrations = {ObjectiveProgressEvent::Register<&GhostWatch::OnProgress>(this),
                         GhostSpawnedEvent::Register<&GhostWatch::OnSpawned>(this)};
    }

    /// What the track may or may not bring by chance, brought on purpose: a runner slow enough for him to overtake,
    /// then the boar, with a runner close behind it.
    void Stage(const PlayerZabu& hero, const std::vector<PlayerZabuGhost*>& ghosts) {
        GhostPlayerManager& manager = *Game::ghostPlayerManager;
        if (!slowRunner && ghosts.empty() && Game::info->distanceTraveledCurrentLevel() > 40 && !hero.isRidingPet()) {
            if (PlayerZabuGhost* ghost = manager.AddGhost(hero.position() + Vec3(12, 0.1f, 0))) {
                ghost->speedModifier = 0.7f * Game::info->globalSpeedModifier();
                slowRunner = true;
            }
        }
        if (slowRunner && overtaken > 0 && !isPetBrought) BringThePet();
        if (!isPetBrought || boarRunner) return;
        for (const PlayerBoar* boar : Scene::FindComponents<PlayerBoar>()) {
            const float ahead = boar->position().x - hero.position().x;
            if (!boar->isIdle() || ahead < 10 || ahead > 25) continue;
            boarRunner = manager.AddGhost(boar->position() + Vec3(-5, 0.1f, 0)) != nullptr;
            return;
        }
    }

    void BringThePet() {
        isPetBrought = true;
        for (const Ref<LevelSegment>& segment : Game::level->segmentsAll()) {
            if (segment && segment->conditions.Has(LevelSegmentCondition::Flag::PetMount)) {
                Game::level->PlaceSegment(segment.get());
                return;
            }
        }
    }

    /// Over open air, then on the far side alive: a gap cleared by the runner's own bot.
    void WatchGap(const PlayerZabuGhost& ghost) {
        if (ghost.isDead() || ghost.isRidingPet()) return overGap.erase(&ghost), void();
        const Vec3 at = ghost.position();
        const bool isOverAir = !Physics::Raycast(at + Vec3(0, 0.5f, 0), kDown, 30, kGroundLayers).has_value();
        if (isOverAir) overGap.insert(&ghost);
        if (!isOverAir && ghost.controller().collidingWithGround() && overGap.erase(&ghost)) ++gapsCleared;
    }

    /// Bananas that a runner runs through are left for the hero.
    void WatchBananas(const PlayerZabuGhost& ghost, const PlayerZabu& hero) {
        for (Banana* banana : waitingBananas) {
            if (banana && banana->isCollected() && Distance(banana->position(), hero.positionCenter()) > 6)
                ++bananasTaken;
        }
        waitingBananas.clear();
        std::array<Collider*, 16> found{};
        for (Collider* collider :
             Physics::OverlapSphere(ghost.positionCenter(), ghost.config().pickupColliderRadius, found)) {
            auto* banana = dynamic_cast<Banana*>(LevelEntity::Of(collider->object()));
            if (!banana || banana->isCollected() || Distance(banana->position(), hero.positionCenter()) < 6) continue;
            ++bananasPassed;
            waitingBananas.emplace_back(banana);
        }
    }

    /// The label stands over a runner that is there to be seen, and under every screen that covers the run.
    void WatchLabel() {
        const auto labels = Scene::FindComponents<UIGhostPlayerName>();
        if (labels.empty() || !UI::hud) return;
        Object* label = labels.front()->object().Find("Label");
        const UIWidget* widget = label ? label->GetComponent<UIWidget>() : nullptr;
        const bool isShown =
            widget && widget->isVisibleAndNotTransitioning() && label->activeInHierarchy() && UI::hud->isVisible;
        labelShownNow = isShown;
        if (!isShown) return;
        ++labelShown;
        const std::vector<PlayerZabuGhost*>& ghosts = Game::ghostPlayerManager->activeGhosts();
        const bool isAnyThere = std::ranges::any_of(ghosts, [](const PlayerZabuGhost* ghost) {
            return ghost->object().activeInHierarchy() && !ghost->isDead();
        });
        if (!isAnyThere) ++labelWithoutGhost;
        const UIPanel* screen = UI::menu ? UI::menu->activePanel() : nullptr;
        const bool isCovered =
            (screen && screen != UI::hud.get()) || (UI::transitionOverlay && UI::transitionOverlay->isVisible);
        if (isCovered) ++labelUnderScreen;
    }

    bool isSetUp = false, isPetBrought = false, slowRunner = false, boarRunner = false, labelShownNow = false;
    std::set<const PlayerZabuGhost*> overGap;
    std::vector<Ref<Banana>> waitingBananas;
    std::vector<Tavrin::EventRegistration> registrations;
};

// A champion run, where the ghosts are on by default: runners come, clear the track's gaps by themselves, ride a ghost
// copy of the boar that waits for the hero, leave his bananas where they lie, and pay him when he overtakes one; their
// name shows only while one is there to be seen, and never over a screen.
TEST(GhostRuns, RunnersClearGapsRideGhostPetsPayWhenOvertakenAndCollectNothing) {
    const Log::Capture log;
    GhostWatch watch;
    PlayOptions options{.world = "underground", .metres = 900, .isInvulnerable = true};
    options.onFrame = [&] {
        if (Game::isInitialized && !(Game::info && Game::info->isRunActive)) Game::SetGameMode(GameMode::Champion);
        watch.Frame();
    };
    const PlayReport report = Play(options);
    EXPECT_GE(watch.placed, 2) << report.ToJson();
    EXPECT_GE(watch.ridden.size(), 1u);
    EXPECT_GT(watch.gapsCleared, 0);
    EXPECT_GT(watch.overtaken, 0);
    EXPECT_GT(watch.bananasPassed, 0);
    EXPECT_EQ(watch.bananasTaken, 0);
    EXPECT_TRUE(watch.hasDied && watch.hasTravelled);
    EXPECT_GT(watch.labelShown, 0);
    EXPECT_EQ(watch.labelWithoutGhost, 0);
    EXPECT_EQ(watch.labelUnderScreen, 0);
    EXPECT_EQ(report.errors, 0) << (log.errors.empty() ? report.ToJson() : log.errors.front());
}

}  // namespace
