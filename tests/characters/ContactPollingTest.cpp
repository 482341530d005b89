/*
 * Moves the runner by hand, polls its contacts and reads the journal to see which callbacks a poll
 * makes and in what order. No test here runs engine frames, so contacts change only through a move
 * followed by Poll. Read empties the journal, so an expectation covers just the polls since the
 * last Read. Distances follow from the runner's sphere of radius 1: a box 1 unit wide at x = 3
 * begins at 2.5, so it is touched from x = 2 but not from x = 0.
 */
#include <gmock/gmock.h>

#include "characters/CharacterFixture.h"

namespace characters_test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class ContactPolling : public CharacterTest {
protected:
    void MoveTo(float x) { runner.SetPosition(At(x, 0)); }
};

TEST_F(ContactPolling, EntersThenUpdatesInTheFirstStepUpdatesWhileTouchingAndExitsAlone) {
    AddEntity("Crate", {3, 0});
    AddEntity("Rock", {-3, 0});
    runner.Poll();
    EXPECT_THAT(Read(), IsEmpty());

    MoveTo(2);
    runner.Poll();
    EXPECT_THAT(Read(), ElementsAre("enter Crate", "update Crate"));
    runner.Poll();
    EXPECT_THAT(Read(), ElementsAre("update Crate"));

    // Leaving one and meeting another in the same step: the exit comes after the enter, and before the updates.
    MoveTo(-2);
    // At x = -2 the sphere spans -3 to -1, so it overlaps Rock, whose box ends at -2.5, and is
    // clear of Crate, which begins at 2.5.
    runner.Poll();
    EXPECT_THAT(Read(), ElementsAre("enter Rock", "exit Crate", "update Rock"));
    MoveTo(-10);
    runner.Poll();
    EXPECT_THAT(Read(), ElementsAre("exit Rock"));
}

TEST_F(ContactPolling, CountsAnEntityOncePerColliderThatItTouches) {
    NotedEntity& log = AddEntity("Log", {2, 0});
    // The second collider belongs to the log through a reference.
    Object& branch = Object::Create("Branch", &log.object());
    // Half a unit up, the branch still overlaps the sphere together with the log's own box, so one
    // poll finds two colliders that lead to the same entity.
    branch.SetLocalPosition({0, 0.5f, 0});
    branch.AddComponent<BoxCollider>();
    branch.AddComponent<LevelEntityReference>();

    MoveTo(1.5f);
    runner.Poll();
    // The enter is given once per entity, but updates, the contact list and the exits below go by
    // collider: two colliders make one enter, two updates and two exits.
    EXPECT_THAT(Read(), ElementsAre("enter Log", "update Log", "update Log"));
    EXPECT_EQ(runner.collidingLevelEntities().size(), 2);
    runner.Poll();
    EXPECT_THAT(Read(), ElementsAre("update Log", "update Log"));
    MoveTo(-10);
    runner.Poll();
    EXPECT_THAT(Read(), ElementsAre("exit Log", "exit Log"));
}

TEST_F(ContactPolling, HitsAWorldColliderOncePerContact) {
    Object& rock = Add("{name: Rock, at: [2, 0], BoxCollider: 1}");
    AddWorldCollider(rock, CollisionFlag::Hazard);

    MoveTo(1.5f);
    for (int step = 0; step < 5; ++step) runner.Poll();
    EXPECT_THAT(Read(), ElementsAre("hit Rock"));

    // The poll out here is what drops the contact. Without it the return would look like the same
    // unbroken touch and bring no second hit. Leaving a world collider writes nothing itself.
    MoveTo(-10);
    runner.Poll();
    MoveTo(1.5f);
    runner.Poll();
    runner.Poll();
    EXPECT_THAT(Read(), ElementsAre("hit Rock"));
}

TEST_F(ContactPolling, HitsADisabledWorldColliderOnlyOnceItIsEnabled) {
    Object& spikes = Add("{name: Spikes, at: [2, 0], BoxCollider: 1}");
    WorldCollider& worldCollider = AddWorldCollider(spikes, CollisionFlag::Hazard);
    worldCollider.SetEnabled(false);

    MoveTo(1.5f);
    // These polls must not record the disabled component as a contact, or the first poll after
    // enabling would take it for an old one and skip the hit, since the runner never moves away in
    // between.
    runner.Poll();
    runner.Poll();
    EXPECT_THAT(Read(), IsEmpty());
    worldCollider.SetEnabled(true);
    runner.Poll();
    runner.Poll();
    EXPECT_THAT(Read(), ElementsAre("hit Spikes"));
}

