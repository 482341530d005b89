/*
 * Checks clips in their three uses: played by a ClipPlayer, as states of an Animator, and on a
 * Timeline. Each test spawns a small object tree from text, runs the engine for a set time, and
 * compares the keyed properties with values worked out from the keys. Bell sits on the root beside
 * the player and records the events called, so the tests can tell playing, which calls events,
 * from seeking, which does not.
 */
#include "engine/animation/Animator.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/animation/Timeline.h"
#include "engine/render/Atmosphere.h"
#include "support/TestEngine.h"

namespace {

/// Notes the events that clips call on it.
struct Bell : Component {
    void Ring(const ClipEvent& event) { rung.push_back(event.text); }

    std::vector<std::string> rung;
    CALLABLE(Component, Ring)
};
REGISTER(Bell);

// Box.move.x runs evenly from 0 to 10 over the second, so x is ten times the clip's time. The key
// on active has no value between true and false and switches at 0.5.
constexpr std::string_view kSlide = R"(
Bell: {}
ClipPlayer:
  clip:
    length: 1
    Box.move.x: [[0, 0], [end, 10, Linear]]
    Box.active: [[0, true], [0.5, false]]
    Box.Light.intensity: [[0, 2], [end, 4, Linear]]
    events: [[0.25, Ring, quarter], [end, Ring, end]]
children: [{name: Box, Light: {}}]
)";

TEST(Clips, KeyAnyPropertyOfAChildAndCallEventsUpToTheEnd) {
    TestEngine engine;
    Object& root = engine.Spawn(kSlide);
    Object& box = *root.Find("Box");
    const Bell& bell = *root.GetComponent<Bell>();

    engine.Seconds(0.3f);
    EXPECT_NEAR(box.localPosition().x, 3, 0.2f);
    EXPECT_TRUE(box.activeSelf());
    EXPECT_EQ(bell.rung, std::vector<std::string>{"quarter"});

    engine.Seconds(0.4f);
    EXPECT_FALSE(box.activeSelf());
    // At 0.7 s the intensity is 2 + 0.7 * 2 = 3.4. It goes on changing though Box is inactive by
    // then.
    EXPECT_NEAR(box.GetComponent<Light>()->intensity, 3.4f, 0.05f);

    engine.Seconds(1);
    EXPECT_FLOAT_EQ(box.localPosition().x, 10);
    EXPECT_EQ(bell.rung, (std::vector<std::string>{"quarter", "end"}));  // Once each, though it is over.
}

TEST(Clips, LoopsCallEveryLapsEventsAndCountTimeOn) {
    TestEngine engine;
    std::string looped(kSlide);
    // The 9 characters replaced are "length: 1" itself. The four spaces after the line break put
    // loop beside length, inside the clip.
    looped.replace(looped.find("length: 1"), 9, "length: 1\n    loop: true");
    Object& root = engine.Spawn(looped);
    engine.Seconds(2.5f);
    // In 2.5 laps "quarter" rings at 0.25, 1.25 and 2.25, and "end" at 1 and 2, which makes five.
    EXPECT_EQ(root.GetComponent<Bell>()->rung.size(), 5u);
    EXPECT_NEAR(root.GetComponent<ClipPlayer>()->time(), 2.5f, 0.02f);
    // The player's time runs on past the length, while the pose is taken from within the lap: 2.5
    // is 0.5 into the third, so x is 5.
    EXPECT_NEAR(root.Find("Box")->localPosition().x, 5, 0.2f);
}

