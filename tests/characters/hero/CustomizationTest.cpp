/*
 * Dresses the hero and his ghosts in hats, costumes and gliders and checks what is attached, to
 * which bones and with what look. `Attach` takes an item's id and the model follows on a later
 * step, so the tests step before they look at the loaded id and the attached object. Those two are
 * checked side by side, as they can differ: nothing attached goes with the id None. Ghosts have a
 * customization of their own, which picks an item without being asked.
 */
#include "characters/ghosts/PlayerZabuGhost.h"
#include "characters/hero/HeroFixture.h"
#include "characters/hero/PlayerZabuVisuals.h"
#include "characters/hero/customization/PlayerCustomization.h"
#include "engine/render/MeshRenderer.h"

namespace hero_test {
namespace {

// Adds the hero's hat slot and hair bone to the hero fixture. Both are looked up once, when the
// test is built, which works because the base class has made the hero by then. Both must exist, as
// the results are dereferenced unchecked.
class CustomizationTest : public HeroTest {
protected:
    PlayerHeadCustomization& head = *hero.GetComponentInChildren<PlayerHeadCustomization>();
    Object& hair = *hero.object().FindDescendant("hair");

    const std::string& worn() const { return head.currentLoadedCustomizationId(); }
    // A bare head gives an empty name, so the expected model can be compared in the same way with
    // or without a hat.
    std::string modelName() const {
        const Object* model = head.currentAttachedCustomization();
        return model ? model->name() : "";
    }
};

TEST_F(CustomizationTest, AHatArrivesAFrameLaterAndHidesHisTuftUnlessItLeavesRoom) {
    head.Attach("Item_Headgear_Viking");
    EXPECT_TRUE(head.isLoading());
    Step(2);
    EXPECT_FALSE(head.isLoading());
    EXPECT_EQ(worn(), "Item_Headgear_Viking");
    EXPECT_EQ(modelName(), "hat-viking");
    // Hair is hidden by scaling its bone to zero, and shown again at a scale of one. The cap is a
    // hat that leaves room for it.
    EXPECT_EQ(hair.localScale(), Vec3(0));

    head.Attach("Item_Headgear_Cap");
    Step(2);
    EXPECT_EQ(worn(), "Item_Headgear_Cap");
    EXPECT_EQ(hair.localScale(), Vec3(1));

    head.Attach("None");
    Step();
    EXPECT_FALSE(head.isLoading());
    EXPECT_EQ(worn(), "None");
    EXPECT_EQ(head.currentAttachedCustomization(), nullptr);
    EXPECT_EQ(hair.localScale(), Vec3(1));
}

// Each case makes its requests without a step between them, so all but the first arrive while a
// load is under way. The third case comes back to the item asked for first, which must win over
// the cap requested in between.
TEST_F(CustomizationTest, TheLastRequestDuringALoadIsTheOneWorn) {
    struct Case {
        std::vector<std::string> requests;
        std::string worn, model;
    };
    const Case cases[] = {
        {{"Item_Headgear_Viking", "Item_Headgear_Crown_1"}, "Item_Headgear_Crown_1", "hat-crown"},
        {{"Item_Headgear_Viking", "None"}, "None", ""},
        {{"Item_Headgear_Viking", "Item_Headgear_Cap", "Item_Headgear_Viking"}, "Item_Headgear_Viking", "hat-viking"},
    };
    for (const Case& test : cases) {
        // Takes off the hat of the case before, so that a request which did nothing could not pass
        // on what was already worn.
        head.Attach("None");
        Step(3);
        for (const std::string& request : test.requests) head.Attach(request);
        // Twice the steps a single hat is given elsewhere, which leaves time for a second load
        // after the first.
        Step(4);
        EXPECT_FALSE(head.isLoading());
        EXPECT_EQ(worn(), test.worn) << test.requests.back();
        EXPECT_EQ(modelName(), test.model) << test.requests.back();
    }
}

TEST_F(CustomizationTest, AnUnknownItemShowsNothingAndLeavesTheNextRequestFree) {
    head.Attach("Item_Headgear_Cap");
    Step(2);
    head.Attach("Item_Headgear_NoSuchThing");
    Step();
    // The failed request must end its loading as well, and it takes off the cap worn before. The
    // Viking hat that follows shows that the slot still accepts requests.
    EXPECT_FALSE(head.isLoading());
    EXPECT_EQ(worn(), "None");
    EXPECT_EQ(head.currentAttachedCustomization(), nullptr);
    head.Attach("Item_Headgear_Viking");
    Step(2);
    EXPECT_EQ(worn(), "Item_Headgear_Viking");
}

TEST_F(CustomizationTest, ARandomPickThatFindsNothingGivesTheFirstItem) {
    const auto* hats = Content::Load<PlayerHeadCustomizationDatabase>("characters/zabu/customization/headgear");
    ASSERT_NE(hats, nullptr);
    // No item passes this filter. The database then logs an error and returns its first item, so a
    // caller gets an item that its own filter refused, but not null.
    const auto* none = hats->GetRandom([](const PlayerHeadCustomizationData&) { return false; });
    EXPECT_TRUE(engine.TakeError("failed to get random item"));
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->customizationId, hats->items().front().customizationId);
    // The pick is random, so one good result could be luck; twenty make a filter that is ignored
    // likely to show.
    for (int pick = 0; pick < 20; ++pick) {
        const auto* bare = hats->GetRandom([](const PlayerHeadCustomizationData& hat) { return !hat.hair; });
        ASSERT_NE(bare, nullptr);
        EXPECT_FALSE(bare->hair) << bare->customizationId;
    }
}

}  // namespace
}  // namespace hero_test

