/*
 * Tests parts of the game's shell against a live engine: material warm-up, layered cameras, the
 * revive ghost, seasonal dressing, and the developer tools for pictures, costumes and video. A
 * test that needs the engine makes its own TestEngine, spawns objects from inline YAML or a
 * content address, advances frames or seconds, and then reads component state, the log,
 * preferences or the drawn picture. Game events are raised directly with CallEvent, and their
 * effects are mostly checked at once, without a frame between. Screen size, time scale and the
 * remote configuration file are reached through statics or the disk rather than the test's own
 * objects, so the tests that change them put them back.
 */
#include <gmock/gmock.h>

#include <set>

#include "engine/animation/Animator.h"
#include "engine/animation/CameraRig.h"
#include "engine/animation/ParticleEmitter.h"
#include "engine/base/Files.h"
#include "engine/base/Format.h"
#include "engine/core/Application.h"
#include "engine/core/Preferences.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Atmosphere.h"
#include "engine/render/DrawList.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenGraphics.h"
#include "engine/render/Screen.h"
#include "engine/render/Sky.h"
#include "engine/ui/Image.h"
#include "foundation/events/CharacterEvents.h"
#include "foundation/events/GameEvents.h"
#include "game/Game.h"
#include "game/GameConfig.h"
#include "game/ZabuGhost.h"
#include "game/camera/LowResCamera.h"
#include "game/camera/VirtualCameraManager.h"
#include "game/dev/CostumesTester.h"
#include "game/dev/DebugVideo.h"
#include "game/dev/ScreenshotHelper.h"
#include "game/dev/ScreenshotTaker_Icons.h"
#include "game/motion/ForceObjects.h"
#include "game/quality/WarmupMaterials.h"
#include "game/scenery/FestivityChangers.h"
#include "game/scenery/FestivityManager.h"
#include "support/TestEngine.h"

namespace {

/// Runs a warm-up template to its end, and says how many frames it took.
int RunWarmup(TestEngine& engine, std::string_view yaml) {
    // The sequence is started by hand and then driven one frame at a time, so the returned number
    // counts the frames needed after StartSequence itself has returned.
    auto& warmup = engine.Spawn<WarmupMaterials>(yaml);
    const SequenceHandle run = warmup.StartSequence(warmup.Warmup());
    int frames = 0;
    // The cap of 100 turns a warm-up that never ends into a failed expectation below instead of a
    // hung test run.
    while (run.isRunning() && frames < 100) {
        engine.Frames(1);
        ++frames;
    }
    EXPECT_FALSE(run.isRunning());
    return frames;
}

// The same template is run twice under one engine. The first run leaves a version number in the
// preferences for each list, and the second run must find those numbers and skip the drawing.
TEST(WarmupMaterials, DrawsEachListInBatchesOnceAndSkipsItAfterwards) {
    TestEngine engine;
    // Effects holds four materials and water two: with three previews, two batches and one.
    const auto yaml = R"(
        WarmupMaterials: {materialLists: [game/warmup/effects, game/warmup/water]}
        children: [{Model: level/models/crate, repeat: 3}])";
    const int first = RunWarmup(engine, yaml);
    // The key is built from the last part of the list's address, so game/warmup/effects is
    // remembered as WarmedUpMaterials_effects. The stored value is the list's version, not a plain
    // yes or no.
    EXPECT_EQ(Preferences::GetInt("WarmedUpMaterials_effects"), 1);
    EXPECT_EQ(Preferences::GetInt("WarmedUpMaterials_water"), 1);
    EXPECT_TRUE(engine.log.Contains("Warmup materials finished (water)"));

    const int second = RunWarmup(engine, yaml);
    EXPECT_TRUE(engine.log.Contains("Warmup materials skipped (effects:1)"));
    // A skipped run has an exact cost: three frames for each of the two lists and one more, seven
    // in all. The first run is only held below ten, so its batches may be spread differently
    // without breaking the test.
    EXPECT_EQ(second, 2 * 3 + 1);
    EXPECT_LT(first, 10);
}

TEST(WarmupMaterials, AListWithNothingToDrawOnIsLeftForTheNextStart) {
    TestEngine engine;
    // The template has no children, so there is no MeshRenderer on which the list's materials
    // could be shown.
    RunWarmup(engine, "WarmupMaterials: {materialLists: [game/warmup/ghosts]}");
    EXPECT_TRUE(engine.log.Contains("Warmup materials (ghosts) has no preview renderer"));
    // The key must stay absent. Had a version been written here, the next start would take the
    // list for done although nothing was drawn.
    EXPECT_FALSE(Preferences::HasKey("WarmedUpMaterials_ghosts"));
}

TEST(WarmupMaterials, TheBootListsFillTheLoadingBar) {
    // The boot makes six steps of its own, and each list one more, of the fourteen.
    TestEngine engine;
    auto& warmup = engine.Spawn<WarmupMaterials>("use: game/warmup");
    // The previews are searched for with inactive objects included, since a preview may be
    // switched off while it waits for its batch.
    EXPECT_EQ(warmup.GetComponentsInChildren<MeshRenderer>(Search::IncludeInactive).size() > 0, true);
    const SequenceHandle run = warmup.StartSequence(warmup.Warmup());
    EXPECT_TRUE(engine.RunUntil([&] { return !run.isRunning(); }));
    for (const char* list : {"track", "pickups", "foliage", "scenery", "characters", "ghosts", "water", "effects"}) {
        // The expected version is read from the list's own content, so raising a version there
        // needs no change here. The list's name is added to the message to tell which of the eight
        // failed.
        const int version = Content::Load<WarmupMaterialInfo>(std::string("game/warmup/") + list)->version;
        EXPECT_EQ(Preferences::GetInt(std::string("WarmedUpMaterials_") + list), version) << list;
    }
}

