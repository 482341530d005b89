#include <gtest/gtest.h>
#include <filesystem>
#include <utility>

#include "characters/hero/PlayerZabu.h"
#include "data/save/SaveDataSystem.h"
#include "dev/play/Play.h"
#include "engine/animation/CameraRig.h"
#include "engine/base/Format.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "game/Game.h"
#include "game/GameInfo.h"
#include "game/SceneManager.h"
#include "game/camera/VirtualCameraManager.h"
#include "level/entities/WarpGate.h"
#include "support/TestEngine.h"

namespace {

/// False until the game is up; then, once, the player comes to own the warp gate, having had the lessons and not to be
/// asked whether he wants them again, which would keep the gate away.
bool OwnsTheGate(bool& isEquipped) {
    if (!Game::isInitialized || !Game::save || !Game::info) return false;
    if (!std::exchange(isEquipped, true)) {
        Game::save->AddTransaction({"Upgrade_WarpGate_1", 1});
        Game::save->userSettings.tutorialCompleted = true;
        Game::save->userSettings.tutorialRepeatAsked = 1000;
    }
    return true;
}

// A player who owns the warp gate meets it at the start of a run in the Jungle: as he runs into it the picture swings
// round to the gate's own view, and stays there while he hangs in the gate.
TEST(WarpGate, RunningIntoItBringsTheGatesOwnViewInFront) {
    // A first run, of the lessons, so that the next start is a player's who has had them.
    const ScratchFolder folder;
    const std::filesystem::path data = folder.path / "data";
    Play({.metres = 60, .isInvulnerable = true, .dataFolder = data});
    bool isEquipped = false;
    bool hasView = false, isGatesOwn = false, isShown = true;
    float farthestFromView = 0;
    int framesInGate = 0, framesWithGate = 0, cannotTravel = 0;
    float nearest = 1e9f;
    PlayOptions options{.metres = 300, .isInvulnerable = true, .dataFolder = data, .maxSeconds = 120};
    options.onFrame = [&] {
        if (!OwnsTheGate(isEquipped)) return;
        if (const WarpGate* gate = Scene::FindComponent<WarpGate>(); gate && Game::player) {
            ++framesWithGate;
            nearest = std::min(nearest, std::abs(gate->position().x - Game::player->position().x));
            if (!Game::canTravel()) ++cannotTravel;
        }
        if (VirtualCameraManager::currentActive != VirtualCameraId::WarpGate) return;
        VirtualCamera* gateView = VirtualCameraManager::GetVirtualCameraById(VirtualCameraId::WarpGate);
        const CameraRig* rig = Scene::FindComponent<CameraRig>();
        ++framesInGate;
        if (!gateView || !rig) return;
        hasView = true;
        isGatesOwn = gateView->object().GetComponentInParent<WarpGate>(Search::IncludeInactive) != nullptr;
        if (framesInGate < 60) return;
        // After a second the blend has ended: the picture is taken from the gate's view.
        isShown &= rig->liveCamera() == gateView;
        farthestFromView = std::max(farthestFromView, Distance(rig->position(), gateView->position()));
    };
    const PlayReport report = Play(options);
    ASSERT_GT(framesInGate, 0) << "he never ran into the gate; frames with a gate: " << framesWithGate << ", nearest "
                               << nearest << ", frames unable to travel " << cannotTravel << ": " << report.ToJson();
    ASSERT_TRUE(hasView) << "no view is there for the gate";
    EXPECT_TRUE(isGatesOwn);
    ASSERT_GE(framesInGate, 60);
    EXPECT_TRUE(isShown);
    EXPECT_LT(farthestFromView, 0.5f);
}

// Hanging in the gate, the hero stays in the gate's own picture, whole and to the right of the world picker in the
// middle, on a wide screen and on squarer ones alike. The picker is 620 of the 600 units that the screen is tall.
TEST(WarpGate, TheGatesViewKeepsTheHeroInThePictureBesideThePicker) {
    const ScratchFolder folder;
    const std::filesystem::path data = folder.path / "data";
    Play({.metres = 60, .isInvulnerable = true, .dataFolder = data});
    for (const Vec2i& size : {Vec2i{1280, 720}, Vec2i{1440, 900}, Vec2i{1024, 768}}) {
        SCOPED_TRACE(Format("{0}x{1}", size.x, size.y));
        const float aspect = float(size.x) / float(size.y);
        const float pickerRight = 0.5f + 310 / (600 * aspect);
        bool isEquipped = false;
        int framesInGate = 0, framesSeen = 0;
        Vec2 leftmost{1e9f}, rightmost{-1e9f};
        float lowest = 1e9f, highest = -1e9f;
        PlayOptions options{.metres = 60, .isInvulnerable = true, .dataFolder = data, .maxSeconds = 60};
        options.size = size;
        options.onFrame = [&] {
            if (!OwnsTheGate(isEquipped)) return;
            if (VirtualCameraManager::currentActive != VirtualCameraId::WarpGate || !Game::player) return;
            // After a second the blend into the gate's view has ended.
            if (++framesInGate < 60) return;
            const CameraRig* rig = Scene::FindComponent<CameraRig>();
            const Camera* camera = rig ? rig->GetComponent<Camera>() : nullptr;
            if (!camera) return;
            ++framesSeen;
            const Vec3 feet = Game::player->position();
            for (const Vec3& point : {feet, feet + Vec3(0, 2, 0)}) {
                const Vec3 seen = camera->WorldToViewport(point);
                leftmost = glm::min(leftmost, Vec2(seen));
                rightmost = glm::max(rightmost, Vec2(seen));
                lowest = std::min(lowest, seen.y);
                highest = std::max(highest, seen.y);
            }
        };
        Play(options);
        ASSERT_GT(framesSeen, 0) << "he never hung in the gate";
        EXPECT_GT(leftmost.x, pickerRight) << "he is behind the picker";
        EXPECT_LT(rightmost.x, 1) << "he is past the right edge";
        EXPECT_GT(lowest, 0) << "his feet are below the picture";
        EXPECT_LT(highest, 1) << "his head is above the picture";
    }
}

}  // namespace