TEST(Clips, CanBeSteppedByHandWhileDisabled) {
    TestEngine engine;
    Object& root = engine.Spawn(kSlide);
    auto& player = *root.GetComponent<ClipPlayer>();
    player.SetEnabled(false);
    engine.Frames(1);
    player.Play();
    // This step passes 0.25, so it rings "quarter", the one event expected at the end. The second
    // of frames that follows moves nothing, because the player is disabled.
    player.Advance(0.5f);
    EXPECT_FLOAT_EQ(root.Find("Box")->localPosition().x, 5);
    engine.Seconds(1);
    EXPECT_FLOAT_EQ(root.Find("Box")->localPosition().x, 5);

    player.Seek(0.9f);  // Shows the moment, and calls nothing.
    EXPECT_FLOAT_EQ(root.Find("Box")->localPosition().x, 9);
    EXPECT_EQ(root.GetComponent<Bell>()->rung, std::vector<std::string>{"quarter"});
}

TEST(Clips, AnUnknownChildOrPropertyIsALoadError) {
    TestEngine engine;
    // The names fail at different depths: no such child, no such property on the object, and no
    // such property on its Light. Spawning itself must throw, before anything plays.
    for (const std::string_view track : {"Nobody.move.x", "Box.wobble", "Box.Light.colour"}) {
        EXPECT_THROW(engine.Spawn(Format("ClipPlayer: {clip: {{0}: 1}}\nchildren: [{name: Box, Light: {}}]", track)),
                     ContentError)
            << track;
    }
}

// Idle and Run swap on Speed, while Jump is entered by the trigger Hop and goes to Idle when it
// ends. The second layer starts at weight 0, so its Wave has no effect until a test raises the
// weight.
constexpr std::string_view kFrog = R"(
Bell: {}
Animator:
  graph:
    parameters: {Speed: 0}
    states:
      Idle: {length: 1, loop: true, body.turn: {wave: 5}, to: {Run: Speed > 0.5}}
      Run: {length: 0.5, loop: true, speed: Speed, body.move.x: {wave: 1}, to: {Idle: Speed < 0.5}}
      Jump: {on: Hop, length: 0.4, body.move.y: [[0, 0], [0.2, 1], [end, 0]], events: [[end, Ring, landed]], next: Idle}
    layers:
      - {weight: 0, states: {Wave: {length: 1, loop: true, arm.turn: 90}}}
children: [{name: body, children: [{name: arm}]}]
)";

TEST(StateMachines, FollowParametersAndTriggers) {
    TestEngine engine;
    Object& root = engine.Spawn(kFrog);
    auto& animator = *root.GetComponent<Animator>();
    engine.Frames(1);
    EXPECT_TRUE(animator.IsIn("Idle"));

    animator.SetFloat("Speed", 1);
    engine.Frames(2);
    EXPECT_TRUE(animator.IsIn("Run"));

    std::vector<std::string> finished;
    animator.stateFinished.Connect(&animator, [&](AnimationName state) { finished.emplace_back(state.text()); });
    animator.SetTrigger("Hop");
    engine.Frames(2);
    EXPECT_TRUE(animator.IsIn("Jump"));
    // Jump lasts 0.4 s, so half a second takes it past its end, where "landed" rings.
    engine.Seconds(0.5f);
    EXPECT_EQ(root.GetComponent<Bell>()->rung, std::vector<std::string>{"landed"});
    EXPECT_NE(std::ranges::find(finished, "Jump"), finished.end());
    EXPECT_FALSE(animator.IsIn("Jump"));  // It went on to Idle, and Speed took it on to Run.
}

TEST(StateMachines, NormalisedTimeGrowsAndReplayingNeedsATime) {
    TestEngine engine;
    Object& root = engine.Spawn(kFrog);
    auto& animator = *root.GetComponent<Animator>();
    engine.Seconds(1.5f);
    // Idle is 1 s long, so 1.5 s gives 1.5: the whole part counts laps and is not wrapped away.
    EXPECT_NEAR(animator.currentState().normalizedTime, 1.5f, 0.05f);

    // Playing the state it is already in changes nothing unless a time is given, so code may ask
    // for the same state repeatedly without restarting it.
    animator.Play("Idle");
    EXPECT_NEAR(animator.currentState().normalizedTime, 1.5f, 0.05f);
    animator.Play("Idle", 0.25f);
    EXPECT_FLOAT_EQ(animator.currentState().normalizedTime, 0.25f);

    animator.SetEnabled(false);
    engine.Seconds(1);
    animator.SetEnabled(true);
    EXPECT_TRUE(animator.IsIn("Idle"));
    EXPECT_FLOAT_EQ(animator.currentState().normalizedTime, 0.25f);  // Kept while it was disabled.
}

