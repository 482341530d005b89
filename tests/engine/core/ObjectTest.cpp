#include <gmock/gmock.h>

#include "engine/content/SceneLoader.h"
#include "engine/core/Scene.h"
#include "support/TestEngine.h"

namespace {

std::string hookTrace;

std::string TakeTrace() {
    return std::exchange(hookTrace, {});
}

class HookTracer : public Component {
public:
    Ref<Object> other;
    Ref<Object> switchOff;  ///< Deactivated from the create hook.
    int number = 0;
    AUTHORED(Component, other, switchOff, number)

    int unauthored = 0;

private:
    void Note(std::string_view hook) const { hookTrace += Format("{0}.{1} ", name(), hook); }

    void OnCreate() override {
        Note("create");
        if (switchOff) switchOff->SetActive(false);
    }
    void OnEnable() override { Note("enable"); }
    void Start() override { Note("start"); }
    void FixedUpdate() override { Note("step"); }
    void Update() override { Note("frame"); }
    void LateUpdate() override { Note("late"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
};
REGISTER(HookTracer);

class Objects : public testing::Test {
protected:
    Objects() { hookTrace.clear(); }

    TestEngine engine;
};

TEST_F(Objects, HooksRunInOrderAndDestructionWaitsForTheFrameEnd) {
    const Ref<Object> a = &engine.Spawn("{name: A, HookTracer: , children: [{name: B, HookTracer: }]}");
    const Ref<HookTracer> b = a->Find("B")->GetComponent<HookTracer>();
    EXPECT_EQ(TakeTrace(), "A.create A.enable B.create B.enable ");

    a->Destroy();
    EXPECT_TRUE(a && b);
    engine.Frame();
    EXPECT_EQ(TakeTrace(),
              "A.start B.start A.step B.step A.frame B.frame A.late B.late A.disable B.disable A.destroy B.destroy ");

    engine.Spawn("{HookTracer: , children: [{}]}");
    EXPECT_FALSE(a || b) << "a new object in the freed slot must not revive them";
}

TEST_F(Objects, InactiveObjectsGetNoHooksAndDisabledComponentsOnlyCreate) {
    Object& a = engine.Spawn(R"(
name: A
HookTracer: {enabled: false, switchOff: B}
children: [{name: B, HookTracer: }, {name: C, active: false, HookTracer: }])");
    engine.Frame();
    EXPECT_EQ(TakeTrace(), "A.create ");

    a.Find("C")->SetActive(true);
    EXPECT_EQ(TakeTrace(), "C.create C.enable ");
    a.SetActive(false);
    a.SetActive(true);
    engine.Frame();
    EXPECT_EQ(TakeTrace(), "C.disable C.enable C.start C.step C.frame C.late ");

    a.Find("B")->Destroy();
    a.Find("C")->GetComponent<HookTracer>()->RemoveComponent();
    Scene::FinishDestroying();
    EXPECT_EQ(TakeTrace(), "C.disable C.destroy ");
}

TEST_F(Objects, ACloneRemapsReferencesInsideAndKeepsThoseOutside) {
    Object& root = engine.Spawn(R"(
children:
  - {name: Outside}
  - {name: A, HookTracer: {other: B}, children: [{name: B, HookTracer: {other: Outside}}]})");
    HookTracer& original = *root.Find("A")->GetComponent<HookTracer>();
    original.number = original.unauthored = 5;

    const HookTracer& copy = Clone(original, {1, 2, 3}, {});
    EXPECT_EQ(copy.other, copy.object().Find("B"));
    EXPECT_EQ(copy.other->GetComponent<HookTracer>()->other, root.Find("Outside"));
    EXPECT_EQ(copy.number, 5);
    EXPECT_EQ(copy.unauthored, 0);
    EXPECT_EQ(copy.other->position(), Vec3(1, 2, 3));
}

TEST_F(Objects, PosesFollowParentsAndSurviveReparenting) {
    Object& parent = engine.Spawn("{at: [-10000, 0], turn: 90, scale: 2, children: [{name: Child, at: [1, 0]}]}");
    Object& child = *parent.Find("Child");
    EXPECT_LT(Distance(child.position(), {-10000, 2, 0}), 0.002f);
    parent.SetLocalPosition({});
    child.SetParent(nullptr);
    EXPECT_LT(Distance(child.position(), {0, 2, 0}), 1e-5f);
    EXPECT_LT(Distance(child.localScale(), Vec3(2)), 1e-5f);

    parent.SetLocalScale({1, 1, 0});
    child.SetParent(&parent);
    EXPECT_LT(Distance(child.position(), {0, 2, 0}), 1e-5f) << "a flat parent spoils neither x nor y";
    parent.SetParent(&child);
    EXPECT_TRUE(engine.TakeError("its own ancestor"));
}

TEST_F(Objects, AHeldSceneReplacesTheOldOneOnlyWhenAllowed) {
    Content::AddDocument("next",
                         "{name: New, id: fresh, HookTracer: {other: Far}, children: [{repeat: 2000}, {name: Far}]}");
    const Ref<Object> old = &engine.Spawn("{name: Old}");
    const Ref<Object> kept = &engine.Spawn("{name: Kept}", old);
    kept->KeepAcrossScenes();
    SceneLoader::loaded.Connect(kept, [] { hookTrace += "loaded "; });

    SceneLoader::Begin("next");
    engine.Frame();
    EXPECT_FALSE(SceneLoader::isReady()) << "a large scene takes several frames";
    ASSERT_TRUE(engine.RunUntil(SceneLoader::isReady));
    engine.Frames(2);
    EXPECT_TRUE(old && !SceneLoader::FindById("fresh"));

    SceneLoader::AllowActivation();
    engine.Frame();
    EXPECT_THAT(TakeTrace(), testing::StartsWith("New.create New.enable loaded New.start New.step "));
    EXPECT_TRUE(!old && kept && SceneLoader::FindById("fresh"));
}

TEST_F(Objects, StepsFollowTheFrameTimeWithoutABeat) {
    const auto stepsIn = [this](double seconds) {
        const int before = Time::stepCount();
        engine.Frame(seconds);
        return Time::stepCount() - before;
    };
    for (int frame = 0; frame < 1000; ++frame) ASSERT_EQ(stepsIn(frame % 3 ? 0.0160 : 0.0172), 1);
    EXPECT_EQ(stepsIn(1 / 120.0) + stepsIn(1 / 120.0), 1);
    EXPECT_EQ(stepsIn(5), 6);
    Time::SetScale(0);
    EXPECT_EQ(stepsIn(1 / 60.0), 0);
    EXPECT_EQ(Time::deltaTime(), 0);
    EXPECT_GT(Time::unscaledDeltaTime(), 0);
}

}  // namespace
