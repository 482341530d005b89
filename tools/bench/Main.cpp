// Times the engine's frame, with its one fixed step, in a scene busier than any level; `zorvi-bench draw [ADDRESS]`
// times drawing a scene at 1280x720 instead. Use the release build.

#include <LinearMath/btAlignedAllocator.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "engine/content/Content.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/Scene.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/physics/Physics.h"
#include "engine/render/Graphics.h"
#include "engine/render/OffscreenGraphics.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Engine.h"

namespace {

// These frames run before the counters are read, so what is set up or grown in them counts neither
// in the times nor in the allocations.
constexpr int kWarmUpFrames = 1500;
constexpr int kTimedFrames = 5000;
constexpr int kDrawWarmUpFrames = 30;
constexpr int kDrawTimedFrames = 300;
constexpr int kQueriesPerStep = 50;
// Less than the floor's length: 42 boxes of length 5 reach from 0 to 210, so the runner is set
// back before the ground ends under it.
constexpr float kTrackLength = 200;

// The root lies far from the origin, so a world position here is the root's plus a local one.
// Ground boxes 2 high with their centre at -1 have their tops at height 0. Scenery has no
// component and only adds to the number of objects.
constexpr std::string_view kScene = R"(
at: [-10000, 0]
children:
  - {layer: Ground, BoxCollider: {size: [5, 2, 4], center: [2.5, -1]}, repeat: {count: 42, step: [5, 0]}}
  - {layer: Ground, at: [12, 0], MeshCollider: [[0, 0], [3, 1], [5, 1], [8, 0]], repeat: {count: 8, step: [25, 0]}}
  - {layer: GroundTraversable, at: [0, 6], BoxCollider: [4, 0.5, 4], repeat: {count: 30, step: [6.5, 0]}}
  - {at: [0, 9], CapsuleCollider: {}, repeat: {count: 50, step: [4, 0]}}
  - {at: [3, 6.25], RigidBody: {locks: AllButY}, BoxCollider: {size: [3, 1, 1], center: [0, 0.5]},
     grid: {count: [10, 2], step: [19.5, 1]}}
  - {name: Mover, at: [0, 4], SphereCollider: {isTrigger: true}, repeat: {count: 50, step: [4, 0]}}
  - {layer: Pickup, at: [0, 2], SphereCollider: {isTrigger: true}, grid: {count: [100, 3], step: [2, 1.5]},
     children: [{name: Visuals}, {name: Sparkle}]}
  - {name: Scenery, at: [0, 0, 5], repeat: {count: 900, step: [0.2, 0]}}
  - {name: Runner, at: [1, 0], CharacterMotor: {}}
)";

size_t allocations = 0;

// Serves both `operator new` and Bullet, so one number covers them. `malloc(0)` may return null,
// which `operator new` would take for a failure, hence at least one byte.
void* CountedAllocation(size_t size) {
    ++allocations;
    return std::malloc(std::max<size_t>(size, 1));
}

/// Swings to and fro through the pickups.
class BenchMover : public Component {
    void OnCreate() override { home = localPosition(); }
    // Set from `home` and not added to the last position, so the swing cannot drift. The home's x
    // shifts the phase, so neighbours 4 apart do not move in step.
    void FixedUpdate() override { SetLocalPosition(home + Vec3(3 * std::sin(Time::time() + home.x), 0, 0)); }

    Vec3 home;
};

/// Runs the track over and over, asking what a crowd of characters would.
class BenchRunner : public Component {
public:
    size_t found = 0;

private:
    void FixedUpdate() override {
        // An unhindered lap of 200 takes about 1000 steps at this speed, so the timed frames cover
        // some five laps.
        constexpr float kSpeed = 0.2f;
        auto& motor = *GetComponent<CharacterMotor>();
        if (localPosition().x > kTrackLength) motor.Teleport(object().parent()->position() + Vec3(1, 1, 0));
        found += motor.FindWall(kSpeed, motor.obstacleLayers).has_value();
        motor.Move({kSpeed, -kSpeed}, 1);

        for (int i = 0; i < kQueriesPerStep; ++i) {
            // The spots spread over 49 * 3.7 = 181.3, less than the track, so no two queries of a
            // step wrap to the same place. With the runner at 150, query 20 asks at 224 - 200 =
            // 24.
            const float x = Repeat(localPosition().x + static_cast<float>(i) * 3.7f, kTrackLength);
            found += Query(i, object().parent()->position() + Vec3(x, 2, 0));
        }
    }

