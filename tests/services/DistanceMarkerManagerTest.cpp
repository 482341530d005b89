/*
 * Spawns one marker of each of three positionings beside the manager and checks which ones it
 * keeps, then what a run start does to them outside adventure mode. Both tests share a fixture
 * that hangs its own save on the global Game::save.
 */
#include <gtest/gtest.h>

#include "data/save/SaveDataSystem.h"
#include "game/Game.h"
#include "level/entities/DistanceMarker.h"
#include "services/DistanceMarkerManager.h"
#include "support/TestEngine.h"

namespace {

struct Markers {
    Markers() {
        save = &engine.Spawn<SaveDataSystem>("SaveDataSystem: {}");
        Game::save = save;
        manager = &engine.Spawn<DistanceMarkerManager>("DistanceMarkerManager: {}");
        manager->Initialize();
        record = &engine.Spawn<DistanceMarker>("DistanceMarker: {positioning: PlayerBest}");
        friendMarker = &engine.Spawn<DistanceMarker>("DistanceMarker: {positioning: FriendScore}");
        fixed = &engine.Spawn<DistanceMarker>("DistanceMarker: {positioning: FixedDistance}");
        engine.Frames(1);
    }
    // Runs before the engine member is destroyed, so the global pointer does not outlive the save
    // component.
    ~Markers() { Game::save = nullptr; }

    TestEngine engine;
    SaveDataSystem* save = nullptr;
    DistanceMarkerManager* manager = nullptr;
    DistanceMarker *record = nullptr, *friendMarker = nullptr, *fixed = nullptr;
};

}  // namespace

// Three markers are spawned, yet one is the record and one the only friend: the fixed one must
// turn up in neither place.
TEST(DistanceMarkerManagerTest, KeepsTheRecordAndFriendMarkersUntilTheyGo) {
    Markers markers;
    EXPECT_EQ(markers.manager->playerRecord().get(), markers.record);
    ASSERT_EQ(markers.manager->friendMarkers().size(), 1u);
    EXPECT_EQ(markers.manager->friendMarkers()[0].get(), markers.friendMarker);
    markers.record->object().Destroy();
    // A frame passes after Destroy before the manager's handle is expected to be empty.
    markers.engine.Frames(1);
    EXPECT_FALSE(markers.manager->playerRecord());
}

TEST(DistanceMarkerManagerTest, HiddenMarkersForgetWhereTheyStoodSoThatNoneComesBack) {
    Markers markers;
    for (DistanceMarker* marker : {markers.record, markers.friendMarker}) {
        // Placed and active beforehand, so the zero and the hidden state below can only come from
        // the event.
        marker->placementDistanceReal = 400;
        marker->object().SetActive(true);
    }
    // Outside adventure mode, a run shows no markers at all.
    Game::SetGameMode(GameMode::Champion);
    markers.save->userSettings.tutorialCompleted = true;
    LevelIntroFinishEvent{}.CallEvent();
    for (DistanceMarker* marker : {markers.record, markers.friendMarker}) {
        EXPECT_FALSE(marker->object().activeSelf());
        EXPECT_EQ(marker->placementDistanceReal, 0);
        EXPECT_FALSE(marker->RefreshPlacement());
    }
    // The mode is global and the fixture does not reset it, so later tests would inherit Champion.
    Game::SetGameMode(GameMode::Adventure);
}
