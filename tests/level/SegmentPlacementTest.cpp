/*
 * Drives a segment controller along the track and checks what it lays, recycles and reports.
 * SpawnLevel gives it templates and a script, RunTo moves it in small steps with a frame after
 * each, and the controller lays segments as its view reaches the end of the track. The fixture
 * listens to placements from before the level is spawned, so its list starts with the Intro and
 * also keeps segments that have since left the view. Positions count from the level's start at x =
 * -10000.
 */
#include "level/LevelFixture.h"
#include "level/generation/LevelSegment.h"

using Flag = LevelSegmentCondition::Flag;

namespace {

// Safe and A to G are the eight plain templates, all of intensity 1 and each with its own id;
// Intro and Pad are laid by their flags. A test that changes their number or lengths has to
// recompute its distances and history.
constexpr std::string_view kTrack = R"(
  - {name: Intro, LevelSegment: {segmentId: 1, endPos: 25, conditions: {flags: [Intro]}}}
  - {name: Pad, LevelSegment: {segmentId: 2, endPos: 10, conditions: {flags: [Padding]}}}
  - {name: Safe, LevelSegment: {segmentId: 3, endPos: 30, conditions: {flags: [SafeToLand], intensity: 1}}}
  - {name: A, LevelSegment: {segmentId: 4, endPos: 30, conditions: {intensity: 1}}}
  - {name: B, LevelSegment: {segmentId: 5, endPos: 30, conditions: {intensity: 1}}}
  - {name: C, LevelSegment: {segmentId: 6, endPos: 30, conditions: {intensity: 1}}}
  - {name: D, LevelSegment: {segmentId: 7, endPos: 30, conditions: {intensity: 1}}}
  - {name: E, LevelSegment: {segmentId: 8, endPos: 30, conditions: {intensity: 1}}}
  - {name: F, LevelSegment: {segmentId: 9, endPos: 30, conditions: {intensity: 1}}}
  - {name: G, LevelSegment: {segmentId: 10, endPos: 30, conditions: {intensity: 1}}}
)";
// One open-ended entry keeps the request at intensity 1. Without it intensities of 1 to 5 would be
// drawn, and these templates serve just the first.
constexpr std::string_view kAllOnes = R"([{name: Ones, range: [0, -1], intensities: ["1"]}])";

// Gives the active segments' names in their order, so that a whole stretch of track can be
// compared at once.
std::vector<std::string> Names(const LevelSegmentController& level) {
    std::vector<std::string> names;
    for (const LevelSegment* segment : level.segmentsActive()) names.push_back(segment->name());
    return names;
}

}  // namespace

/// Keeps every segment laid, in order.
class SegmentPlacement : public LevelFixture {
protected:
    SegmentPlacement() {
        // The recorder is a component owned by the engine, while the list it fills belongs to the
        // fixture, hence the pointer between them.
        recorder = &Object::Create("PlacementRecorder").AddComponent<PlacementRecorder>();
        recorder->placed = &placed;
        registration = LevelPlacedSegmentEvent::Register<&PlacementRecorder::OnPlaced>(recorder);
    }

    struct PlacementRecorder : Component {
        void OnPlaced(LevelPlacedSegmentEvent& event) { placed->push_back(event.levelSegment); }
        std::vector<LevelSegment*>* placed = nullptr;
    };

    std::vector<LevelSegment*> placed;
    PlacementRecorder* recorder = nullptr;
    // Declared last, so it is destroyed before the list that OnPlaced writes to.
    Tavrin::EventRegistration registration;
};

