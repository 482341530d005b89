/*
 * Checks how the playlist manager takes the track over from the endless generator: it lays the
 * entries in order, repeats at an entry without a segment, resumes after a revive, and lets go at
 * the end or on a restart. A recorder appends the name of each placed segment to the fixture's
 * list; a test spawns the level, activates a playlist, clears that list, runs on and compares what
 * was laid.
 */
#include "engine/content/Content.h"
#include "foundation/events/MetagameEvents.h"
#include "foundation/events/RunEvents.h"
#include "level/LevelFixture.h"
#include "level/generation/LevelSegment.h"
#include "level/generation/LevelSegmentLinked.h"
#include "metagame/events/PlaylistManager.h"

namespace {

constexpr std::string_view kTrack = R"(
  - {name: Intro, LevelSegment: {segmentId: 1, endPos: 25, conditions: {flags: [Intro]}}}
  - {name: Plain, LevelSegment: {segmentId: 4, endPos: 30, conditions: {intensity: 1}}}
  - {name: A, LevelSegment: {segmentId: 10, endPos: 30, conditions: {intensity: 1}}}
  - {name: B, LevelSegment: {segmentId: 11, endPos: 30, conditions: {intensity: 1}}}
  - {name: C, LevelSegment: {segmentId: 12, endPos: 30, conditions: {intensity: 1}}}
  - {name: Gate, LevelSegment: {segmentId: 90, endPos: 30, conditions: {flags: [EventMission]}}}
  - {name: Finish, LevelSegment: {segmentId: 91, endPos: 40, conditions: {flags: [EventMission]}}}
)";
constexpr std::string_view kAllOnes = R"([{name: Ones, range: [0, -1], intensities: ["1"]}])";

}  // namespace

/// The track of an event day: a playlist laid by the playlist manager in place of the endless track.
class Playlist : public LevelFixture {
protected:
    Playlist() {
        manager = &engine.Spawn<PlaylistManager>("PlaylistManager: {}");
        manager->Initialize();
        recorder = &Object::Create("PlaylistRecorder").AddComponent<PlaylistRecorder>();
        // The recorder needs its list before it is registered, since OnPlaced writes through the
        // pointer unchecked.
        recorder->names = &placed;
        registration = LevelPlacedSegmentEvent::Register<&PlaylistRecorder::OnPlaced>(recorder);
    }
    ~Playlist() override { Game::playlist = nullptr; }

    struct PlaylistRecorder : Component {
        void OnPlaced(LevelPlacedSegmentEvent& event) { names->push_back(event.levelSegment->name()); }
        std::vector<std::string>* names = nullptr;
    };

    void Activate(std::string_view entries) {
        Content::AddDocument("test/playlist", Format("LevelSegmentPlaylist: {{entries: {0}}}", entries));
        manager->SetPlaylistActive(Content::Load<LevelSegmentPlaylist>("test/playlist"));
    }

    LevelSegment* Placed(std::string_view name) const {
        for (LevelSegment* segment : level->segmentsActive()) {
            if (segment->name() == name) return segment;
        }
        return nullptr;
    }

    LevelSegmentController* level = nullptr;
    PlaylistManager* manager = nullptr;
    std::vector<std::string> placed;
    PlaylistRecorder* recorder = nullptr;
    Tavrin::EventRegistration registration;
};

TEST_F(Playlist, LaysItsEntriesInOrderAndThenHandsTheTrackBack) {
    level = &SpawnLevel(kTrack, kAllOnes);
    Activate("[10, 11, 12, 90, 91]");
    // Forgets what was laid before the playlist took over, so that index 0 is its first entry.
    placed.clear();
    // The five entries are 4 * 30 + 40 = 160 long, so a run of 200 goes past the last one and the
    // endless track has to resume.
    RunTo(*level, -9975 + 5 * 40);
    ASSERT_GE(placed.size(), 6u);
    EXPECT_EQ(std::vector(placed.begin(), placed.begin() + 5),
              (std::vector<std::string>{"A", "B", "C", "Gate", "Finish"}));
    EXPECT_EQ(placed[5], "Plain") << "after the last entry the endless track goes on";
    EXPECT_FALSE(manager->activePlaylist());
}

TEST_F(Playlist, AMissingEntryRepeatsTheEarlierOnesAndNeverMovesOn) {
    level = &SpawnLevel(kTrack, kAllOnes);
    // No template has the id 77, so the list does not get past its third entry: B repeats, and C,
    // the entry after it, is not laid.
    Activate("[10, 11, 77, 12]");
    placed.clear();
    RunTo(*level, -9975 + 8 * 30);
    ASSERT_GE(placed.size(), 5u);
    EXPECT_EQ(placed[0], "A");
    EXPECT_EQ(placed[1], "B");
    for (size_t i = 2; i < placed.size(); ++i) EXPECT_EQ(placed[i], "B") << "the last fit entry, again and again";
    EXPECT_TRUE(manager->activePlaylist());
}

TEST_F(Playlist, ARevivePicksTheDayUpAfterTheLastGatePassed) {
    level = &SpawnLevel(kTrack, kAllOnes);
    // The gate's id stands at indexes 1 and 4. Resuming after the later one gives index 5, A;
    // resuming after the first would give index 2, B.
    Activate("[10, 90, 11, 12, 90, 10, 11, 91]");
    LevelIntroFinishEvent{}.CallEvent();
    placed.clear();
    RunTo(*level, -9975 + 5 * 30);
    ASSERT_GE(placed.size(), 5u);  // A, Gate, B, C, Gate
    EventMissionCheckpointEvent{.levelSegment = Placed("Gate")}.CallEvent();
    EXPECT_EQ(manager->currentCheckpointCount(), 1);

    PlayerRevivedEvent{}.CallEvent();
    const size_t before = placed.size();
    // Goes just beyond the next placement position, so that the level has to lay at least one more
    // segment.
    RunTo(*level, level->placementPosition().x + 1);
    ASSERT_GT(placed.size(), before);
    EXPECT_EQ(placed[before], "A") << "the entry after the second gate, the latest of the gate's segment";

    GameRestartEvent{}.CallEvent();
    EXPECT_FALSE(manager->activePlaylist());
}
