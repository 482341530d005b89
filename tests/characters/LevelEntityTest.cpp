/*
 * Covers the parts a level is built from: collision flags, ground colliders, updrafts, entities
 * that meet each other, champion rewards and conditional objects. Most tests put objects on the
 * fixture's track, then poll the runner or run engine frames, and read the result from the
 * journal, the engine's log or the renderers. The runner does not step itself here, so it touches
 * something only where a test calls Poll. The last test builds components from content text, to
 * fix the names and settings that content may use.
 */
#include <gmock/gmock.h>

#include "characters/CharacterFixture.h"
#include "characters/entities/ConditionalActiveObject.h"
#include "characters/entities/LevelEntityKudosReward.h"
#include "characters/entities/LevelForceUp.h"
#include "engine/render/MeshRenderer.h"

namespace characters_test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

class LevelEntities : public CharacterTest {};

TEST_F(LevelEntities, AWorldColliderHasAFlagOnlyWithAllOfItsBits) {
    Object& water = Add("BoxCollider: 1");
    const WorldCollider& marks = AddWorldCollider(water, CollisionFlag::Hazard);
    EXPECT_TRUE(marks.HasFlag(CollisionFlag::Hazard));
    EXPECT_FALSE(marks.HasFlag(CollisionFlag::Hazard | CollisionFlag::Liquid));
    // None has no bits to miss, so the test for all of its bits holds for any collider.
    EXPECT_TRUE(marks.HasFlag(CollisionFlag::None));
    EXPECT_EQ(WorldCollider::Of(water.GetComponent<Collider>()), &marks);
    EXPECT_EQ(WorldCollider::Of(nullptr), nullptr);
}

TEST_F(LevelEntities, HealthyGroundOfAnyPoseIsNeverRebuilt) {
    // The probes must start outside each shape however it is scaled or turned.
    for (const char* yaml : {
             "{at: [0, 0], scale: [3, 2.5, 1], turn: 20, layer: Ground, BoxCollider: {size: [4, 1, 4], center: [0, "
             "1]}}",
             "{at: [20, 0], scale: [1, 3, 1], turn: 70, layer: Ground, SphereCollider: {radius: 1, center: [0.5, 0]}}",
             "{at: [40, 0], turn: 180, layer: Ground, BoxCollider: [4, 1, 4]}",
             "{at: [60, 0], layer: GroundTraversable, MeshCollider: [[0, 0], [4, 1], [4, -2], [0, -2]]}",
         }) {
        AddWorldCollider(Add(yaml), CollisionFlag::Ground | CollisionFlag::Traversable);
    }
    // The test takes an empty warning log after twelve frames as its sign that no collider was
    // rebuilt. The shapes stand 20 units apart so that they do not overlap.
    engine.Frames(12);
    EXPECT_THAT(engine.log.warnings, IsEmpty());
}

TEST_F(LevelEntities, AnUpdraftLiftsAGliderUpToItsLimit) {
    Object& column = Add("{name: Updraft, at: [0, 0], BoxCollider: {size: [4, 20, 4], isTrigger: true}}");
    auto& updraft = column.AddComponent<LevelForceUp>();
    SetField(updraft, "force", 0.05f);
    SetField(updraft, "maxVelocity", 0.3f);

    const struct {
        bool gliding;
        // The force is added first and the sum is then held between -0.3 and 0.3. So 0.28 + 0.05 =
        // 0.33 becomes 0.3, and -0.5 + 0.05 = -0.45 becomes -0.3: the limit also slows a fast fall
        // at once. Without gliding the velocity is left alone.
        float before, after;
    } cases[] = {{true, 0.28f, 0.3f}, {true, 0, 0.05f}, {true, -0.5f, -0.3f}, {false, 0, 0}};
    for (const auto& [gliding, before, after] : cases) {
        SCOPED_TRACE(before);
        runner.gliding = gliding;
        runner.run->SetVelocity({0, before, 0});
        // Polling alone applies the updraft without a physics step, so no other motion enters the
        // velocity that is compared.
        runner.Poll();
        EXPECT_NEAR(runner.velocity().y, after, 1e-6f);
    }
}