TEST(WarmupMaterials, ItsBatchesAreDrawnEvenWhileTheGameLoads) {
    TestEngine engine;
    // Draw calls are what this test counts, so it needs graphics that really draw, started before
    // the first frame.
    StartOffscreenGraphics();
    // Loading is switched on before the warm-up starts and is still expected to be on at the end:
    // the warm-up has to get its frames drawn without ending the load.
    Application::SetLoading(true);
    auto& warmup = engine.Spawn<WarmupMaterials>("use: game/warmup");
    const size_t previews = warmup.GetComponentsInChildren<MeshRenderer>(Search::IncludeInactive).size();
    size_t batches = 0;
    for (const char* list : {"track", "pickups", "foliage", "scenery", "characters", "ghosts", "water", "effects"}) {
        const size_t materials =
            Content::Load<WarmupMaterialInfo>(std::string("game/warmup/") + list)->materialInfos.size();
        // Division rounded up: four materials on three previews give (4 + 3 - 1) / 3 = 2 batches,
        // and two materials give 4 / 3 = 1. Lists do not share a batch, so the rounding is done
        // per list before adding. There must be at least one preview, or this divides by zero.
        batches += (materials + previews - 1) / previews;
    }
    const SequenceHandle run = warmup.StartSequence(warmup.Warmup());
    engine.Frame();  // Which shows the previews as they were made, before the warm-up puts them away.
    size_t batchesDrawn = 0;
    for (int frame = 0; frame < 100 && run.isRunning(); ++frame) {
        // Adds one for a frame that drew something, however many draw calls it made. The
        // statistics are read only when Frame returns true, so the figures of an earlier frame are
        // not counted again.
        batchesDrawn += engine.Frame() && Graphics::lastFrameStats().drawCalls > 0;
    }
    EXPECT_FALSE(run.isRunning());
    // Equality works both ways: a batch that was never shown makes the count too small, and a
    // batch held for two drawn frames makes it too large.
    EXPECT_EQ(batchesDrawn, batches);
    EXPECT_TRUE(Application::isLoading()) << "and the load goes on as it was";
}

// A sway turns a whole turn for every 1 on its curve, so one that is meant to rock must keep to small values on it,
// else what hangs from a balloon or a branch turns upside down as the run goes on.
TEST(SimpleAnimate, WhatSwaysKeepsTheRightWayUpHoweverLongItWaits) {
    // Each row names a prefab and the descendant in it that carries the sway. The part is looked
    // up by name and dereferenced, so renaming it in the content means changing it here too.
    const struct {
        const char* address;
        const char* part;
    } swaying[] = {
        {"worlds/treetops/entities/balloon-fish", "Sway"},
        {"worlds/jungle/entities/lianas", "Visuals"},
        {"worlds/jungle/entities/bee", "Visuals"},
        {"worlds/beach/entities/balloons", "Visuals"},
    };
    TestEngine engine;
    for (const auto& [address, part] : swaying) {
        Object& thing = engine.Spawn(Format("use: {0}", address));
        Object& swayed = *thing.FindDescendant(part);
        // The y part of the object's up direction is the cosine of its lean: 1 when upright, 0
        // when lying on its side, negative when upside down. The smallest value met is therefore
        // the worst lean.
        float leastUpright = 1;
        // 120 steps of half a second make the minute that the message speaks of, long enough for a
        // slow drift to show.
        for (int step = 0; step < 120; ++step) {
            engine.Seconds(0.5f);
            leastUpright = std::min(leastUpright, Dot(swayed.up(), Vec3(0, 1, 0)));
        }
        // The limit is cos 20°, about 0.94. A lean of 15° gives 0.966 and passes, while one of 25°
        // gives 0.906 and fails.
        EXPECT_GT(leastUpright, std::cos(20 * kDegToRad)) << address << " leans too far within a minute";
        thing.Destroy();
    }
}

TEST(ForceObjects, APieceThatIsGoneIsPassedOverAndTheOthersGoBackToTheirOwnPlaces) {
    TestEngine engine;
    Object& crate = engine.Spawn(R"(
        ForceObjects: {objects: [A, B, C]}
        children:
          - {name: A, at: [1, 0], RigidBody: {isKinematic: true}, BoxCollider: {}}
          - {name: B, at: [2, 0], RigidBody: {isKinematic: true}, BoxCollider: {}}
          - {name: C, at: [3, 1], turn: 30, RigidBody: {isKinematic: true}, BoxCollider: {}})");
    auto& force = *crate.GetComponent<ForceObjects>();
    // B is removed while the list in ForceObjects still names it. The frame that follows lets the
    // removal settle before the pieces are pushed, so both ForceObjs and ResetObjects have to step
    // over the gap.
    crate.Find("B")->Destroy();
    engine.Frames(1);

    force.ForceObjs();
    engine.Seconds(0.5f);
    // Proves that the push moved something. Without this, the checks after the reset would also
    // pass if ForceObjs did nothing.
    EXPECT_NE(crate.Find("C")->localPosition(), Vec3(3, 1, 0));
    force.ResetObjects();
    EXPECT_EQ(crate.Find("A")->localPosition(), Vec3(1, 0, 0));
    EXPECT_EQ(crate.Find("C")->localPosition(), Vec3(3, 1, 0));
    // The piece must end kinematic as it began, or it would go on moving under physics after being
    // put back.
    EXPECT_TRUE(crate.Find("C")->GetComponent<RigidBody>()->isKinematic());
}