namespace hero_test {
namespace {

// The slot is set up without `_hairBone`, although the figure does have a bone of that name. The
// hat is still worn and the lack is logged, while the hair keeps its scale of one.
TEST(HeadgearTest, AHatOnAHeadWithoutAHairBoneSaysSoAndLeavesTheHeadAsItIs) {
    TestEngine engine;
    Object& head = engine.Spawn(
        "{children: [{name: Figure, use: characters/zabu/figure}], PlayerHeadCustomization: {_assetsDatabase: "
        "characters/zabu/customization/headgear, _attachmentParent: hat}}");
    auto& hats = *head.GetComponent<PlayerHeadCustomization>();
    hats.Attach("Item_Headgear_Viking");
    engine.Frames(3);
    EXPECT_TRUE(engine.log.Contains("missing hair bone transform"));
    EXPECT_EQ(hats.currentLoadedCustomizationId(), "Item_Headgear_Viking");
    EXPECT_EQ(head.FindDescendant("hair")->localScale(), Vec3(1)) << "a hat that hides hair hides none it cannot find";
}

TEST(GhostCustomizationTest, AGhostWearsAHatInItsOwnSeeThroughLook) {
    TestEngine engine;
    // The figure's material is given the Ghost shader and a power of 3, and `ghostBody` points the
    // slot at it. That power has to turn up on the hat, which shows that the look comes from this
    // body. No `Attach` is called: the ghost chooses its hat itself.
    Object& ghost = engine.Spawn(
        "{children: [{name: Figure, use: characters/zabu/figure, Model: {material: {shader: Ghost, values: {color: "
        "80c0ff80, power: 3}}}}], GhostHeadCustomization: {_assetsDatabase: characters/zabu/customization/headgear, "
        "_attachmentParent: hat, _hairBone: hair, ghostBody: Figure}}");
    engine.Frames(2);
    const auto& head = *ghost.GetComponent<GhostHeadCustomization>();
    ASSERT_NE(head.currentAttachedCustomization(), nullptr);
    EXPECT_NE(head.currentLoadedCustomizationId(), "None");
    for (const MeshRenderer* hat : head.currentAttachedCustomization()->GetComponentsInChildren<MeshRenderer>()) {
        EXPECT_EQ(hat->materialAt().shader, Material::Shader::Ghost);
        EXPECT_EQ(hat->materialAt().values.power, 3);
    }
}

}  // namespace
}  // namespace hero_test

namespace hero_test {
namespace {

TEST_F(HeroTest, EveryCostumeIsWornOnHisOwnBonesAndMovesWithHim) {
    auto& costume = *hero.GetComponentInChildren<PlayerCostumeCustomization>();
    const MeshRenderer& body = *hero.object().FindDescendant("Figure")->GetComponent<MeshRenderer>();
    const auto& costumes = *Content::Load<PlayerCostumeCustomizationDatabase>("characters/zabu/customization/costumes");
    for (const CustomizationData& item : costumes.items()) {
        SCOPED_TRACE(item.customizationId);
        costume.Attach(item.customizationId);
        Step(2);
        ASSERT_EQ(costume.currentLoadedCustomizationId(), item.customizationId);
        const Object* worn = costume.currentAttachedCustomization();
        ASSERT_NE(worn, nullptr);
        const MeshRenderer& mesh = *worn->GetComponentInChildren<PlayerCostume>()->skinnedMesh;
        EXPECT_TRUE(mesh.enabled());
        // Without this check a mesh with no bones would pass, as the loop below would have nothing
        // to look at.
        ASSERT_FALSE(mesh.bones.empty());
        for (const Ref<Object>& bone : mesh.bones) {
            ASSERT_TRUE(bone) << "a bone that his skeleton lacks";
            // Compares the bone objects themselves, not their names. A copy of the skeleton with
            // the same names would fail here, and it would not move with the hero.
            EXPECT_NE(std::ranges::find(body.bones, bone), body.bones.end()) << bone->name();
        }
    }
    // Asked once at the end, as the log covers all the costumes tried.
    EXPECT_FALSE(engine.log.Contains("Unable to map bone"));
}

TEST_F(HeroTest, TheGliderUnfoldsIntoTheGlideInBothHandsAndFoldsAwayAfterIt) {
    auto& glider = *hero.GetComponentInChildren<PlayerGlideCustomization>();
    glider.Attach("Item_GlideGear_Leaf");
    Step(2);
    Object* leaf = glider.currentAttachedCustomization();
    ASSERT_NE(leaf, nullptr);
    const auto shown = [&] { return leaf->GetComponentInChildren<MeshRenderer>()->enabled(); };
    EXPECT_FALSE(shown());

    // A ledge at height 10 ends above ground at 0. The hero runs off it with the finger held down,
    // which turns the fall into a glide.
    Ground({-5, 10}, {10, 10});
    Ground({10, 0}, {200, 0});
    StartRun(0, 10);
    Hold();
    ASSERT_TRUE(StepUntil([&] { return state() == ZabuState::Glide; }));
    Step();
    EXPECT_FALSE(shown()) << "it unfolds a little way into the glide";
    Step(12);
    EXPECT_TRUE(shown());
    // Each grip's bone is carried a little above its hand, which holds the part of the grip that runs on below it.
    const Vec3 carried = hero.object().TransformDirection({0, 0.3f, 0});
    for (const char* side : {"L", "R"}) {
        const Object& grip = *leaf->FindDescendant(Format("BN_Hand_{0}", side));
        const Object& hand = *hero.object().FindDescendant(Format("hand{0}", side));
        EXPECT_LT(Distance(grip.position(), hand.position() + carried), 0.01f) << side;
    }
    // Letting go ends the glide, and the glider must be hidden by the step on which the state
    // changes, with no delay like the one at its opening.
    Release();
    ASSERT_TRUE(StepUntil([&] { return state() != ZabuState::Glide; }));
    EXPECT_FALSE(shown());
}

}  // namespace
}  // namespace hero_test