TEST_F(LevelEntities, EntitiesLearnOfEachOtherThroughTriggersAndReferences) {
    // The crate stands where the runner is, but the runner's fixed step is off, so the journal
    // holds only what the entities write about each other.
    NotedEntity& crate = AddEntity("Crate", {0, 0});
    NotedEntity& boulder = AddEntity("Boulder", {30, 0});
    boulder.GetComponent<Collider>()->SetTrigger(true);
    NotedEntity& snail = AddEntity("Snail", {60, 0});
    Object& shell = Object::Create("Shell", &snail.object());
    shell.SetLocalPosition({0, 3, 0});
    shell.AddComponent<BoxCollider>().SetTrigger(true);
    shell.AddComponent<LevelEntityReference>();
    engine.Frames(1);
    EXPECT_THAT(Read(), IsEmpty());

    boulder.SetPosition(crate.position() + Vec3(0.5f, 0, 0));
    engine.Frames(1);
    // Both sides are told of the meeting although only the boulder is a trigger. Which of them
    // hears first is left open.
    EXPECT_THAT(Read(), UnorderedElementsAre("Crate met Boulder", "Boulder met Crate"));

    // The shell hangs 3 units above the snail, so the boulder overlaps it and not the snail's own
    // box. The snail is still the one named, because the reference on the shell leads to it.
    boulder.SetPosition(shell.position() + Vec3(0.5f, 0, 0));
    engine.Frames(1);
    EXPECT_THAT(Read(), UnorderedElementsAre("Snail met Boulder", "Boulder met Snail"));
}

TEST_F(LevelEntities, ResetClearsTheInteractionAndKeepsThePose) {
    NotedEntity& stump = AddEntity("Stump", {3, 1});
    EXPECT_TRUE(stump.initialized);
    EXPECT_EQ(stump.initialLocalPosition, Vec3(3, 1, 0));
    stump.interactedWithPlayer = true;
    stump.SetLocalPosition({5, 5, 0});
    stump.OnReset();
    EXPECT_FALSE(stump.interactedWithPlayer);
    // The reset leaves the moved position alone; initialLocalPosition is only a record of where
    // the entity began.
    EXPECT_EQ(stump.localPosition(), Vec3(5, 5, 0));
    EXPECT_FALSE(stump.isKudosReward());
}

TEST_F(LevelEntities, AChampionRewardGlowsInTurnsOfItsTwoColours) {
    NotedEntity& crate = AddEntity("Crate", {0, 0});
    auto& renderer = crate.object().AddComponent<MeshRenderer>();
    auto& reward = crate.object().AddComponent<LevelEntityKudosReward>();
    SetField(reward, "renderers", std::vector<Ref<Renderer>>{&renderer});
    EXPECT_EQ(crate.kudosReward(), &reward);

    reward.SetRewardActive(true);
    std::vector<Color> glows;
    for (int frame = 0; frame < 120; ++frame) {
        engine.Frames(1);
        const Color glow = renderer.values.fresnelColor;
        // The colour fades together with its alpha, so dividing by alpha recovers the full hue.
        // Near the dark phase that division would blow up tiny values, so those frames are
        // skipped.
        if (glow.a < 0.05f) continue;
        const Color hue = glow * (1 / glow.a);
        const auto differs = [&hue](const Color& other) {
            return std::abs(other.r - hue.r) + std::abs(other.g - hue.g) + std::abs(other.b - hue.b) > 0.01f;
        };
        // An entry is added only when the hue changes, so the list holds the sequence of colours
        // and not one entry per frame.
        if (glows.empty() || differs(glows.back())) {
            glows.push_back(hue);
        }
    }
    // Twelve radians a second: about four dark phases in two seconds, each switching the colour once.
    ASSERT_GE(glows.size(), 3);
    const Color color1{0, 0.6863422f, 1, 1}, color2{1, 0.8632002f, 0.1568627f, 1};
    // Entries must alternate, starting with color1. A switch that was missed or made twice in one
    // dark phase would not show up as a new entry, which the minimum of three guards against.
    for (size_t i = 0; i < glows.size(); ++i) {
        const Color expected = i % 2 == 0 ? color1 : color2;
        EXPECT_NEAR(glows[i].r, expected.r, 0.01f) << i;
        EXPECT_NEAR(glows[i].g, expected.g, 0.01f) << i;
    }
    EXPECT_FLOAT_EQ(renderer.values.fresnelPower, 4);

    crate.OnReset();
    EXPECT_FALSE(reward.isRewardActive());
    // The reset must also put the renderer back to black with full alpha, or the last glow would
    // stay on the crate.
    EXPECT_EQ(renderer.values.fresnelColor, Color(0, 0, 0, 1));
}