TEST(LowResCameraLayer, SizesTheLevelAndTheDistanceFromTheScreenAndKeepsTheirLensesAlike) {
    TestEngine engine;
    // The size is kept because it is set through a static call and would otherwise carry over into
    // later tests. It is restored on the last line.
    const Vec2i screen = Screen::size();
    Screen::SetSize({1920, 1080});
    Object& lens = engine.Spawn(R"(
        Camera: {clear: Depth, farClip: 78, fieldOfView: 32}
        LowResCameraLayer: {backgroundCamera: Distance, scaleDynamically: false}
        children: [{name: Distance, Camera: {isMain: false, order: -1, nearClip: 78}, LowResCamera: {}}])");
    const auto& layer = *lens.GetComponent<LowResCameraLayer>();
    const auto& distance = *lens.Find("Distance")->GetComponent<LowResCamera>();
    engine.Frames(1);
    // 1344 by 756 is 0.7 of 1920 by 1080, and the distance's 672 by 378 is half of that again.
    EXPECT_EQ(layer.targetSize(), Vec2i(1344, 756));
    EXPECT_EQ(distance.target, Vec2i(672, 378));
    // The distance's camera is given no field of view in the YAML, so the 32 can only have been
    // passed on from the level's camera.
    EXPECT_FLOAT_EQ(distance.camera()->fieldOfView, 32);

    // A new screen is followed at once, however recent the last change; neither is smaller than 240 high.
    Screen::SetSize({640, 360});
    // The lens is changed together with the screen, on the level's camera alone, to show that the
    // angle is followed while running and not just copied once at the start.
    lens.GetComponent<Camera>()->fieldOfView = 40;
    engine.Frames(1);
    EXPECT_EQ(layer.targetSize(), Vec2i(448, 252));
    // 0.7 of 640 by 360 is 448 by 252, which is high enough to stand. Half of that would be 126
    // high, so the height is raised to 240 and the width follows the screen's shape: 240 * 16 / 9
    // = 426.7, rounded to 427.
    EXPECT_EQ(distance.target, Vec2i(427, 240));
    EXPECT_FLOAT_EQ(distance.camera()->fieldOfView, 40);

    lens.GetComponent<Camera>()->SetEnabled(false);
    engine.Frames(1);
    EXPECT_FALSE(distance.camera()->enabled()) << "the distance is drawn only for the level";
    Screen::SetSize(screen);
}

TEST(LowResCameraLayer, TheLevelLiesOverItsDistanceOnTheScreenAndInTheBackdrop) {
    // The worlds draw the distance second; the picture is the same either way, and after a new size too.
    for (const int distanceOrder : {-1, 1}) {
        SCOPED_TRACE(distanceOrder);
        TestEngine engine;
        StartOffscreenGraphics();
        const Vec2i screen = Screen::size();
        Screen::SetSize({100, 100});
        // The whole scene hangs under a parent far off to the side, so nothing near the origin can
        // come into the picture.
        Object& stage = engine.Spawn("at: [-10000, 0]");
        // The two cameras split the depth at 60 units, the level seeing up to it and the distance
        // beyond it. From z = -50 the red cubes at z = 0 are 50 away and belong to the level,
        // while the green slab at z = 40 is 90 away and belongs to the distance. Braces are
        // doubled because Format reads single ones as places to fill.
        engine.Spawn(Format(R"(
            at: [0, 0, -50]
            Camera: {{farClip: 60}}
            LowResCameraLayer: {{backgroundCamera: Distance, scaleDynamically: false, scaleForeground: 1,
                                scaleRatio: 0.5, minimalHeight: 10}}
            children: [{{name: Distance, Camera: {{isMain: false, order: {0}, nearClip: 60}}, LowResCamera: {{}}}}])",
                            distanceOrder),
                     &stage);
        engine.Spawn("{at: [0, 0, 40], scale: [100, 100, 1], Cube: {values: {baseTint: 00ff00, lighting: 0}}}", &stage);
        engine.Spawn("{at: [-4, 0], scale: 3, Cube: {values: {baseTint: ff0000, lighting: 0}}}", &stage);
        // This cube is half transparent, so half its red over the green behind gives 0.5 of each,
        // the mix expected on the right of the picture.
        engine.Spawn("{at: [4, 0], scale: 3, Cube: {values: {baseTint: ff0000, lighting: 0, alpha: 0.5}}}", &stage);
        const auto seen = [](const Bitmap& picture, int x, int y) { return picture.ColorAt(x, y).rgba(); };
        // Compares all four channels as one distance. The slack of 0.05 covers rounding to 8 bits,
        // where 0.5 becomes 128 / 255 = 0.502, but not a wrong layer.
        const auto near = [](Vec4 seen, Vec4 expected) { return glm::distance(seen, expected) < 0.05f; };

        engine.Frames(2);
        Bitmap picture = Graphics::ReadScreen();
        // At 50 units a pixel is about a quarter of a unit: the cubes stand 15 pixels either side of the middle.
        EXPECT_TRUE(near(seen(picture, 50, 50), {0, 1, 0, 1})) << "the distance shows where the level is clear";
        EXPECT_TRUE(near(seen(picture, 35, 50), {1, 0, 0, 1})) << "and is hidden where it is solid";
        EXPECT_TRUE(near(seen(picture, 65, 50), {0.5f, 0.5f, 0, 1})) << "and shows through what is translucent";

        // The menus' blurred picture is of both.
        Graphics::overlay().AddQuad({&Graphics::backdrop()},
                                    DrawList::MakeQuad({0, 0, 100, 100}, {0, 0, 1, 1}, kWhite));
        // The quad covers the whole 100 by 100 screen, so what is read back after this frame is
        // the backdrop picture and not the cameras' direct output.
        engine.Frames(1);
        picture = Graphics::ReadScreen();
        // Row 90 lies well clear of the cubes, which stand around row 50, so green here means that
        // the distance has reached the backdrop.
        EXPECT_TRUE(near(seen(picture, 50, 90), {0, 1, 0, 1}));

        // A new size gives both cameras new pictures in the same frame; the one laid under is the one drawn.
        Screen::SetSize({120, 100});
        // A single frame is allowed after the change of size, so a stale picture left from the old
        // size would show up here.
        engine.Frames(1);
        picture = Graphics::ReadScreen();
        EXPECT_TRUE(near(seen(picture, 60, 90), {0, 1, 0, 1}));
        // Restored inside the loop, since the next pass reads the current size as the one to go
        // back to.
        Screen::SetSize(screen);
    }
}

