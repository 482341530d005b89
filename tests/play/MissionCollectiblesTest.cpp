#include <map>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "data/save/SaveDataSystem.h"
#include "dev/play/Bot.h"
#include "dev/play/Hands.h"
#include "foundation/ObjectiveEvent.h"
#include "foundation/events/MetagameEvents.h"
#include "foundation/events/RunEvents.h"
#include "game/Game.h"
#include "metagame/missions/Mission.h"
#include "metagame/missions/MissionConfig.h"
#include "metagame/missions/MissionsManager.h"
#include "support/TestEngine.h"

namespace {

/// A mission that only a pickup of the track counts, and what the player must wear for it.
struct CollectingMission {
    const char* missionId;
    ObjectiveEvent counted;
    int target;
    std::vector<const char*> worn;  ///< Head, costume and glide gear, in that order; none when any will do.
};

void PrintTo(const CollectingMission& mission, std::ostream* out) {
    *out << mission.missionId;
}

/// What the runs came to: runs started, what the collectibles reported, and the missions met.
struct Tally : Referent {
    void OnStart(const PlayerStartRunEvent&) { ++runs; }
    void OnProgress(const ObjectiveProgressEvent& event) { reported[event.objectiveEvent] += event.amount; }
    void OnMet(const MissionCompletedEvent& event) { met.push_back(event.mission->missionId); }
    Tavrin::EventRegistration starts = PlayerStartRunEvent::Register<&Tally::OnStart>(this);
    Tavrin::EventRegistration progress = ObjectiveProgressEvent::Register<&Tally::OnProgress>(this);
    Tavrin::EventRegistration completions = MissionCompletedEvent::Register<&Tally::OnMet>(this);
    int runs = 0;
    std::map<ObjectiveEvent, int> reported;
    std::vector<std::string> met;
};

class MissionCollectibles : public testing::TestWithParam<CollectingMission> {};

// A player who has been dealt the mission plays on, run after run, as the bot does: running the track as it comes and
// jumping what is in the way, never steering for a pickup. What the track lays for the mission is on his way, and
// the mission is met in real runs. The rainbow's mission asks for two in one run: the rainbow that flies ahead pays
// only when nine in ten of the bananas it drops are taken.
TEST_P(MissionCollectibles, AreLaidOnTheTrackUntilTheMissionIsMet) {
    const CollectingMission& wanted = GetParam();
    TestEngine engine{7};
    engine.Spawn("use: boot");
    ASSERT_TRUE(engine.RunUntil([] { return Game::isInitialized; }, 60));

    // Past the first run's lessons, with the mission in the slot of those that add up over runs.
    SaveDataSystem& save = *Game::save;
    save.userSettings.tutorialCompleted = true;
    if (!wanted.worn.empty()) {
        for (const char* item : wanted.worn) save.AddTransaction({item, 1});
        save.userSettings.playerHeadCustomizationId = wanted.worn[0];
        save.userSettings.playerCostumeCustomizationId = wanted.worn[1];
        save.userSettings.playerGlideCustomizationId = wanted.worn[2];
    }
    const bool isOneRun = Game::missions->missionConfig->GetMissionById(wanted.missionId)->inOneRun();
    save.data.activeMissionProgress = {
        {isOneRun ? wanted.missionId : "M-00001"}, {"M-00002"}, {isOneRun ? "M-00021" : wanted.missionId}};
    SaveDataChangedEvent{}.CallEvent();
    ASSERT_TRUE(Game::missions->HasActiveMissionWithId(wanted.missionId));

    PlayBot bot{false};
    Hands hands;
    Tally tally;
    // Met in a run, and paid on its game-over screen, which gives the slot its next mission.
    const auto isPaid = [&] {
        const MissionMetaData* counters = save.data.missionsMetaData.Find(wanted.missionId);
        return std::ranges::find(tally.met, wanted.missionId) != tally.met.end() && counters && counters->completed > 0;
    };
    ASSERT_TRUE(engine.RunUntil(
        [&] {
            bot.Drive(hands);
            hands.Advance();
            return isPaid();
        },
        25 * 60))
        << tally.runs << " runs, " << tally.reported[wanted.counted] << " of " << wanted.target << " collected";
    EXPECT_GE(tally.reported[wanted.counted], wanted.target);
    EXPECT_EQ(save.data.missionsMetaData.Find(wanted.missionId)->completed, 1);
    EXPECT_FALSE(Game::missions->HasActiveMissionWithId(wanted.missionId));
}

INSTANTIATE_TEST_SUITE_P(Missions, MissionCollectibles,
                         testing::Values(CollectingMission{"M-00050", ObjectiveEvent::Pickup_CandyCane, 10, {}},
                                         CollectingMission{"M-A0001",
                                                           ObjectiveEvent::Pickup_TreasureMapArtifact,
                                                           5,
                                                           {"Item_Headgear_Viking", "Item_Costume_Viking",
                                                            "Item_GlideGear_TreasureMap"}},
                                         CollectingMission{"M-A0003", ObjectiveEvent::Pickup_TreasureMapDiamond, 3, {}},
                                         CollectingMission{"M-00065", ObjectiveEvent::Pickup_RainbowBanana, 2, {}}),
                         [](const testing::TestParamInfo<CollectingMission>& info) {
                             std::string name = info.param.missionId;
                             std::erase(name, '-');
                             return name;
                         });

}  // namespace