    size_t Query(int index, Vec3 at) {
        switch (index % 5) {
            case 0: return Physics::Raycast(at, kDown, 10).has_value();
            case 1: return Physics::RaycastAll(at + kUp * 20.0f, kDown, 40, hits).size();
            case 2: return Physics::OverlapSphere(at, 2, colliders).size();
            case 3: return Physics::OverlapBox(at, {2, 1.5f, 0}, colliders).size();
            default: return Physics::SphereCastAll(at, 1, kRight, 3, hits).size();
        }
    }

    std::array<CastHit, 32> hits;
    std::array<Collider*, 32> colliders;
};

// The scene's text must hold a Runner with a CharacterMotor, since neither is checked before use.
// The result refers to a component that its object in the scene holds.
BenchRunner& BuildScene() {
    Object& root = Content::Build(Node::Parse(kScene, "the benchmark's scene"));
    for (Object* child : root.children()) {
        if (child->name() == "Mover") child->AddComponent<BenchMover>();
    }
    return root.Find("Runner")->AddComponent<BenchRunner>();
}

}  // namespace

// The library's own `new[]` calls this operator, so arrays are counted too.
void* operator new(size_t size) {
    if (void* memory = CountedAllocation(size)) return memory;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* memory) noexcept {
    std::free(memory);
}
[[gnu::noinline]] void operator delete(void* memory, size_t) noexcept {
    std::free(memory);
}

namespace {

/// Fills the list with the milliseconds that each call took, fastest first.
void TimeEach(std::vector<double>& milliseconds, const auto& call) {
    for (double& taken : milliseconds) {
        const auto start = std::chrono::steady_clock::now();
        call();
        taken = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    std::ranges::sort(milliseconds);
}

int TimeDrawing(const std::string& address) {
    Engine engine({.dataFolder = std::filesystem::temp_directory_path() / "zorvi-bench"});
    StartOffscreenGraphics();
    Screen::SetSize(Screen::kDefaultSize);
    if (!SceneLoader::LoadNow(address)) return EXIT_FAILURE;
    for (int i = 0; i < kDrawWarmUpFrames; ++i) engine.Frame();
    std::vector<double> milliseconds(kDrawTimedFrames);
    TimeEach(milliseconds, [&] {
        engine.Frame();
        Graphics::Finish();
    });
    const Graphics::FrameStats stats = Graphics::lastFrameStats();
    fmt::print("{} at {}x{}: {} draws, {} triangles{}\n", address, Screen::width(), Screen::height(), stats.drawCalls,
               stats.triangles, Graphics::isSoftware() ? ", on the processor" : "");
    // The list is sorted, so an index is a percentile: of 300 frames, 297 is the 99th, with two
    // slower ones after it. The product comes first, as 99 / 100 is 0 in integers.
    fmt::print("median {:.2f} ms, 99th percentile {:.2f} ms a frame\n", milliseconds[kDrawTimedFrames / 2],
               milliseconds[kDrawTimedFrames * 99 / 100]);
    return EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string_view(argv[1]) == "draw") return TimeDrawing(argc > 2 ? argv[2] : "showcase/jungle");

    // Bullet takes its memory through its own hooks and not through `new`. They are set before the
    // engine exists, so that its physics is counted from the start.
    btAlignedAllocSetCustom(CountedAllocation, std::free);
    Engine engine({.dataFolder = std::filesystem::temp_directory_path() / "zorvi-bench"});
    const BenchRunner& runner = BuildScene();
    for (int i = 0; i < kWarmUpFrames; ++i) engine.Frame();

    std::vector<double> milliseconds(kTimedFrames);
    // Read after the list of times has its memory, so that the benchmark's own allocation is not
    // counted.
    const size_t allocationsBefore = allocations, foundBefore = runner.found;
    TimeEach(milliseconds, [&] { engine.Frame(); });
    // Read before the report is printed, since formatting and collecting the colliders may
    // allocate.
    const size_t allocated = allocations - allocationsBefore;

    fmt::print("{} objects, {} colliders, {} queries a step (finding {} colliders)\n", Scene::objectCount(),
               Scene::FindComponents<Collider>().size(), kQueriesPerStep, (runner.found - foundBefore) / kTimedFrames);
    fmt::print("median {:.3f} ms, 99th percentile {:.3f} ms, {} allocations in {} frames\n",
               milliseconds[kTimedFrames / 2], milliseconds[kTimedFrames * 99 / 100], allocated, kTimedFrames);
    // A single allocation in the timed frames fails the run, however fast it was.
    return allocated == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