TEST(GameConfig, KudosCheckpointsFollowTheTableThenComeEveryThousandMetres) {
    struct Case {
        int64_t distance;
        int checkpoint, reward;
    };
    // The cases sit on both sides of the boundaries. A checkpoint is the next one strictly ahead,
    // so standing exactly on 500 gives 1000, and 2999 gives 3000 while 3000 already gives 4000.
    for (const auto [distance, checkpoint, reward] : {Case{1, 500, 1}, Case{500, 1000, 2}, Case{2999, 3000, 5},
                                                      Case{3000, 4000, 5}, Case{3999, 4000, 5}, Case{4000, 5000, 5}}) {
        const auto found = GameConfig::GetKudosCheckpointConfigForDistance(distance);
        // The result may be empty and is dereferenced below, so an empty one has to end the test
        // here.
        ASSERT_TRUE(found) << distance;
        EXPECT_EQ(found->distance, checkpoint) << distance;
        EXPECT_EQ(found->rewardAmount, reward) << distance;
    }
    // Zero and negative distances have no checkpoint at all, although 1 metre already leads to the
    // one at 500.
    EXPECT_FALSE(GameConfig::GetKudosCheckpointConfigForDistance(0));
    EXPECT_FALSE(GameConfig::GetKudosCheckpointConfigForDistance(-5));
}

// Records the camera ids in the order in which the changes are told, so that a test can compare
// the whole history at once.
struct CameraChanges : Referent {
    CameraChanges() : registration(VirtualCameraChangeEvent::Register<&CameraChanges::On>(this)) {}
    void On(const VirtualCameraChangeEvent& event) { seen.push_back(event.virtualCameraId); }
    // Kept as a member so that the registration lives as long as the object whose address was
    // handed to Register.
    Tavrin::EventRegistration registration;
    std::vector<VirtualCameraId> seen;
};

TEST(VirtualCameraManager, BringsTheLiveCameraToTheFrontAndTellsOnlyOfChanges) {
    TestEngine engine;
    // Created before the first activation, so that the history starts with it.
    CameraChanges changes;
    auto& death =
        engine.Spawn<VirtualCamera>("{VirtualCamera: {priority: 5}, VirtualCameraManager: {cameraId: Death}}");
    VirtualCameraManager::Activate(VirtualCameraId::Death);
    // Asking again for the camera that is already live must tell nobody; the history at the end
    // holds Death once.
    VirtualCameraManager::Activate(VirtualCameraId::Death);
    // The live camera gets 20 whatever it was spawned with, here 5.
    EXPECT_EQ(death.priority, 20);

    // One that is not there yet is still recorded, and comes up live when it appears.
    VirtualCameraManager::Activate(VirtualCameraId::Shop);
    // Standing down sets the priority to 0 and does not bring back the 5 from the YAML. It happens
    // even though no Shop camera exists yet to take over.
    EXPECT_EQ(death.priority, 0);
    auto& shop = engine.Spawn<VirtualCamera>("{VirtualCamera: {}, VirtualCameraManager: {cameraId: Shop}}");
    // The manager looks at the recorded id as it appears, so the late camera is live straight
    // after Spawn. No second Shop event is told for it, as the history shows.
    EXPECT_EQ(shop.priority, 20);
    VirtualCameraManager::Activate(VirtualCameraId::None);
    EXPECT_EQ(shop.priority, 0);
    // Four activations and one late spawn leave three entries.
    EXPECT_EQ(changes.seen, (std::vector{VirtualCameraId::Death, VirtualCameraId::Shop, VirtualCameraId::None}));
}

}  // namespace

