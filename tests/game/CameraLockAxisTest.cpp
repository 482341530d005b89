#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/CameraRig.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/camera/CameraLockAxis.h"
#include "game/camera/LowResCamera.h"
#include "support/TestEngine.h"

namespace {

constexpr float kFieldOfView = 32, kTilt = 4;

struct Framing {
    float halfWidth;     ///< Across the track, at its plane.
    float lowestSeen;    ///< Height of the track's plane at the picture's lower edge.
    float heroFromLeft;  ///< Of the hero at x = 0, as a share of the picture's width.
};

Framing FramingOf(const CameraState& state) {
    const float depth = -state.position.z;
    const float halfWidth = depth * std::tan(glm::radians(kFieldOfView / 2)) * state.aspect;
    const float lowest = state.position.y - depth * std::tan(glm::radians(kTilt + kFieldOfView / 2));
    return {halfWidth, lowest, (halfWidth - state.position.x) / (2 * halfWidth)};
}

// Each mode a world's run uses: a tall window sees as much of the track across as a 4:3 one, with the hero where he is
// there and the lower edge of the picture as low, so that the height it gains is above the level; at 4:3 and wider
// the framing is the one the mode gives.
TEST(CameraLockAxis, ATallWindowSeesTheTrackAsFourByThreeDoesAndGainsOnlyAbove) {
    TestEngine engine;
    for (const char* mode : {"FitYZ", "SoftYZ", "CustomYZ"}) {
        SCOPED_TRACE(mode);
        Object& lens = engine.Spawn(Format(R"(
            VirtualCamera: {{fieldOfView: {1}}}
            CameraLockAxis: {{m_lockAxis: {0}, m_lockPosition: [0, 8, -35], m_lockRotation: [{2}, 0, 0]}})",
                                           mode, kFieldOfView, kTilt));
        auto& lock = *lens.GetComponent<CameraLockAxis>();
        auto& camera = *lens.GetComponent<VirtualCamera>();
        const auto framed = [&](float aspect) {
            CameraState state{{-9, 0, -35}, {}, kFieldOfView, aspect};
            lock.AfterBody(camera, state, 0);
            return state;
        };
        const Framing square = FramingOf(framed(4.0f / 3));
        EXPECT_NEAR(framed(16.0f / 9).position.z, -35, 1e-3f);
        EXPECT_NEAR(framed(16.0f / 9).position.y, 8, 1e-3f);
        for (const float aspect : {1.0f, 720.0f / 1280, 0.4f}) {
            SCOPED_TRACE(aspect);
            const CameraState tall = framed(aspect);
            const Framing seen = FramingOf(tall);
            EXPECT_NEAR(seen.halfWidth, square.halfWidth, 1e-3f);
            EXPECT_NEAR(seen.lowestSeen, square.lowestSeen, 1e-3f);
            EXPECT_NEAR(seen.heroFromLeft, square.heroFromLeft, 1e-4f);
            EXPECT_GT(tall.position.y, framed(4.0f / 3).position.y);
        }
        lens.Destroy();
    }
}

// The level is drawn near the lens and its distance beyond the split; when the lens stands farther back than it was
// placed, the split moves back with it, and never nearer than it was written.
TEST(LowResCameraLayer, TheSplitMovesBackWithTheLens) {
    TestEngine engine;
    Object& lens = engine.Spawn(R"(
        at: [0, 8, -35]
        Camera: {clear: Depth, farClip: 78, fieldOfView: 32}
        CameraRig: {}
        LowResCameraLayer: {backgroundCamera: Distance, scaleDynamically: false}
        children: [{name: Distance, Camera: {isMain: false, order: 1, nearClip: 78}, LowResCamera: {}}])");
    const Camera& level = *lens.GetComponent<Camera>();
    const Camera& distance = *lens.Find("Distance")->GetComponent<Camera>();
    engine.Frames(1);
    EXPECT_FLOAT_EQ(level.farClip, 78);
    EXPECT_FLOAT_EQ(distance.nearClip, 78);

    lens.SetPosition({0, 30, -110});
    engine.Frames(1);
    EXPECT_FLOAT_EQ(level.farClip, 78 + 75);
    EXPECT_FLOAT_EQ(distance.nearClip, 78 + 75);

    lens.SetPosition({0, 5, -20});
    engine.Frames(1);
    EXPECT_FLOAT_EQ(level.farClip, 78);
    EXPECT_FLOAT_EQ(distance.nearClip, 78);
}

}  // namespace
