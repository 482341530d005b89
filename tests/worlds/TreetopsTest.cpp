/*
 * Sets the real hero against the Treetops' entities and checks both how he moves and which
 * objective events come out, often in exact order. A typical test places an entity, lets Begin
 * start him on a ledge at height 30, then has DropAt put him just above the entity so that the
 * contact follows within a second. Begin, DropAt and RunAt end by emptying the recorder, and
 * reading it through Reports empties it too, so a check sees just what was reported since the last
 * of these. Some tests call an entity's callbacks directly where a contact would be hard to time.
 */
#include <gmock/gmock.h>
#include "engine/audio/Sounds.h"
#include "game/audio/AudioHelper.h"

#include "characters/hero/HeroFixture.h"
#include "data/GameDataTransaction.h"
#include "data/ObjectiveRecorder.h"
#include "data/objectives/ObjectivesManager.h"
#include "data/save/SaveDataSystem.h"
#include "engine/render/MeshRenderer.h"
#include "foundation/events/LevelEvents.h"
#include "foundation/events/RunEvents.h"
#include "worlds/treetops/TreetopsEntities.h"

namespace {

using enum ObjectiveEvent;
using S = ZabuState;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

/// The real hero over the treetops' real entities, with nothing below him and what they report written down.
class Treetops : public hero_test::HeroTest {
protected:
    // Game's pointers are global and outlast a test, so what is set here is undone in the
    // destructor.
    Treetops() { Game::objectives = &engine.Spawn<ObjectivesManager>("ObjectivesManager: {}"); }
    ~Treetops() override {
        // This body runs before the members and the base fixture are destroyed, so the globals are
        // already null while the engine goes down.
        Game::objectives = nullptr;
        Game::save = nullptr;
    }

    // Here x counts from kStart while y is absolute. The doubled braces come out of Format as
    // single ones.
    Object& Place(std::string_view use, float x, float y = 0) {
        return engine.Spawn(Format("{{at: [{0}, {1}], use: {2}}}", kStart + x, y, use));
    }
    template <class T>
    T& PlaceEntity(std::string_view use, float x, float y = 0) {
        // The component may sit on a child or on something inactive. The prefab has to hold a T,
        // because the result is dereferenced at once.
        T& entity = *Place(use, x, y).GetComponentInChildren<T>(Search::IncludeInactive);
        entity.OnReset();
        return entity;
    }

    /// Starts him running on a ledge high above everything, from which the test sets him down where it wants.
    void Begin(float ledge = 5) {
        // The ledge ends at x = `ledge`. Tests that let him run on for seconds pass 200, or he
        // would run off the default end at 5.
        Ground({-5, 30}, {ledge, 30});
        StartRun(0, 30);
        Reports();
    }

    /// Drops him from a height onto what lies below, in the state given.
    void DropAt(float x, float y, S dropState = S::Fall) {
        // The step and the emptying at the end throw away what the move itself reports. The drop
        // must therefore take longer than one step, or the contact's own events would be lost with
        // them.
        hero.runController->Teleport({kStart + x, y, 0});
        hero.ChangeState(dropState);
        Step();
        Reports();
    }
    /// The highest he gets within the time.
    float Highest(float seconds = 1.5f) {
        // Measuring advances the game: the default 1.5 seconds is 90 steps. Someone who only falls
        // gets back the height he began at.
        float highest = y();
        for (int i = 0; i < RoundToInt(seconds * 60); ++i, Step()) highest = std::max(highest, y());
        return highest;
    }
    /// What the entities have reported since the last call; the hero's own reports of his moves are left out.
    std::vector<ObjectiveEvent> Reports() {
        // The exchange leaves the recorder empty, so a second call straight after returns nothing.
        std::vector<ObjectiveEvent> events = std::exchange(reports.events, {});
        std::erase_if(events, [](ObjectiveEvent event) {
            // Codes 400 to 499 are dropped; 399 and 500 would be kept.
            return static_cast<int>(event) >= 400 && static_cast<int>(event) < 500;
        });
        return events;
    }
    /// Starts him running on ground at that height, open to harm.
    void RunAt(float x, float height, float to = 200) {
        // `to` is where the ground ends, not its length: RunAt(45, -6, 70) lays it from 40 to 70.
        Ground({x - 5, height}, {to, height});
        StartRun(x, height);
        // This comes after the start of the run, so nothing in that start can leave him protected
        // when the contact comes.
        hero.SetInvulnerable(false, 0, false);
        Reports();
    }