namespace {

TEST(ZabuGhost, WaitsHiddenUntilTheReviveShowsIt) {
    TestEngine engine;
    auto& angel = engine.Spawn<ZabuGhost>("use: game/zabu-ghost");
    // Spawning is enough for the ghost to make itself known through Game::zabuGhost, and no frame
    // is needed first.
    EXPECT_EQ(Game::zabuGhost.get(), &angel);
    Object& model = *angel.object().Find("Ghost/Figure");
    Object& props = *model.FindDescendant("Props");
    // The figure, its props and the light are separate switches, and the negated "or" demands that
    // all three are off.
    EXPECT_FALSE(model.activeSelf() || props.activeSelf() || angel.lightFX->activeSelf());

    // The place is set while the ghost is still hidden, so it does not show for a moment where it
    // was spawned.
    angel.SetInitialPosition({-10000, 3, 0});
    angel.SetVisible(true);
    angel.PlayReviveAnimation();
    engine.Frames(2);
    EXPECT_TRUE(model.activeSelf() && props.activeSelf() && angel.lightFX->activeSelf());
    EXPECT_EQ(angel.ghost->position(), Vec3(-10000, 3, 0));
}

// The look-alike and what it wears start in the hero's last pose, the end of the state he was in, and rise together
// into the revive's own state.
TEST(ZabuGhost, TakesUpTheHerosLastPoseAndRisesWithItsPropsIntoTheRevive) {
    TestEngine engine;
    auto& angel = engine.Spawn<ZabuGhost>("use: game/zabu-ghost");
    Animator& hero = *engine.Spawn("use: characters/zabu/figure").GetComponent<Animator>();
    Animator& model = *angel.object().Find("Ghost/Figure")->GetComponent<Animator>();
    // What the figure wears has an Animator of its own. Both have to be given the same states, or
    // the props would come away from the body.
    Animator& props = *angel.object().Find("Ghost/Figure")->FindDescendant("Props")->GetComponent<Animator>();
    hero.Play("Idle", 0.3f);
    engine.Frames(1);
    angel.SetVisible(true);
    // The state is taken over from the hero but not his place in it: he was started 0.3 of the way
    // through Idle, while the look-alike must stand at 1 or later, where the state has ended.
    angel.SetInitialState(hero);
    for (Animator* each : {&model, &props}) {
        EXPECT_TRUE(each->IsIn("Idle"));
        EXPECT_GE(each->currentState().normalizedTime, 1) << "at its end";
    }
    angel.PlayReviveAnimation();
    engine.Frames(1);
    EXPECT_TRUE(model.IsIn("TransitionRevive"));
    EXPECT_TRUE(props.IsIn("TransitionRevive"));
}

// From the hero's last pose, the look-alike takes half a second of game time to come wholly into the revive's pose: a
// figure that starts in that pose outright is the measure.
TEST(ZabuGhost, FadesFromTheHerosLastPoseIntoTheReviveOverHalfASecond) {
    TestEngine engine;
    auto& angel = engine.Spawn<ZabuGhost>("use: game/zabu-ghost");
    Animator& hero = *engine.Spawn("use: characters/zabu/figure").GetComponent<Animator>();
    Object& measure = engine.Spawn("use: characters/zabu/figure");
    Object& figure = *angel.object().Find("Ghost/Figure");
    hero.Play("DeadSlide");
    // Gives the hero's Animator a frame to enter DeadSlide before his state is read.
    engine.Frames(1);
    angel.SetVisible(true);
    angel.SetInitialState(hero);
    engine.Frames(1);
    angel.PlayReviveAnimation();
    // Started right after the ghost's revive with no frame between, so both figures are at the
    // same moment of the animation whenever they are compared. A frame's offset could by itself
    // exceed the final tolerance.
    measure.GetComponent<Animator>()->Play("TransitionRevive", 0.0f);
    // How far the look-alike's body stands from the measure's, over the bones that the fall bends most.
    const auto apart = [&] {
        // Adds up, for three bones, the gap in position and one minus the size of the rotations'
        // dot product, which is 0 for equal rotations and 1 for a half turn. The absolute value is
        // needed because a quaternion and its negative are the same rotation. Local values are
        // used, so where the figures stand does not matter.
        float distance = 0;
        for (const char* bone : {"root/pivot", "root/pivot/hips", "root/pivot/hips/chest"}) {
            const Object& a = *figure.Find(bone);
            const Object& b = *measure.Find(bone);
            distance += glm::length(a.localPosition() - b.localPosition()) +
                        (1 - std::abs(glm::dot(a.localRotation(), b.localRotation())));
        }
        return distance;
    };
    engine.Frames(1);
    const float atStart = apart();
    EXPECT_GT(atStart, 0.1f) << "the fall's pose is far from the revive's";
    engine.Seconds(0.4f);
    // The limit is a share of the starting gap, because the measure mixes lengths and rotations
    // and has no unit of its own.
    EXPECT_GT(apart(), 0.02f * atStart) << "at 0.4 s the fall still shows";
    EXPECT_LT(apart(), atStart);
    // Brings the total to 0.55 s and the one frame before it, just past the half second of the
    // fade.
    engine.Seconds(0.15f);
    EXPECT_LT(apart(), 1e-3f) << "by 0.55 s it is the revive's pose alone";
}

}  // namespace

namespace {

TEST(Festivity, TheReindeerHatBringsChristmasAndThePumpkinHalloween) {
    TestEngine engine;
    engine.Spawn("{use: boot, with: {UI: {active: false}}}");
    // The changer picks among its siblings by name, and Plain alone starts active. The world's own
    // fog, 88aacc, differs from both seasons' so that each change can be told apart.
    Object& world = engine.Spawn(R"(
        Atmosphere: {fogColor: 88aacc}
        FestivityManager: {halloweenSetup: {fogColor: 402050}, christmasSetup: {fogColor: e8f0ff}}
        children:
          - {name: Decorations, Festivity_ObjectChanger: {_default: Plain, halloween: Pumpkins, christmas: Baubles}}
          - {name: Plain}
          - {name: Pumpkins, active: false}
          - {name: Baubles, active: false})");
    engine.Frames(1);
    // The names of the visible objects are joined, so comparing with one name also proves the
    // others hidden: two at once would read "PlainBaubles".
    const auto shown = [&] {
        std::string names;
        for (const char* name : {"Plain", "Pumpkins", "Baubles"}) {
            if (world.Find(name)->activeSelf()) names += name;
        }
        return names;
    };
    auto& atmosphere = *world.GetComponent<Atmosphere>();
    EXPECT_EQ(shown(), "Plain");

    PlayerHeadGearChangedEvent{.customizationId = "Item_Headgear_Reindeer"}.CallEvent();
    EXPECT_EQ(shown(), "Baubles");
    EXPECT_EQ(atmosphere.fogColor, Color::Hex(0xe8f0ff));
    PlayerHeadGearChangedEvent{.customizationId = "Item_Headgear_Pumpkin"}.CallEvent();
    EXPECT_EQ(shown(), "Pumpkins");
    EXPECT_EQ(atmosphere.fogColor, Color::Hex(0x402050));
    // A hat that belongs to no season has to undo everything, including the fog, which means the
    // world's own colour must outlive two seasons in a row.
    PlayerHeadGearChangedEvent{.customizationId = "Item_Headgear_Viking"}.CallEvent();
    EXPECT_EQ(shown(), "Plain");
    EXPECT_EQ(atmosphere.fogColor, Color::Hex(0x88aacc));
}

TEST(Festivity, AWorldShownWithoutTheGameKeepsItsOwnLight) {
    TestEngine engine;
    Object& world = engine.Spawn("{use: worlds/jungle/scenery/air}");
    // Read before the first frame, so that a manager changing the fog in that frame would be
    // noticed.
    const Color fog = world.GetComponent<Atmosphere>()->fogColor;
    engine.Frames(1);
    EXPECT_EQ(world.GetComponent<Atmosphere>()->fogColor, fog);
}

}  // namespace

