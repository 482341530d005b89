#include <gmock/gmock.h>

#include "engine/core/Callback.h"
#include "engine/core/Scene.h"
#include "support/TestEngine.h"

namespace {

struct LampConfig : Record {
    float watts = 1;
    Asset<LampConfig> spare;
    AUTHORED(Record, watts, spare)
};
REGISTER(LampConfig);

struct FloodlightConfig : LampConfig {
    float spread = 0;
    AUTHORED(LampConfig, spread)
};
REGISTER(FloodlightConfig);

struct Lamp : Component {
    NESTED_ENUM(Mood, Calm, Angry);

    struct Wire {
        Ref<Lamp> to;
        AUTHORED_STRUCT(Required(to))
    };

    void Dim(float by) { power -= by; }

    float power = 1;
    Mood mood = Mood::Calm;
    std::vector<Wire> wires;
    Asset<LampConfig> config;
    Template<Lamp> twin;
    Callbacks onSwitch;
    AUTHORED(Component, power, mood, wires, config, twin, onSwitch)
    CALLABLE(Component, Dim)
};
REGISTER(Lamp);

class ContentFiles : public testing::Test {
protected:
    ContentFiles() {
        Content::AddDocument("t/lamp", "{params: {power: 2, glow: $power * 2}, Lamp: {power: $glow, mood: Angry}}");
        Content::AddDocument("t/street",
                             "children: [{use: ./lamp}, {name: Yard, children: [{use: ./lamp, name: Gate}]}]");
        Content::AddDocument("t/bulb", "LampConfig: {watts: 40, spare: ./flood}");
        Content::AddDocument("t/flood", "{extends: ./bulb, FloodlightConfig: {spread: 3, spare: ./bulb}}");
        Content::AddDocument("t/loop", "extends: ./loop");
        Content::AddDocument("t/nest", "children: [{use: ./nest}]");
    }

    TestEngine engine;
};

TEST_F(ContentFiles, UseOneAnotherWithParametersAndChanges) {
    Object& street = engine.Spawn(
        "{use: t/street, with: {lamp: {power: 5}, Yard/Gate: {Lamp: 7}}, children: [{use: t/lamp, name: Dark, Lamp: "
        "remove}]}");
    EXPECT_EQ(street.name(), "street");
    EXPECT_EQ(street.Find("lamp")->GetComponent<Lamp>()->power, 10);
    const Lamp& gate = *street.Find("Yard/Gate")->GetComponent<Lamp>();
    EXPECT_EQ(gate.power, 7);
    EXPECT_EQ(gate.mood, Lamp::Mood::Angry);
    EXPECT_TRUE(street.Find("Dark")->components().empty());
}

TEST_F(ContentFiles, PlaceManyChildrenFromOneEntry) {
    const Object& row = engine.Spawn(R"(
children:
  - {name: Arc$i, at: [10, 0], arc: {from: [0, 1], to: [8, 1], height: 3, count: 3}}
  - {name: Odd$i, if: $i % 2, repeat: {count: 4, step: [2, 0]}})");
    std::string placed;
    for (const Object* child : row.children())
        placed += Format("{0} {1} {2}, ", child->name(), child->position().x, child->position().y);
    EXPECT_EQ(placed, "Arc0 10 1, Arc1 14 4, Arc2 18 1, Odd1 2 0, Odd3 6 0, ");
}

TEST_F(ContentFiles, ShareRecordsThatMayReferToEachOther) {
    const Lamp& lamp = engine.Spawn<Lamp>("Lamp: {config: t/flood}");
    EXPECT_EQ(lamp.config->watts, 40);
    EXPECT_EQ(lamp.config->typeName(), "FloodlightConfig");
    EXPECT_EQ(lamp.config->spare->spare.get(), lamp.config.get());
    EXPECT_EQ(engine.Spawn<Lamp>("Lamp: {config: {watts: 9}}").config->watts, 9);
}

TEST_F(ContentFiles, AnInstanceHasItsOwnReferencesAndCalls) {
    Content::AddDocument("t/pair", R"(
Lamp: {wires: [B], onSwitch: [{call: B.Dim, with: 0.25}, {call: B.SetActive, with: false}]}
children: [{name: B, Lamp: }])");
    const Template<Lamp> pair = engine.Spawn<Lamp>("Lamp: {twin: t/pair}").twin;
    const Lamp& first = *pair.Instantiate();
    const Lamp& second = *pair.Instantiate();
    first.onSwitch();
    EXPECT_EQ(first.wires[0].to->power, 0.75f);
    EXPECT_FALSE(first.wires[0].to->isActiveAndEnabled());
    EXPECT_EQ(second.wires[0].to->power, 1);
    EXPECT_FALSE(pair.prototype()->isActiveAndEnabled());
}

TEST_F(ContentFiles, MistakesAreErrorsThatSayWhereAndLeaveNothingBehind) {
    const std::pair<const char*, const char*> cases[] = {
        {"\nLamb: {}", "test:2: there is no component \"Lamb\" (did you mean \"Lamp\"?)"},
        {"Lamp:\n  powr: 1", "test:2: Lamp has no field \"powr\""},
        {"Lamp: {power: [1]}", "test:1: expected a number, found a list"},
        {"Lamp: {mood: Sad}", "test:1: Mood has no value \"Sad\""},
        {"Lamp: {wires: [{}]}", "test:1: Wire needs its field \"to\""},
        {"Lamp: {wires: [Nobody]}", "test:1: there is no object \"Nobody\""},
        {"{Lamp: {wires: [A]}, children: [{name: A}]}", "test:1: \"A\" has no Lamp"},
        {"{Lamp: {wires: [A]}, children: [{name: A, repeat: 2}]}", "test:1: \"A\" could be"},
        {"Lamp: {onSwitch: Brighten}", "test:1: nothing answers \"Brighten\""},
        {"Lamp: {onSwitch: Dim}", "test:1: this call needs a value"},
        {"Lamp: {twin: t/none}", "test:1: there is no file content/t/none.yaml"},
        {"Lamp: {config: t/lamp}", "content/t/lamp.yaml:1: Lamp is a component, not a record"},
        {"{use: t/lamp, pwer: 3}", "test:1: \"pwer\" is neither"},
        {"{use: t/street, with: {Shed: {}}}", "test:1: there is no object \"Shed\" to change"},
        {"use: t/loop", "content/t/loop.yaml:1: \"t/loop\" extends itself"},
        {"use: t/nest", "content/t/nest.yaml:1: this file contains itself"},
    };
    const int objectsBefore = Scene::objectCount();
    for (const auto& mistake : cases) {
        EXPECT_THAT([&] { engine.Spawn(mistake.first); },
                    testing::ThrowsMessage<ContentError>(testing::StartsWith(mistake.second)));
    }
    engine.Frame();
    EXPECT_EQ(Scene::objectCount(), objectsBefore);
}

}  // namespace