    // Call this before adding transactions or placing an entity that reads upgrades. The
    // destructor clears Game::save.
    void WithSave() {
        managers.AddComponent<SaveDataSystem>();
        Game::save = managers.GetComponent<SaveDataSystem>();
        Game::save->Initialize();
    }

    // Both members are built after the base fixture's engine and before the constructor body, so
    // the recorder is there before the ObjectivesManager is spawned.
    ObjectiveRecorder reports;
    Object& managers = Object::Create("Managers");
};

TEST_F(Treetops, ACrownThrowsHimUpLowFromAFallAndHighFromADive) {
    struct Case {
        S state;
        float height;
        std::vector<ObjectiveEvent> reported;
    };
    for (const auto& [dropState, height, reported] :
         {Case{S::Fall, 7, {Jump_LowTreetops, Jump_Treetops}},
          Case{S::JumpDown, 12, {Jump_High, Jump_Treetops_High, Jump_Treetops}}}) {
        SCOPED_TRACE(Format("{0}", dropState));
        auto& crown = PlaceEntity<Treetops_Treetop>("worlds/treetops/entities/treetop", 20);
        Begin();
        DropAt(20, 3, dropState);
        ASSERT_TRUE(StepUntil([&] { return state() == S::Jump; }, 1));
        // The climb is measured from where the throw starts, not from the crown's own position.
        const float from = y();
        EXPECT_THAT(Reports(), Contains(Player_Jump).Times(0));
        // About 0.86 of the nominal height is really reached: 6.02 of 7 and 10.32 of 12. With a
        // tolerance of 1 the two ranges, 5.02 to 7.02 and 9.32 to 11.32, cannot be confused.
        EXPECT_NEAR(Highest() - from, height * 0.86f, 1);
        // The next case places its crown at the same spot, so this one has to go first.
        crown.object().Destroy();
        Reports();
    }
}

TEST_F(Treetops, ACrownThrowsUpHighWhoeverStaysOnItOutOfAJumpWithNothingReported) {
    auto& crown = PlaceEntity<Treetops_Treetop>("worlds/treetops/entities/treetop", 20);
    Begin();
    hero.runController->Teleport({kStart + 20, 0.5f, 0});
    hero.ForceState(S::Fall);
    // Calling the update directly, with no enter before it, presents him as someone already on the
    // crown.
    crown.OnPlayerUpdate(hero);
    EXPECT_EQ(state(), S::Jump);
    EXPECT_THAT(Reports(), Not(Contains(Jump_Treetops)));
    crown.OnPlayerUpdate(hero);
    // The bound is 9.32 above the starting 0.5, out of reach of a low throw of about 6.
    EXPECT_GT(Highest() - 0.5f, 12 * 0.86f - 1) << "the high height";
}

TEST_F(Treetops, ABalloonBouncesHimFromAboveAndShovesHimOffItsSide) {
    Object& balloon = Place("worlds/treetops/entities/balloon", 20, 3);
    Object& envelope = *balloon.Find("Visuals");
    Begin();
    DropAt(20, 5);
    ASSERT_TRUE(StepUntil([&] { return state() == S::Jump; }, 1));
    const float from = y();
    EXPECT_THAT(Reports(), ElementsAre(Jump_LowTreetops, Jump_Airballoon));
    // The squash is looked for three steps after the bounce, while it still shows.
    Step(3);
    EXPECT_GT(envelope.localScale().x, 1.01f) << "squashed";
    EXPECT_NEAR(Highest() - from, 8 * 0.86f, 1);

    // Flying level into its side.
    Step(60);
    // Low enough to meet the side, and not the top, wherever it has bobbed to.
    Object& other = Place("worlds/treetops/entities/balloon", 60, 0);
    // He has 15 units to run to the balloon at 60, and the ground ends 10 beyond it.
    RunAt(45, -6, 70);
    ASSERT_TRUE(StepUntil([&] { return reports.Count(Hit_Airballoon) > 0; }, 3));
    EXPECT_LT(hero.runController->velocity().x, 0) << "pushed back";
    (void)other;
}

TEST_F(Treetops, ABalloonPiranhaPopsUnderADiveOrADashAndBitesWhoTouchesTheFish) {
    auto& fish = PlaceEntity<Treetops_BalloonFish>("worlds/treetops/entities/balloon-fish", 20, 0);
    const auto* balloon = fish.object().Find("Sway/Balloon/Look")->GetComponent<MeshRenderer>();
    ASSERT_TRUE(balloon);
    EXPECT_NE(balloon->ValuesOver(balloon->materialAt()).baseTint, kWhite) << "each is tinted its own colour";
    Begin();
    DropAt(20, 7.5f, S::JumpDown);
    ASSERT_TRUE(StepUntil([&] { return fish.isDead(); }, 1));
    // The bounce's events come first, then the kill's, running from the particular kind to the
    // general ones.
    EXPECT_THAT(Reports(), ElementsAre(Jump_High, Jump_BalloonFish_High, Jump_BalloonFish, Destroy_BalloonFish,
                                       Destroy_PiranhaAny, Destroy_BalloonAny));
    EXPECT_EQ(state(), S::Jump);

    // A dash through the balloon kills it with no bounce; the objectives are the kill's.
    auto& dashed = PlaceEntity<Treetops_BalloonFish>("worlds/treetops/entities/balloon-fish", 70, 0);
    // He starts 20 short of the second fish, so the step and the emptying below come well before
    // the contact.
    hero.runController->Teleport({kStart + 50, 3.3f, 0});
    hero.ForceState(S::Dash);
    Step();
    Reports();
    ASSERT_TRUE(StepUntil([&] { return dashed.isDead(); }, 1));
    EXPECT_THAT(Reports(), ElementsAre(Destroy_Obstacle, Destroy_ObstacleLiving, Destroy_BalloonFish,
                                       Destroy_PiranhaAny, Destroy_BalloonAny, Hit_Animal));
    EXPECT_NE(state(), S::Jump);
}

TEST_F(Treetops, ABalloonPiranhasFishBitesWhoTouchesIt) {
    auto& biter = PlaceEntity<Treetops_BalloonFish>("worlds/treetops/entities/balloon-fish", 30, 0);
    RunAt(0, -0.5f, 60);
    // Either sign of a deadly bite will do, since a fatal hit may show before he counts as dead.
    ASSERT_TRUE(StepUntil([&] { return hero.isDead() || hero.isHitFatally(); }, 4));
    EXPECT_NEAR(x(), 28, 1.5f) << "at the fish";
    (void)biter;
}

TEST_F(Treetops, AHawkFlyingIntoABalloonPiranhaPopsItAndNothingIsReported) {
    // It flies on ahead of the hero, more slowly than he runs.
    auto& fish = PlaceEntity<Treetops_BalloonFish>("worlds/treetops/entities/balloon-fish", 30, 0);
    Object& fishBody = *fish.object().Find("Fish");
    // The fish is a child that falls by itself, so its own height is kept for comparison rather
    // than the entity's.
    const float hanging = fishBody.position().y;
    auto& hawk = PlaceEntity<Treetops_Hawk>("worlds/treetops/entities/hawk", 20, 4);
    Begin();
    ASSERT_TRUE(StepUntil([&] { return fish.isDead(); }, 5));
    EXPECT_EQ(hawk.currentState(), Treetops_Hawk::State::Triggered);
    Step(60);
    EXPECT_LT(fishBody.position().y, hanging - 2) << "it falls";
    EXPECT_THAT(Reports(), IsEmpty());
}

TEST_F(Treetops, AHawkBouncesHimOffItsBackThenFleesAndCannotBeMetAgain) {
    // The game's sounds, which keep their volumes in the save.
    Game::save = &Object::Create("Save").AddComponent<SaveDataSystem>();
    Game::save->Initialize();
    engine.Spawn<AudioHelper>("use: audio/managers").Initialize();
    auto& hawk = PlaceEntity<Treetops_Hawk>("worlds/treetops/entities/hawk", 60, 6);
    Begin(200);
    Step();
    EXPECT_EQ(hawk.currentState(), Treetops_Hawk::State::Idle) << "too far off";
    ASSERT_TRUE(StepUntil([&] { return hawk.currentState() == Treetops_Hawk::State::Triggered; }, 3));
    EXPECT_EQ(Sounds::CountPlaying("Treetops_Hawk_Screech"), 0) << "it sets off without a sound";
    // The rest of the test goes on without audio or save; both pointers are cleared before the
    // contact.
    Game::audio = nullptr;
    Game::save = nullptr;
    Step(30);
    // The hawk is slower than he is, so he starts 0.8 behind it and closes in as he falls. DropAt
    // adds kStart again, hence the subtraction.
    DropAt(hawk.position().x - kStart - 0.8f, hawk.position().y + 1.5f);
    ASSERT_TRUE(StepUntil([&] { return hawk.currentState() != Treetops_Hawk::State::Triggered; }, 1));
    EXPECT_THAT(Reports(), ElementsAre(Hit_Animal, Jump_LowTreetops, Jump_Hawk, Jump_Bird, Destroy_Hawk));
    EXPECT_EQ(state(), S::Jump);
    ASSERT_TRUE(StepUntil([&] { return hawk.currentState() == Treetops_Hawk::State::Flee; }, 1));
    // Both callbacks are called by hand to show that a fleeing hawk ignores them.
    hawk.OnPlayerEnter(hero);
    hawk.OnPlayerPassed(hero);
    EXPECT_THAT(Reports(), IsEmpty()) << "no second contact, and no pass once met";
}

TEST_F(Treetops, AHawkFlownIntoSlowsAndKnocksHimAndOneLeftAloneIsPassed) {
    auto& hawk = PlaceEntity<Treetops_Hawk>("worlds/treetops/entities/hawk", 30, 4.1f);
    RunAt(0, 3);
    ASSERT_TRUE(StepUntil([&] { return hawk.currentState() != Treetops_Hawk::State::Triggered; }, 8));
    EXPECT_TRUE(hero.isDead() || hero.isHitFatally());
    // Kept in a variable because reading empties the recorder and several checks need the same
    // events.
    const std::vector<ObjectiveEvent> reported = Reports();
    // Calling front() on an empty vector is undefined, so the test must stop here if nothing came.
    ASSERT_FALSE(reported.empty());
    EXPECT_EQ(reported.front(), Hit_Animal);
    EXPECT_THAT(reported, Contains(Destroy_Hawk));
    EXPECT_THAT(reported, Not(Contains(Jump_Hawk)));

    auto& passed = PlaceEntity<Treetops_Hawk>("worlds/treetops/entities/hawk", 30, 20);
    // This hawk was never touched, so the pass counts.
    passed.OnPlayerPassed(hero);
    EXPECT_THAT(Reports(), ElementsAre(Pass_Hawk));
}

TEST_F(Treetops, TheUpgradedGiraffeCatchesHimAsOftenAsItsLevelAllowsThenSinks) {
    WithSave();
    // Both upgrades go in before the giraffe is placed, and its limit is already 2 right after
    // placing.
    Game::save->AddTransaction(GameDataTransaction("Upgrade_Giraffe_1", 1));
    Game::save->AddTransaction(GameDataTransaction("Upgrade_Giraffe_2", 1));
    Game::player = &hero;
    auto& giraffe = PlaceEntity<Treetops_Giraffe>("worlds/treetops/entities/giraffe", 0, -4.5f);
    EXPECT_EQ(giraffe.jumpCountMax, 2);
    Begin(200);
    // It rises from where it waits to under his feet.
    Step(240);
    EXPECT_NEAR(giraffe.position().y, -4.5f, 0.3f);
    EXPECT_NEAR(giraffe.position().x, hero.position().x, 0.5f);
    DropAt(x(), -1);
    ASSERT_TRUE(StepUntil([&] { return giraffe.jumpCount == 2; }, 6));
    // Each catch reports the same three events, so two catches give six.
    EXPECT_THAT(Reports(),
                ElementsAre(Jump_LowTreetops, Jump_Giraffe, Hit_Animal, Jump_LowTreetops, Jump_Giraffe, Hit_Animal));
    Step(300);
    EXPECT_LT(giraffe.position().y, -14);
    // The fixture's destructor does not clear this pointer, so the test does.
    Game::player = nullptr;
}

}  // namespace