namespace {

// The Jungle's own sky, light and ground, as the season's hat changes; a segment made later is dressed too.
TEST(Festivity, TheJungleDressesItsSkyItsLightAndItsGroundForTheSeason) {
    TestEngine engine;
    engine.Spawn("{use: boot, with: {UI: {active: false}}}");
    Object& sky = engine.Spawn("{use: worlds/jungle/scenery/air}");
    Object& segment = engine.Spawn("{use: worlds/jungle/segments/p01-stroll}");
    Object& forest = engine.Spawn("{use: worlds/jungle/scenery/near}");
    engine.Frames(1);
    const MeshRenderer& ruin = *forest.Find("Ruin")->GetComponent<MeshRenderer>();
    // Materials are compared by address, to tell whether the very same one is in use and not one
    // that merely looks alike.
    const Material* plainRuin = ruin.sharedMaterial().get();
    auto& atmosphere = *sky.GetComponent<Atmosphere>();
    auto& light = *sky.GetComponent<Light>();
    const Color daylight = light.color;
    const auto dressed = [](const Object& root, std::string_view season) {
        // Counts the changers under the root whose child for the season is showing. The child is
        // dereferenced, so each changer in the tree must have one by that name.
        int shown = 0;
        for (const Festivity_ObjectChanger* changer : root.GetComponentsInChildren<Festivity_ObjectChanger>()) {
            if (changer->object().Find(season)->activeSelf()) ++shown;
        }
        return shown;
    };
    // Without a changer in the segment, the expected zeros below would pass without proving
    // anything.
    ASSERT_GT(segment.GetComponentsInChildren<Festivity_ObjectChanger>().size(), 0u);
    EXPECT_EQ(dressed(segment, "Halloween") + dressed(segment, "Christmas"), 0);

    PlayerHeadGearChangedEvent{.customizationId = "Item_Headgear_Pumpkin"}.CallEvent();
    EXPECT_GT(dressed(segment, "Halloween"), 0);
    EXPECT_EQ(atmosphere.sky.get(), Content::Load<Sky>("worlds/jungle/scenery/sky-halloween"));
    EXPECT_NE(light.color, daylight);
    // A copy of a segment that is already dressed must come out dressed as well.
    EXPECT_GT(dressed(segment.Clone(), "Halloween"), 0);
    const Material* halloweenRuin = ruin.sharedMaterial().get();
    EXPECT_NE(halloweenRuin, plainRuin);

    PlayerHeadGearChangedEvent{.customizationId = "Item_Headgear_Reindeer"}.CallEvent();
    EXPECT_EQ(dressed(segment, "Halloween"), 0);
    EXPECT_GT(dressed(segment, "Christmas"), 0);
    // A segment built afterwards from its file, as the run builds them, comes dressed.
    const Object& built = engine.Spawn("{use: worlds/jungle/segments/p01-stroll}");
    // The counts must be equal, not just above zero: the segment built now and the one that
    // changed hats along the way have to agree on every crate or ornament.
    EXPECT_EQ(dressed(built, "Christmas"), dressed(segment, "Christmas"));
    EXPECT_EQ(atmosphere.sky.get(), Content::Load<Sky>("worlds/jungle/scenery/sky-christmas"));
    EXPECT_NE(ruin.sharedMaterial().get(), halloweenRuin);
    // Together with the line above, this shows that Christmas has a material of its own and did
    // not simply fall back to the plain one.
    EXPECT_NE(ruin.sharedMaterial().get(), plainRuin);

    PlayerHeadGearChangedEvent{.customizationId = "Item_Headgear_Viking"}.CallEvent();
    EXPECT_EQ(dressed(segment, "Halloween") + dressed(segment, "Christmas"), 0);
    EXPECT_EQ(light.color, daylight);
    // The very material from the start is back, not a copy of it.
    EXPECT_EQ(ruin.sharedMaterial().get(), plainRuin);
}

}  // namespace