TEST_F(SegmentPlacement, StartsWithTheIntroAndLaysOnlyWhatTheViewReaches) {
    LevelSegmentController& level = SpawnLevel(kTrack, kAllOnes);
    ASSERT_EQ(Names(level), std::vector<std::string>{"Intro"});
    EXPECT_EQ(level.segmentsActive()[0]->position(), Vec3(-10000, 0, 0));
    // The Intro is 25 long, so the next segment begins at -10000 + 25.
    EXPECT_EQ(level.placementPosition(), Vec3(-9975, 0, 0));
    EXPECT_FALSE(level.segmentsAll()[0]->object().activeSelf()) << "templates are never laid themselves";

    // Before a run the view is the hero's place and 20 either side, its faces included.
    RunTo(level, -9996);
    // The view ends at -9996 + 20 = -9976, one unit short of the track's end at -9975. One step
    // further it touches that end and Pad is laid, 10 long, up to -9965.
    EXPECT_EQ(level.segmentsActive().size(), 1u);
    RunTo(level, -9995);
    EXPECT_EQ(Names(level), (std::vector<std::string>{"Intro", "Pad"}));
    EXPECT_EQ(level.placementPosition(), Vec3(-9965, 0, 0));
}

TEST_F(SegmentPlacement, AlternatesPaddingAndRecyclesCopiesByTheirId) {
    LevelSegmentController& level = SpawnLevel(kTrack, kAllOnes);
    RunTo(level, -6000);
    std::vector<std::string> names;
    for (const LevelSegment* segment : placed) names.push_back(segment->name());
    // Even if every segment were 30 long, 4000 units would take some 133 of them.
    ASSERT_GT(names.size(), 100u);
    // Starts after the Intro and stops one short of the end, as each name is compared with the
    // next.
    for (size_t i = 1; i + 1 < names.size(); ++i) {
        EXPECT_FALSE(names[i] == "Pad" && names[i + 1] == "Pad") << "two paddings in a row";
    }
    // Segments left behind must have been taken off the track, or they would still be listed here
    // out of view.
    for (const LevelSegment* segment : level.segmentsActive()) {
        EXPECT_TRUE(level.IsInView(segment->worldBounds())) << segment->name();
    }
    // 4000 units of track, yet a copy is made only when every earlier copy of that template is still in view.
    EXPECT_LT(level.segmentsDuplicates().size(), 20u);
}

TEST_F(SegmentPlacement, TheHistoryAvoidsItsLastFivePicks) {
    LevelSegmentController& level = SpawnLevel(kTrack, kAllOnes);
    RunTo(level, -7000);
    std::vector<int> plain;
    // A recycled segment appears in the list more than once under the same pointer. That does no
    // harm, as its id and conditions stay the same from one use to the next.
    for (const LevelSegment* segment : placed) {
        if (!segment->conditions.padding() && !segment->conditions.intro()) plain.push_back(segment->segmentId);
    }
    ASSERT_GT(plain.size(), 2u);
    // Eight plain templates and a history of five: no id comes back within five picks.
    for (size_t i = 1; i < plain.size(); ++i) {
        // For i = 7 this compares with picks 2 to 6; the first few picks have fewer before them.
        for (size_t j = i >= 5 ? i - 5 : 0; j < i; ++j) EXPECT_NE(plain[i], plain[j]);
    }
}

TEST_F(SegmentPlacement, ACancellingListenerTakesThePickOver) {
    struct Canceller : Component {
        void OnPick(LevelPickNextSegmentEvent& event) {
            ++calls;
            event.isCancelled = cancel;
        }
        int calls = 0;
        bool cancel = true;
    };
    LevelSegmentController& level = SpawnLevel(kTrack, kAllOnes);
    Canceller& canceller = Object::Create("Listener").AddComponent<Canceller>();
    // High priority lets this listener speak before those of lower priority. It registers once the
    // Intro is laid, so the Intro is not affected.
    Tavrin::EventRegistration registration =
        LevelPickNextSegmentEvent::Register<&Canceller::OnPick>(&canceller, Tavrin::EventPriority::High);
    // The view now reaches -9970, past the Intro's end at -9975, so the controller has to ask for
    // another segment.
    RunTo(level, -9990);
    EXPECT_GT(canceller.calls, 0);
    EXPECT_EQ(level.segmentsActive().size(), 1u);
    canceller.cancel = false;
    // No move is needed: the gap is still in view, so the controller asks again on the next frame
    // and this time gets its segment.
    engine.Frames(1);
    EXPECT_EQ(level.segmentsActive().size(), 2u);
    registration.Unregister();
}