TEST(StateMachines, LayersWeighTheirPose) {
    TestEngine engine;
    Object& root = engine.Spawn(kFrog);
    auto& animator = *root.GetComponent<Animator>();
    Object& arm = *root.Find("body/arm");
    // The last argument picks layer 1, and the empty one leaves the time unset. Wave then runs at
    // weight 0 and the arm stays at 0 degrees; at weight 0.5 it gets half of 90, which is 45.
    animator.Play("Wave", {}, 1);
    engine.Frames(2);
    EXPECT_NEAR(EulerAngles(arm.localRotation()).z, 0, 0.01f);
    animator.SetLayerWeight(1, 0.5f);
    engine.Frames(2);
    EXPECT_NEAR(EulerAngles(arm.localRotation()).z, 45, 0.5f);
}

TEST(StateMachines, UnknownStatesAreErrorsAndRunWithoutBeingSeen) {
    TestEngine engine;
    // The first graph leads to a state that does not exist, the second tests a parameter that was
    // never declared. Both must fail at load, not when the transition is first tried.
    EXPECT_THROW(engine.Spawn("Animator: {graph: {states: {A: {to: {B: done}}}}}"), ContentError);
    EXPECT_THROW(engine.Spawn("Animator: {graph: {states: {A: {to: {A: Missing > 1}}}}}"), ContentError);
}

TEST(Timelines, PlayOnlyWhenToldAndSeekWithoutCues) {
    TestEngine engine;
    Object& root = engine.Spawn(R"(
Bell: {}
Timeline: {clip: {length: 2, Door.move.y: [[0, 0], [end, 4, Linear]], events: [[1, Ring, cue]]}}
children: [{name: Door}]
)");
    auto& timeline = *root.GetComponent<Timeline>();
    Object& door = *root.Find("Door");
    engine.Seconds(1);
    EXPECT_FALSE(timeline.isPlaying());

    timeline.speed = 2;
    timeline.Play();
    // At speed 2 this is 1.5 s of the clip, so the door is at 1.5 / 2 * 4 = 3 and the cue at 1 has
    // been passed.
    engine.Seconds(0.75f);
    EXPECT_NEAR(door.localPosition().y, 3, 0.1f);
    EXPECT_EQ(root.GetComponent<Bell>()->rung, std::vector<std::string>{"cue"});

    timeline.Rewind();
    EXPECT_FALSE(timeline.isPlaying());
    EXPECT_FLOAT_EQ(door.localPosition().y, 0);
    // The jump from 0 to 1.5 crosses the cue at 1 again, yet the bell's count must stay at one.
    timeline.Seek(1.5f);
    EXPECT_FLOAT_EQ(door.localPosition().y, 3);
    EXPECT_EQ(root.GetComponent<Bell>()->rung.size(), 1u);
}

TEST(Timelines, SpansWeighTheirClips) {
    // The weight rises from 1 to 1.5 and falls from 2 to 3, so 1.25 and 2.5 both give a half. It
    // is 0 at both ends and outside them.
    const TimelineSpan span{.from = 1, .to = 3, .fadeIn = 0.5f, .fadeOut = 1};
    const struct {
        float at, weight;
    } cases[] = {{0.5f, 0}, {1, 0}, {1.25f, 0.5f}, {1.5f, 1}, {2, 1}, {2.5f, 0.5f}, {3, 0}, {4, 0}};
    for (const auto& [at, weight] : cases) EXPECT_NEAR(span.WeightAt(at), weight, 1e-5f) << at;
}

}  // namespace
