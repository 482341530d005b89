/*
 * Boots the game with a small made-up mission list and checks how the three mission slots are
 * filled, refilled and restored from the save. Slots 0 and 1 hold one-run missions and slot 2 one
 * over many runs. Next plays the part of the game-over page: it ends the mission in a slot in a
 * given way and returns the id of the one that takes its place. The last test leaves the fixture
 * aside and looks at the game's own missions.
 */
#include <gmock/gmock.h>

#include "data/save/SaveDataSystem.h"
#include "engine/base/Files.h"
#include "engine/core/Application.h"
#include "foundation/events/GameEvents.h"
#include "game/Game.h"
#include "metagame/missions/MissionConfig.h"
#include "metagame/missions/MissionsManager.h"
#include "support/TestEngine.h"

namespace {

using testing::ElementsAre;

/// The booted game with twenty one-run missions, M-00001 to M-00020, and two over many runs, M-00021 and M-00022.
class MissionSlots : public testing::Test {
protected:
    MissionSlots() {
        std::string set = "MissionSet:\n  missions:\n";
        // The number is padded to five digits, so 7 becomes M-00007, and doubled braces come out
        // as single ones.
        for (int n = 1; n <= 20; ++n) set += Format("    M-{0:00000}: {{inOneRun: {{Distance: 100}}}}\n", n);
        set += "    M-00021: {overRuns: {Pickup_Banana: 1000}}\n    M-00022: {overRuns: {Pickup_Banana: 2000}}\n";
        // Both documents must be in place before the boot below, which reads the missions from
        // them.
        Content::AddDocument("missions/slots", set);
        Content::AddDocument("missions/config", "MissionConfig: {sets: [./statistics, ./slots]}");
        engine.Spawn("use: boot");
        engine.Frames(1);
        missions = Game::missions;
    }

    std::vector<std::string> Slots() const {
        std::vector<std::string> ids;
        for (const Mission* mission : missions->activeMissions()) ids.push_back(mission->missionId);
        return ids;
    }

    /// What the game-over page does with the mission in a slot.
    std::string Next(size_t slot, MissionProgressType how) {
        return missions->NextMission(missions->activeMissions()[slot], how)->missionId;
    }

    TestEngine engine;
    MissionsManager* missions = nullptr;
};

TEST_F(MissionSlots, AFirstStartGivesTheFirstMissionsOfEachKindAndSavesThem) {
    EXPECT_THAT(Slots(), ElementsAre("M-00001", "M-00002", "M-00021"));
    for (const std::string& id : Slots()) EXPECT_EQ(missions->GetMissionMetaData(id).given, 1) << id;
    ASSERT_EQ(Game::save->data.activeMissionProgress.size(), 3u);
    EXPECT_EQ(Game::save->data.activeMissionProgress[2].missionId, "M-00021");
    const Files::Contents sent = Files::Read(Application::dataFolder() / "Analytics" / "engine.jsonl");
    EXPECT_NE(sent.bytes.find(R"({"missionId":"M-00002"})"), std::string::npos) << sent.bytes;
}

TEST_F(MissionSlots, ASuspendedMissionComesBackElevenPlacesLater) {
    EXPECT_EQ(Next(0, MissionProgressType::Suspend), "M-00003");
    // M-00001 now stands after M-00012, and M-00002 is still in its slot.
    std::vector<std::string> given;
    // Slot 0 holds M-00003 by now. Nine completions bring M-00004 to M-00012, the tenth brings
    // back M-00001, and the eleventh goes on with M-00013.
    for (int n = 0; n < 11; ++n) given.push_back(Next(0, MissionProgressType::Complete));
    EXPECT_THAT(given, ElementsAre("M-00004", "M-00005", "M-00006", "M-00007", "M-00008", "M-00009", "M-00010",
                                   "M-00011", "M-00012", "M-00001", "M-00013"));
    // Given once at the start and once on its return.
    EXPECT_EQ(missions->GetMissionMetaData("M-00001").given, 2);
    EXPECT_FALSE(missions->IsMissionGivenOrFinished("M-00014"));
}

TEST_F(MissionSlots, ShufflingTouchesNoCounterAndAnEmptyListEndsInDummies) {
    EXPECT_EQ(Next(2, MissionProgressType::Shuffle), "M-00022");
    EXPECT_EQ(missions->GetMissionMetaData("M-00021").completed + missions->GetMissionMetaData("M-00021").skipped, 0);
    // M-00021 was shuffled away, but it counts as given and is not dealt again, so nothing is left
    // for this slot.
    EXPECT_EQ(Next(2, MissionProgressType::Complete), Mission::dummyMissionId) << "both were given";
    // The two one-run slots are skipped in turn. They start with M-00001 and M-00002, so 18 skips
    // deal the other 18 missions and the last two leave both slots empty.
    for (int n = 0; n < 20; ++n) Next(n % 2, MissionProgressType::Skip);
    EXPECT_TRUE(missions->hasCompletedAllMissions());
}

TEST_F(MissionSlots, ASavedMissionThatIsNoLongerThereIsDroppedAndTheRestMoveUp) {
    // M-99999 is in no set. M-00021 moves up from the third place to the second, and the free
    // place at the end is filled with M-00022. The event makes the manager take up the changed
    // save.
    Game::save->data.activeMissionProgress = {{"M-00001"}, {"M-99999"}, {"M-00021"}};
    SaveDataChangedEvent{}.CallEvent();
    EXPECT_THAT(Slots(), ElementsAre("M-00001", "M-00021", "M-00022"));
}

// The game's own missions include one of overtaking ghost runners, in one run of any world, so that ghosts race in an
// adventure while it is dealt.
TEST(MissionCatalogue, OneMissionIsToOvertakeGhostRunnersInARun) {
    TestEngine engine;
    auto* config = Content::Load<MissionConfig>("missions/config");
    const auto ghosts = std::ranges::find_if(config->missions, [&](const Mission& mission) {
        const Objective* goal = config->GetObjectiveById(mission.objectiveId);
        // A mission whose objective is not found is passed over.
        return goal && goal->progressEvent == ObjectiveEvent::Pass_GhostPlayer;
    });
    ASSERT_NE(ghosts, config->missions.end());
    EXPECT_TRUE(config->IsValid(*ghosts));
}

}  // namespace