TEST_F(SegmentPlacement, ALevelWithoutSafeGroundStillGivesALandingPoint) {
    constexpr std::string_view bare = R"(
  - {name: Intro, LevelSegment: {segmentId: 1, endPos: 25, conditions: {flags: [Intro]}}}
  - {name: A, LevelSegment: {segmentId: 4, endPos: 30, conditions: {intensity: 1}}}
)";
    LevelSegmentController& level = SpawnLevel(bare, kAllOnes);
    ASSERT_EQ(level.segmentsActive().size(), 1u);
    // With no safe segment to find, the landing falls back on the Intro, 5 in from its start and
    // 0.1 above the ground, and reports an error.
    EXPECT_EQ(level.NextSafeLandPosition(), Vec3(-10000 + 5, 0.1f, 0)) << "the last placed segment";
    EXPECT_TRUE(engine.TakeError("no segment to land on safely"));

    // This reports its own failed search first and then goes on to the safe landing, so both
    // errors come and the point is the same.
    EXPECT_EQ(level.PlacePetRideFailed(), Vec3(-10000 + 5, 0.1f, 0));
    EXPECT_TRUE(engine.TakeError("unable to find failed pet segment"));
    EXPECT_TRUE(engine.TakeError("no segment to land on safely"));
}

TEST_F(SegmentPlacement, ASafeLandingIsAheadOfTheHeroOrNewlyLaid) {
    LevelSegmentController& level = SpawnLevel(kTrack, kAllOnes);
    // Only the Intro lies there, so a safe segment is laid at once, without waiting for the view
    // to reach it.
    const Vec3 landing = level.NextSafeLandPosition();
    const LevelSegment* last = level.lastPlacedsegment();
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->name(), "Safe");
    EXPECT_EQ(landing, last->position() + Vec3(5, 0.1f, 0));
    // The second call finds the segment laid by the first, so repeated calls do not lengthen the
    // track.
    EXPECT_EQ(level.NextSafeLandPosition(), landing) << "the one ahead is taken, not another";
}

TEST_F(SegmentPlacement, TheContentCheckSaysWhatAWorldsTrackLacks) {
    // Checking has to be on before the level is spawned, as the problems are reported while it is
    // set up. It is switched off again before the expectations.
    Content::SetChecking(true);
    SpawnLevel(
        R"(
  - {name: Intro, LevelSegment: {segmentId: 1, endPos: 25, conditions: {flags: [Intro], speedRange: [1.2, 2]}}}
  - {name: A, LevelSegment: {segmentId: 4, endPos: 30, conditions: {intensity: 1, speedRange: [1.2, 2]}}}
  - {name: B, LevelSegment: {segmentId: 4, endPos: 30, conditions: {intensity: 2}}}
)",
        R"([{name: Ramp, range: [0, -1], intensities: ["1"]}, {name: Pets, hasPetMount: true, intensities: [P]}])");
    Content::SetChecking(false);
    // A and B share id 4 and are the two plain segments, with intensities 1 and 2, so 3 to 5 are
    // reported. The Intro starts at speed 1.2, above the default lower end of 1, and Pets is
    // listed behind the open-ended Ramp.
    for (const std::string_view problem :
         {"share the id 4", "exactly SafeToLand", "no Padding", "Intro\" is special but serves only speeds 1.2",
          "there are 2 plain segments", "no plain segment has intensity 3", "no plain segment has intensity 4",
          "no plain segment has intensity 5", "\"Pets\" must come before"}) {
        EXPECT_TRUE(engine.TakeError(problem)) << problem;
    }
}
