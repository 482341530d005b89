#include "data/save/SaveDataSystem.h"
#include "foundation/events/MetagameEvents.h"
#include "game/Game.h"
#include "game/SceneManager.h"
#include "metagame/events/EventMissionsManager.h"
#include "metagame/missions/MissionsManager.h"
#include "support/TestEngine.h"

namespace {

/// The game as it boots.
class SceneFlags : public testing::Test {
protected:
    SceneFlags() { engine.Spawn("use: boot"); }
    ~SceneFlags() override {
        if (Game::eventMissions) Game::eventMissions->CancelActiveEventMission();
        Game::SetGameMode(GameMode::Adventure);
        *SceneManager::GetSceneInfo(SceneId::Level_Jungle) = saved;
    }

    /// The three mission slots, the third being the one of the missions that add up over runs.
    static void DealMissions(const char* overRuns) {
        Game::save->data.activeMissionProgress = {{"M-00001"}, {"M-00002"}, {overRuns}};
        SaveDataChangedEvent{}.CallEvent();
    }

    static void Wear(const char* head, const char* costume, const char* glideGear) {
        UserSettings& worn = Game::save->userSettings;
        worn.playerHeadCustomizationId = head;
        worn.playerCostumeCustomizationId = costume;
        worn.playerGlideCustomizationId = glideGear;
    }

    TestEngine engine;
    const SceneManager::SceneInfo saved = *SceneManager::GetSceneInfo(SceneId::Level_Jungle);
};

// The candy canes are laid for the mission that counts ten of them, and the treasure map's artifacts for the mission
// that counts five, to a hero dressed for the hunt from head to glide gear; neither in champion mode, nor while an
// event's day is played.
TEST_F(SceneFlags, TheMissionsCollectiblesAreLaidOnlyForTheirMissionOutsideChampionModeAndTheEvents) {
    enum class Mode { Adventure, Champion, EventDay };
    const struct {
        const char* dealt;
        const char* head;
        const char* glideGear;
        Mode mode;
        bool candyCanes, artifacts;
    } cases[] = {
        {"M-00050", "Item_Headgear_Viking", "Item_GlideGear_TreasureMap", Mode::Adventure, true, false},
        {"M-00050", "Item_Headgear_Viking", "Item_GlideGear_TreasureMap", Mode::Champion, false, false},
        {"M-A0001", "Item_Headgear_Viking", "Item_GlideGear_TreasureMap", Mode::Adventure, false, true},
        {"M-A0001", "Item_Headgear_Pirate", "Item_GlideGear_TreasureMap", Mode::Adventure, false, false},
        {"M-A0001", "Item_Headgear_Viking", "", Mode::Adventure, false, false},
        {"M-A0001", "Item_Headgear_Viking", "Item_GlideGear_TreasureMap", Mode::Champion, false, false},
        {"M-A0003", "Item_Headgear_Viking", "Item_GlideGear_TreasureMap", Mode::Adventure, false, false},
        // Last: once an event is begun, every change of the save takes its day up again.
        {"M-00050", "Item_Headgear_Viking", "Item_GlideGear_TreasureMap", Mode::EventDay, false, false},
        {"M-A0001", "Item_Headgear_Viking", "Item_GlideGear_TreasureMap", Mode::EventDay, false, false},
    };
    ASSERT_TRUE(engine.RunUntil([] { return Game::isInitialized; }, 60));
    SceneManager::SceneInfo& jungle = *SceneManager::GetSceneInfo(SceneId::Level_Jungle);
    for (const auto& [dealt, head, glideGear, mode, candyCanes, artifacts] : cases) {
        SCOPED_TRACE(testing::Message() << dealt << " " << head << " " << glideGear << " " << int(mode));
        DealMissions(dealt);
        ASSERT_TRUE(Game::missions->HasActiveMissionWithId(dealt));
        Wear(head, "Item_Costume_Viking", glideGear);
        Game::SetGameMode(mode == Mode::Champion ? GameMode::Champion : GameMode::Adventure);
        if (mode == Mode::EventDay) {
            ASSERT_TRUE(Game::eventMissions->TryStartNextEvent());
        }
        ASSERT_EQ(Game::eventMissions->isEventMissionActive(), mode == Mode::EventDay);

        jungle.RefreshInfo();
        EXPECT_EQ(jungle.canPlaceCandycanePickup, candyCanes);
        EXPECT_EQ(jungle.canPlaceTreasureMapArtifactPickup, artifacts);
    }
}

}  // namespace
