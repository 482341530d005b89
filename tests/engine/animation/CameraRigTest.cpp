/*
 * Checks which of several virtual cameras the rig puts on show, and how it moves between them. The
 * fixture spawns one scene for each test, and the tests change priorities, enabled flags or the
 * followed object, run frames, then read where the Lens object has been put. Nothing moves until
 * the engine runs a frame, so every expectation on the picture comes after one.
 */
#include "engine/animation/CameraRig.h"
#include "support/TestEngine.h"

namespace {

/// Lifts the picture, to show that an extension has the last word.
struct Lift : CameraExtension {
    void AfterBody(VirtualCamera&, CameraState& state, float) override { state.position.y += height; }

    float height = 0;
    AUTHORED(CameraExtension, height)
};
REGISTER(Lift);

// Chase has the highest priority but starts inactive, so Close wins until a test wakes Chase.
constexpr std::string_view kCameras = R"(
children:
  - {name: Lens, Camera: {}, CameraRig: {}}
  - {name: Wide, at: [0, 0, -10], VirtualCamera: {priority: 5}}
  - {name: Close, at: [10, 0, -10], VirtualCamera: {priority: 10, blendIn: 1}}
  - {name: Hero}
  - {name: Chase, active: false, VirtualCamera: {priority: 20, follow: ../Hero, offset: [0, 2, -10],
     damping: [1, 0, 0], blendIn: 0}}
)";

class CameraRigs : public testing::Test {
protected:
    Vec3 shown() { return scene.Find("Lens")->position(); }
    CameraRig& rig() { return *scene.Find("Lens")->GetComponent<CameraRig>(); }
    VirtualCamera& camera(std::string_view name) { return *scene.Find(name)->GetComponent<VirtualCamera>(); }

    TestEngine engine;
    Object& scene = engine.Spawn(kCameras);
};

TEST_F(CameraRigs, ShowTheHighestPriorityAndBlendBetweenThem) {
    engine.Frames(1);
    EXPECT_EQ(rig().liveCamera(), &camera("Close"));
    EXPECT_EQ(shown(), Vec3(10, 0, -10));  // The first camera is cut to.

    camera("Close").SetEnabled(false);
    engine.Seconds(0.5f);
    EXPECT_EQ(rig().liveCamera(), &camera("Wide"));
    // Wide names no blendIn, and half a second brings x halfway from 10 to 0, so the blend lasts a
    // second.
    EXPECT_NEAR(shown().x, 5, 0.3f);
    engine.Seconds(0.6f);
    EXPECT_EQ(shown(), Vec3(0, 0, -10));

    camera("Close").priority = 5;
    camera("Close").SetEnabled(true);  // Of equals, the one enabled last.
    engine.Frames(1);
    EXPECT_EQ(rig().liveCamera(), &camera("Close"));
}

TEST_F(CameraRigs, FollowWithDampingForEachAxisUnlessSnapped) {
    scene.Find("Chase")->SetActive(true);
    engine.Frames(1);
    EXPECT_EQ(shown(), Vec3(0, 2, -10));

    scene.Find("Hero")->SetPosition({10, 10, 0});
    engine.Frames(1);
    EXPECT_FLOAT_EQ(shown().y, 12);  // No damping on y.
    // With damping 1 on x, a single frame covers only a little of the 10 units.
    EXPECT_GT(shown().x, 0);
    EXPECT_LT(shown().x, 2);
    engine.Seconds(1);
    EXPECT_NEAR(shown().x, 10, 0.15f);  // All but caught up.

    scene.Find("Hero")->SetPosition({-20, 0, 0});
    camera("Chase").Snap();
    engine.Frames(1);
    EXPECT_EQ(shown(), Vec3(-20, 2, -10));
}

TEST_F(CameraRigs, ShakesFadeAwayAndExtensionsHaveTheLastWord) {
    engine.Frames(1);
    auto& shake = scene.AddComponent<CameraShake>();
    shake.strength = {1, 1, 0};
    shake.duration = 0.5f;
    shake.Fire();
    float farthest = 0;
    // Twenty frames are a third of a second, within the shake's 0.5. The farthest offset is kept
    // because one frame alone may lie close to rest.
    for (int i = 0; i < 20; ++i) {
        engine.Frames(1);
        farthest = std::max(farthest, Distance(shown(), Vec3(10, 0, -10)));
    }
    EXPECT_GT(farthest, 0.2f);
    engine.Seconds(0.5f);
    EXPECT_EQ(shown(), Vec3(10, 0, -10));

    scene.Find("Close")->AddComponent<Lift>().height = 3;
    engine.Frames(1);
    EXPECT_EQ(shown(), Vec3(10, 3, -10));
}

}  // namespace