TEST_F(LevelEntities, AChampionRewardSwitchesOffOnlyTheSparkleThatIsStillItsOwn) {
    engine.Spawn("use: boot");
    const auto AddReward = [&](std::string name, Vec2 at) -> LevelEntityKudosReward& {
        NotedEntity& entity = AddEntity(std::move(name), at);
        auto& reward = entity.object().AddComponent<LevelEntityKudosReward>();
        SetField(reward, "p_ChampionObstacle", Template<>("level/effects/champion-sparkle"));
        return reward;
    };
    LevelEntityKudosReward& first = AddReward("Stump", {2, 0});
    LevelEntityKudosReward& second = AddReward("Log", {9, 0});
    // Finds sparkles by the name of their renderer and returns where they are, so a check sees
    // both how many are showing and whose place they are at.
    const auto ActiveSparkles = [] {
        std::vector<Vec3> where;
        for (const Renderer* renderer : Renderer::all()) {
            if (renderer->name() == "ChampionSparkle") where.push_back(renderer->position());
        }
        return where;
    };

    first.SetRewardActive(true);
    EXPECT_THAT(ActiveSparkles(), ElementsAre(At(2, 0)));
    // These entities have no renderer of their own, which brings a warning but does not keep the
    // sparkle from appearing.
    EXPECT_THAT(engine.log.warnings, Contains("LevelEntityKudosReward: Missing a Renderer"));
    first.OnReset();
    EXPECT_THAT(ActiveSparkles(), IsEmpty());

    // The pool hands the same sparkle to the log; a second reset of the stump must leave it alone.
    second.SetRewardActive(true);
    first.OnReset();
    // One element at the log's position shows that the sparkle has moved there and that the
    // stump's second reset did not switch it off.
    EXPECT_THAT(ActiveSparkles(), ElementsAre(At(9, 0)));
}

TEST_F(LevelEntities, AConditionalObjectWithoutItsConditionIsHidden) {
    Object& bananas = Object::Create("Bananas", &track);
    auto& conditional = bananas.AddComponent<ConditionalActiveObject>();
    // No condition has been set on the component, and the reset resolves that to hidden instead of
    // leaving the object as it was.
    conditional.OnReset();
    EXPECT_FALSE(bananas.activeSelf());
}

TEST_F(LevelEntities, ContentNamesTheLevelsPartsAndTheirSettings) {
    const auto& ledge =
        engine.Spawn<WorldCollider>("{layer: Ground, BoxCollider: 1, WorldCollider: [Ground, LedgeGrabbable]}");
    EXPECT_EQ(ledge.collisionFlags(), CollisionFlag::Ground | CollisionFlag::LedgeGrabbable);
    const auto& updraft =
        engine.Spawn<LevelForceUp>("LevelForceUp: {force: 0.1, maxVelocity: 0.3, isDestroyedByMovingHazard: false}");
    EXPECT_FLOAT_EQ(updraft.maxVelocity, 0.3f);
    EXPECT_FALSE(updraft.isDestroyedByMovingHazard);
    // These last two spawns have no expectations; they only put the names and value forms to use.
    // The ledge offset is given as two numbers although its field is a Vec3.
    engine.Spawn("{ConditionalActiveObject: {condition: unlockedWarpGate}, LevelEntityKudosReward: {}}");
    engine.Spawn("{RunControllerK2D: {}, PlayerLedgeGrab: {ledgeGrabOffset: [1.2, 1.5]}, PlayerAttach: {}}");
}

}  // namespace
}  // namespace characters_test