TEST(AnimationEvents, TheGiftboxJumpsNowAndThenWhileItWaitsAndBurstsWithConfettiAsItOpensThenShrinksAway) {
    TestEngine engine;
    Object& giftbox = engine.Spawn("use: level/giftbox");
    Animator& box = *giftbox.Find("Box")->GetComponent<Animator>();
    ParticleEmitter& confetti = *giftbox.Find("Box/Confetti")->GetComponent<ParticleEmitter>();

    box.Play("Idle");
    float firstJump = 0;
    // Zero stands for "no jump yet" and ends the wait as soon as it is replaced. If the box does
    // not jump within the 480 frames, it stays zero and fails the lower bound below.
    for (int frame = 0; frame < 8 * 60 && firstJump == 0; ++frame) {
        engine.Frames(1);
        if (box.IsIn("Wiggle")) firstJump = Time::time();
    }
    EXPECT_GT(firstJump, 2.9f) << "not before the shortest wait";
    EXPECT_LT(firstJump, 7.5f) << "nor after the longest";
    engine.Seconds(1);
    EXPECT_TRUE(box.IsIn("Idle")) << "and it settles back";
    EXPECT_FALSE(confetti.isPlaying());

    // The trigger is set first and is still waiting when the box goes into Active. It must be
    // cleared there, or the box would jump as soon as it could.
    box.SetTrigger("Wiggle");
    box.Play("Active");
    engine.Frames(1);
    EXPECT_FLOAT_EQ(box.GetFloat("Wiggle"), 0) << "a jump due as it wakes up is dropped";

    box.Play("Open", 0.0f);
    // The times add up from the start of Open: nothing at 0.15 s, more than 20 pieces of confetti
    // in the air at 0.35 s, and the body shrunk to almost nothing at 1.65 s.
    engine.Seconds(0.15f);
    EXPECT_FALSE(confetti.isPlaying());
    engine.Seconds(0.2f);
    EXPECT_GT(confetti.particles().size(), 20u);
    engine.Seconds(1.3f);
    EXPECT_LT(giftbox.Find("Box/Body")->worldScale().x, 0.05f) << "the emptied box does not stand open on the menu";
}

TEST(IconRig, PhotographsEveryHatThenNoneAndPutsBackWhatItShowed) {
    TestEngine engine;
    // The pictures go to a folder of their own, so that the listing at the end holds what this
    // series wrote and nothing else.
    const ScratchFolder pictures;
    Object& rig = engine.Spawn("use: dev/icon-rig");
    auto& taker = *rig.GetComponentInChildren<ScreenshotTaker_Icons>();
    taker.folder = pictures.path;
    taker.SetResolution(Vec2(120));
    engine.Frames(3);
    const auto* gliders = Content::Load<PlayerGlideCustomizationDatabase>("characters/zabu/customization/glidegear");
    // The label is made of the place, the count and the item's id, so with 12 gliders it starts
    // with "1/12_".
    const std::string firstGlider = Format("1/{0}_{1}", gliders->items().size(), gliders->items()[0].customizationId);
    EXPECT_EQ(taker.label(), firstGlider) << "it starts on the first glider";

    const SequenceHandle series = taker.StartSequence(taker.ScreenshotSeries(ScreenshotTaker_Icons::Mode::Hat));
    ASSERT_TRUE(engine.RunUntil([&] { return !series.isRunning(); }));
    const auto* hats = Content::Load<PlayerHeadCustomizationDatabase>("characters/zabu/customization/headgear");
    std::set<std::string> expected{"HeadGear_None.png"};
    for (const auto& hat : hats->items()) {
        // The file name drops the id's prefix, so Item_Headgear_Viking is expected as
        // HeadGear_Viking.png.
        expected.insert("HeadGear_" + hat.customizationId.substr(std::string("Item_Headgear_").size()) + ".png");
    }
    std::set<std::string> written;
    for (const auto& file : std::filesystem::directory_iterator(pictures.path)) {
        written.insert(file.path().filename().string());
        const std::optional<Bitmap> picture = Bitmap::Load(file.path());
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->size, Vec2i(120));
    }
    // Comparing whole sets catches a missing hat as well as a picture that should not be there.
    EXPECT_EQ(written, expected);
    engine.Frames(3);
    // The rig stood on a glider while the series photographed hats, so it has to return to a
    // different kind of gear, not just to the first item.
    EXPECT_EQ(taker.label(), firstGlider) << "and it ends where it began";
}

TEST(CostumesTester, DressesZabuInTurnAndMovesHimAsTheChosenAnimationDoes) {
    TestEngine engine;
    Object& scene = engine.Spawn(
        "{use: dev/costumes, with: {Tester: {CostumesTester: {animations: RunLookBack, time: 0.25, autoplay: true}}}}");
    auto& tester = *scene.GetComponentInChildren<CostumesTester>();
    Animator& zabu = *scene.Find("Zabu/Visuals/Figure")->GetComponent<Animator>();
    const auto* costumes = Content::Load<PlayerCostumeCustomizationDatabase>("characters/zabu/customization/costumes");
    const auto& first = costumes->items().front().customizationId;
    engine.Frames(3);
    EXPECT_EQ(tester.currentCostume(), first);
    EXPECT_TRUE(zabu.IsIn("Run"));
    // RunLookBack is not a state of its own: it is the Run state with the LookBack parameter
    // turned up to 1.
    EXPECT_FLOAT_EQ(zabu.GetFloat("LookBack"), 1);
    // The animation was set to start at 0.25, so anything beyond that is the work of autoplay.
    EXPECT_GT(zabu.currentState().normalizedTime, 0.25f) << "it plays on by itself";

    tester.BTN_PrevCostume();
    EXPECT_EQ(tester.currentCostume(), costumes->items().back().customizationId) << "going back wraps round";
    tester.BT_NextCostume();
    // One step forward from the last costume comes round to the first, so the list wraps in both
    // directions.
    EXPECT_EQ(tester.currentCostume(), first);
    tester.BTN_RemoveCostume();
    tester.BT_NextCostume();
    EXPECT_TRUE(tester.currentCostume().empty()) << "with none shown there is nothing to step from";
}

// The two preview animations are states of their own, which the hero has, and not his glide or his idling.
TEST(CostumesTester, PlaysTheWardrobesOwnPreviewPoses) {
    for (const char* pose : {"PreviewGlideGear", "PreviewCostumes"}) {
        SCOPED_TRACE(pose);
        TestEngine engine;
        Object& scene = engine.Spawn(
            Format("{{use: dev/costumes, with: {{Tester: {{CostumesTester: {{animations: {0}}}}}}}}}", pose));
        Animator& zabu = *scene.Find("Zabu/Visuals/Figure")->GetComponent<Animator>();
        // Checked apart from IsIn, so that a state missing from the figure can be told from one
        // that was not entered.
        EXPECT_TRUE(zabu.HasState(pose));
        engine.Frames(3);
        EXPECT_TRUE(zabu.IsIn(pose));
    }
}