namespace hero_test {
namespace {

TEST_F(CustomizationTest, ThePropellerSpinsWhileHeRuns) {
    Ground({-5, 0}, {300, 0});
    head.Attach("Item_Headgear_PropellerZabu");
    StartRun();
    // Gives him time to be well into his run before the turn of a single step is measured.
    Step(60);
    Object& propeller = *head.currentAttachedCustomization()->FindDescendant("propeller");
    const Quat before = propeller.localRotation();
    Step();
    EXPECT_GT(Angle(before, propeller.localRotation()), 5);
}

// A ghost's cap is not the hero's: however fast the ghost goes, its propeller turns at the least speed.
TEST_F(CustomizationTest, AGhostsPropellerTurnsAtTheLeastSpeed) {
    // The cap is hung on the ghost as a plain child, without a customization slot, so the
    // propeller itself has to find out that its wearer is not the hero.
    auto& ghost = engine.Spawn<PlayerZabuGhost>(
        Format("{{use: characters/ghosts/runner, at: [{0}, 0], children: [{{name: Cap, use: "
               "characters/zabu/customization/hat-propeller}}]}}",
               kStart + 50));
    Object& propeller = *ghost.object().Find("Cap")->FindDescendant("propeller");
    Step(2);
    float most = 0;
    for (int i = 0; i < 20; ++i) {
        // Set anew before every step, so that the ghost's own movement cannot wear the speed down.
        ghost.runController->SetVelocity({0.4f, 0, 0});
        const Quat before = propeller.localRotation();
        Step();
        most = std::max(most, Angle(before, propeller.localRotation()));
    }
    // The largest turn of the 20 steps counts, so one fast step is enough to fail. The limit is
    // 0.025 * 90 = 2.25 with 0.1 to spare, less than half of the 5 that the running hero's
    // propeller must exceed.
    EXPECT_LT(most, 0.025f * 90 + 0.1f);
}

}  // namespace
}  // namespace hero_test

namespace hero_test {
namespace {

TEST_F(CustomizationTest, InkDarkensTheHatAsItDarkensHim) {
    head.Attach("Item_Headgear_Cap");
    Step(2);
    const auto* cap = head.currentAttachedCustomization()->GetComponentInChildren<MeshRenderer>();
    // The tint is one minus the ink and stops at zero: 0.25 leaves 0.75, and 4 gives 0 rather than
    // -3. The case without ink comes last on purpose in effect: after full black it must give 1
    // again, so the tint is worked out afresh each time and does not build up. Alpha stays at 1
    // throughout.
    for (const auto& [ink, tint] : {std::pair{0.25f, 0.75f}, {1.0f, 0.0f}, {4.0f, 0.0f}, {0.0f, 1.0f}}) {
        head.OilMask(ink);
        EXPECT_FLOAT_EQ(cap->values.baseTint.r, tint) << ink;
        EXPECT_FLOAT_EQ(cap->values.baseTint.a, 1) << ink;
    }
}

TEST_F(CustomizationTest, ASquidsInkDarkensTheHatAndWashesOff) {
    head.Attach("Item_Headgear_Cap");
    Step(2);
    const auto* cap = head.currentAttachedCustomization()->GetComponentInChildren<MeshRenderer>();
    // Here the ink comes through the hero's visuals and not from a call on the hat, so the hat
    // must follow him by itself. It is dark after 20 steps and back at full tint after 80.
    hero.visuals->HitSquid(1);
    Step(20);
    EXPECT_LT(cap->values.baseTint.r, 0.5f) << "inked with him";
    Step(60);
    EXPECT_FLOAT_EQ(cap->values.baseTint.r, 1) << "clean once the ink is over";
}

}  // namespace
}  // namespace hero_test
