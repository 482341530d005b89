/*
 * Runs the same track in adventure and in champion mode and counts the marked entities in the
 * segments laid at each stop. The champion manager is set up before a level is spawned, and the
 * mode is set before its segments are laid. Marks then reads the live segments, and the test
 * compares each count with what the mode and the segment's name call for.
 */
#include "characters/entities/LevelEntityKudosReward.h"
#include "level/LevelFixture.h"
#include "level/generation/LevelSegment.h"
#include "metagame/missions/ChampionMissionsManager.h"

namespace {

/// Three segments that take turns: a filler, one with three rocks, and one with none.
constexpr std::string_view kChampionTrack = R"(
  - {name: Intro, LevelSegment: {segmentId: 1, endPos: 25, conditions: {flags: [Intro]}}}
  - {name: Pad, LevelSegment: {segmentId: 2, endPos: 10, conditions: {flags: [Padding]}},
     children: [{name: PadRock, LevelEntity: {}, LevelEntityKudosReward: {}}]}
  - name: Rocks
    LevelSegment: {segmentId: 3, endPos: 30, conditions: {intensity: 1}}
    children:
      - {name: Rock1, LevelEntity: {}, LevelEntityKudosReward: {}}
      - {name: Rock2, LevelEntity: {}, LevelEntityKudosReward: {}}
      - {name: Rock3, LevelEntity: {}, LevelEntityKudosReward: {}}
  - {name: Bare, LevelSegment: {segmentId: 4, endPos: 30, conditions: {intensity: 1}}}
)";
constexpr std::string_view kEveryIntensityOne = R"([{name: Ones, range: [0, -1], intensities: ["1"]}])";

class ChampionMarks : public LevelFixture {
protected:
    ChampionMarks() { engine.Spawn<ChampionMissionsManager>("ChampionMissionsManager: {}").Initialize(); }
    // The game mode and the manager pointer are static and outlive the fixture, so they are put
    // back here for the tests that follow.
    ~ChampionMarks() override {
        Game::SetGameMode(GameMode::Adventure);
        Game::championMissions = nullptr;
    }

    /// How many of each laid segment's entities are marked, by segment name.
    std::vector<std::pair<std::string, int>> Marks(const LevelSegmentController& level) {
        std::vector<std::pair<std::string, int>> marks;
        // One list serves all the segments, so a segment without entities counts 0 only if the
        // call leaves the list empty.
        std::vector<LevelEntityKudosReward*> entities;
        for (const LevelSegment* segment : level.segmentsActive()) {
            segment->TryGetKudosRewardEntities(entities);
            marks.emplace_back(segment->name(),
                               std::ranges::count_if(entities, &LevelEntityKudosReward::isRewardActive));
        }
        return marks;
    }
};

TEST_F(ChampionMarks, AChampionRunMarksOneEntityInEachSegmentThatHasOneButNotInFillers) {
    for (const GameMode mode : {GameMode::Adventure, GameMode::Champion}) {
        SCOPED_TRACE(EnumName(mode));
        Game::SetGameMode(mode);
        LevelSegmentController& level = SpawnLevel(kChampionTrack, kEveryIntensityOne);
        int rocksSeen = 0;
        // Stops are 20 apart and a Rocks segment is 30 long, so none is stepped over. The same one
        // may be seen at two stops, so rocksSeen counts sightings, not segments.
        for (float x = -9990; x < -9000; x += 20) {
            RunTo(level, x);
            for (const auto& [segment, marked] : Marks(level)) {
                const bool isMarked = mode == GameMode::Champion && segment == "Rocks";
                EXPECT_EQ(marked, isMarked ? 1 : 0) << segment << " at " << x;
                rocksSeen += segment == "Rocks";
            }
        }
        // Without this, a track that never laid Rocks would pass with nothing tested.
        EXPECT_GT(rocksSeen, 3);
        // The old level is removed and a frame run before the next mode spawns its own.
        level.object().Destroy();
        engine.Frames(1);
    }
}

}  // namespace