TEST_F(ContactPolling, HitsAnotherCharacterOnceAndTheEntityAndWorldColliderOfOneObjectBoth) {
    Object& pet = Object::Create("Pet", &track);
    pet.SetLocalPosition({2, 0, 0});
    pet.AddComponent<SphereCollider>();
    // The pet has no journal and is never polled, so the single entry comes from the runner's side
    // of the contact.
    pet.AddComponent<Runner>();
    NotedEntity& barrel = AddEntity("Barrel", {-2, 0});
    AddWorldCollider(barrel.object(), CollisionFlag::Solid);

    MoveTo(1);
    runner.Poll();
    runner.Poll();
    EXPECT_THAT(Read(), ElementsAre("hit character Pet"));
    MoveTo(-1);
    runner.Poll();
    // The hit falls between the enter and the update: new contacts are handled first, and updates
    // follow once that is done.
    EXPECT_THAT(Read(), ElementsAre("enter Barrel", "hit Barrel", "update Barrel"));
}

TEST_F(ContactPolling, InitializeForgetsContactsWithoutExits) {
    AddEntity("Crate", {2, 0});
    MoveTo(1.5f);
    runner.Poll();
    // Discards the enter and update of the first poll, so the next check sees only what Initialize
    // writes.
    Read();

    runner.Initialize();
    EXPECT_THAT(Read(), IsEmpty());
    runner.SetPosition(At(1.5f, 0));
    runner.Poll();
    EXPECT_THAT(Read(), ElementsAre("enter Crate", "update Crate"));
}

TEST_F(ContactPolling, APollNestedInAHitLeavesNoEntityWithoutItsExit) {
    Object& shield = Add("{name: Shield, at: [2, 0], BoxCollider: 1}");
    AddWorldCollider(shield, CollisionFlag::Hazard);
    AddEntity("Crate", {2, 0.5f});
    bool isNested = false;
    runner.onHit = [&] {
        // The exchange sets the flag and returns its old value, so the hit raised by the inner
        // poll returns at once. Without this guard each hit would poll again and recurse without
        // end, as the shield is not yet recorded while its hit runs.
        if (std::exchange(isNested, true)) return;
        runner.Poll();
        isNested = false;
    };

    MoveTo(1.5f);
    runner.Poll();
    const Journal firstStep = Read();
    EXPECT_EQ(std::ranges::count(firstStep, "enter Crate"), 1);
    // The outer pass records the shield only after its hit, so the nested pass meets it anew; the hero is by then
    // invulnerable for that step.
    EXPECT_EQ(std::ranges::count(firstStep, "hit Shield"), 2);

    MoveTo(-10);
    runner.Poll();
    const Journal away = Read();
    // Both passes may have recorded the crate, so more than one exit is accepted. The empty poll
    // that follows shows that no contact was left behind.
    EXPECT_GE(std::ranges::count(away, "exit Crate"), 1);
    runner.Poll();
    EXPECT_THAT(Read(), IsEmpty());
}

TEST_F(ContactPolling, GetHitInfoFindsWhereTheSphereMetTheColliderOnItsWayHere) {
    Collider& wall = *Add("{name: Wall, at: [3, 0], BoxCollider: [1, 4, 4]}").GetComponent<Collider>();
    Collider& elsewhere = *Add("{name: Elsewhere, at: [3, 20], BoxCollider: 1}").GetComponent<Collider>();
    // The runner came 1 unit to the right, from x = 1 to x = 2; its sphere of radius 1 met the face at x = 2.5.
    MoveTo(2);
    // The second argument is the motion that led here, so the sweep starts at 2 - 1 = 1 with the
    // sphere's front at 2. The wall's face is at 3 - 0.5 = 2.5, which leaves 0.5 to travel.
    const auto hit = runner.GetHitInfo(&wall, {1, 0, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &wall);
    EXPECT_NEAR(hit->point.x, kStart + 2.5f, 0.01f);
    EXPECT_NEAR(hit->normal.x, -1, 0.01f);
    EXPECT_NEAR(hit->distance, 0.5f, 0.01f);

    // The same sweep does meet the wall, but the result is empty because the collider asked about
    // is not on the path.
    EXPECT_FALSE(runner.GetHitInfo(&elsewhere, {1, 0, 0}));
}

}  // namespace
}  // namespace characters_test
