/*
 * Checks camera projection and culling, and how a render queue sorts and merges draws, all by
 * arithmetic on plain values with no picture read back.
 */
#include "engine/render/Camera.h"

#include "engine/render/RenderQueue.h"
#include "engine/render/Screen.h"
#include "support/TestEngine.h"

namespace {

TEST(Camera, ProjectsAndCullsWithoutADriverAtTheTracksStart) {
    TestEngine engine;
    Screen::SetSize({800, 400});
    const Camera& camera = engine.Spawn<Camera>("{at: [-10000, 5, -10], Camera: {fieldOfView: 90}}");
    EXPECT_EQ(Camera::main(), &camera);

    const Vec3 onScreen = camera.WorldToScreen({-9990, 10, 0});
    // At depth 10 a 90 degree view reaches 10 up from its middle and, at 2:1, 20 sideways. The
    // point is 10 right and 5 up, so it lies halfway to both edges: (400 + 200, 200 + 100).
    EXPECT_LT(Distance(onScreen, Vec3(600, 300, 10)), 0.1f);
    EXPECT_LT(Distance(camera.ScreenToWorld(onScreen), Vec3(-9990, 10, 0)), 0.01f);

    float toRightEdge = 0;
    ASSERT_TRUE(camera.frustum()[1].Raycast({{-10000, 5, 0}, kRight}, toRightEdge));
    EXPECT_NEAR(toRightEdge, 20, 0.01f);
    EXPECT_TRUE(Touches(camera.frustum(), {{-9979.5f, 5, 0}, {1, 1, 0}}));
    EXPECT_FALSE(Touches(camera.frustum(), {{-9978.5f, 5, 0}, {1, 1, 0}}));
    EXPECT_FALSE(Touches(camera.frustum(), {{-10000, 5, -12}, Vec3(1)}));
}

TEST(RenderQueue, InstancesLikeThingsNearestFirstAndKeepsTranslucentOnesInOrder) {
    // Equal in shape but separate meshes, so their draws are not merged.
    const auto tree = Mesh::Cube(), rock = Mesh::Cube();
    const Material& material = Material::standard();
    const MaterialValues faded{.alpha = 0.5f};
    RenderQueue queue;
    queue.Begin({}, {});
    const auto add = [&](const Mesh& mesh, float z, const MaterialValues& values, float mirror = 1) {
        queue.Add({&mesh, 0, &material, &values, PoseMatrix({0, 0, z}, {}, {mirror, 1, 1})}, {0, 0, z});
    };
    for (const float z : {30, 10, 20}) add(*tree, z, material.values);
    add(*tree, 40, material.values, -1);
    add(*rock, 5, material.values);
    for (const float z : {7, 9}) add(*rock, z, faded);
    queue.Sort();

    const auto describe = [&](std::span<const RenderQueue::Step> steps) {
        std::string text;
        for (const auto& step : steps) text += Format("{0}@{1} ", step.meshCount, queue.meshes()[step.firstMesh].depth);
        return text;
    };
    // Steps read as count@nearest depth. The tree at 40 stays apart because it is mirrored; the
    // translucent rocks run far to near and are not merged.
    EXPECT_EQ(describe(queue.opaqueSteps()), "1@5 3@10 1@40 ");
    EXPECT_EQ(describe(queue.translucentSteps()), "1@9 1@7 ");
}

}  // namespace