// A staged picture's values, with the gear to choose from: "None" first, then every item.
TEST(ScreenshotHelper, HoldsAStagedRunAndOffersNoneBeforeEachItem) {
    TestEngine engine;
    auto& staged = *engine.Spawn("use: dev/staged-run").GetComponent<ScreenshotHelper>();
    EXPECT_EQ(staged.petRideType, PetRideType::Boar);
    EXPECT_FLOAT_EQ(staged.skyboxRotation, -1);
    // The staged run must name a ghost, and the test stops here if the reference was not resolved.
    ASSERT_NE(staged.ghost, nullptr);
    const auto* costumes = Content::Load<PlayerCostumeCustomizationDatabase>("characters/zabu/customization/costumes");
    const std::vector<std::string> choices = staged.costumeChoices();
    // One more than the costumes, for the "None" in front. It must hold before the second entry is
    // read by index below.
    ASSERT_EQ(choices.size(), costumes->items().size() + 1);
    EXPECT_EQ(choices.front(), "None");
    EXPECT_EQ(choices[1], costumes->items().front().customizationId);
    // The gear chosen in the staged run has to be among the choices offered, so an item renamed in
    // the database shows up here.
    EXPECT_THAT(staged.headGearChoices(), testing::Contains(staged.headGear));
    EXPECT_THAT(staged.glideGearChoices(), testing::Contains(staged.glideGear));
    EXPECT_THAT(choices, testing::Contains(staged.costumeGhost));
}

TEST(DebugVideo, StartsOverWithTheTutorialHoldsWhileTheGameStandsStillAndStopsAtARestart) {
    TestEngine engine;
    Object& overlay = engine.Spawn("use: dev/tutorial-video");
    auto& video = *overlay.GetComponentInChildren<PictureSequencePlayer>();
    const Image& screen = *overlay.Find("Video")->GetComponent<Image>();
    engine.Frames(2);
    EXPECT_FALSE(video.isPlaying());

    PlayerTutorialEvent{.tutorialId = TutorialId::GameJump}.CallEvent();
    EXPECT_FALSE(video.isPlaying()) << "only the start of the tutorial starts it";
    // An event with its fields left at their defaults is the one that counts as the tutorial's
    // start.
    PlayerTutorialEvent{}.CallEvent();
    EXPECT_TRUE(video.isPlaying());
    const Sprite* first = screen.sprite.get();
    // At two pictures a second, 0.75 s falls halfway through the second picture, well clear of
    // either change.
    engine.Seconds(0.75f);
    EXPECT_NE(screen.sprite.get(), first) << "two pictures a second";

    Time::SetScale(0);
    // The held time is read after two frames at scale zero, so a last step taken while the scale
    // changes does not count against it.
    engine.Frames(2);
    const float held = video.time();
    engine.Seconds(1);
    EXPECT_FLOAT_EQ(video.time(), held);
    // Put back before the next start, since the scale is set through a static call and would go on
    // holding the game still.
    Time::SetScale(1);

    // Sent while the video is still playing, so it must rewind and not be ignored.
    PlayerTutorialEvent{}.CallEvent();
    EXPECT_FLOAT_EQ(video.time(), 0) << "again from the start";
    GameRestartEvent{}.CallEvent();
    EXPECT_FALSE(video.isPlaying());
}

namespace {

// Every world takes the season that the remote switch calls for: its own sky and fog, and the crates on its track.
TEST(Festivity, EveryWorldDressesItsSkyItsFogAndItsCratesForTheSeason) {
    for (const std::string_view world :
         {"jungle", "beach", "snow", "treetops", "underground", "underwater", "australia"})
        for (const auto& [season, child] : {std::pair{"christmas", "Christmas"}, std::pair{"halloween", "Halloween"}}) {
            SCOPED_TRACE(Format("{0} at {1}", world, season));
            TestEngine engine;
            // The switch has to be on disk before the boot is spawned, so that it is there when
            // the game starts up. Comparing with a string_view matters, because season is a plain
            // char pointer and == between two of those would compare addresses.
            ASSERT_TRUE(Files::Write(
                Application::dataFolder() / "RemoteConfig.yaml",
                Format("festivity{0}: true\n", season == std::string_view("christmas") ? "Christmas" : "Halloween")));
            engine.Spawn("{use: boot, with: {UI: {active: false}}}");
            engine.Frames(2);
            Object& sky = engine.Spawn(Format("{{use: worlds/{0}/scenery/air}}", world));
            // Taken before the first frame, while the fog is still the world's own; the frame
            // after it brings in the season's.
            const Color usualFog = sky.GetComponent<Atmosphere>()->fogColor;
            engine.Frames(1);
            const Atmosphere& atmosphere = *sky.GetComponent<Atmosphere>();
            EXPECT_EQ(atmosphere.sky.get(), Content::Load<Sky>(Format("worlds/{0}/scenery/sky-{1}", world, season)));
            EXPECT_NE(atmosphere.fogColor, usualFog);
            // A crate laid on the track during the run.
            Object& crate = engine.Spawn("{use: level/crate}");
            engine.Frames(1);
            EXPECT_TRUE(crate.FindDescendant(child)->activeSelf());
            // The usual look must be gone as well, or both would stand in the same place.
            EXPECT_FALSE(crate.FindDescendant("Default")->activeSelf());
            // Removed so that the season does not carry over into a later boot that reads the same
            // folder.
            std::filesystem::remove(Application::dataFolder() / "RemoteConfig.yaml");
        }
}

}  // namespace
