/*
 * Checks which objective conditions hold for a hero whose footing, mount, death and remote
 * configuration the tests arrange by hand. The fixture puts the hero and a spawned scene manager
 * into the `Game` globals before a test begins and takes them out afterwards. A test then changes
 * that state directly and asks again, either for one condition or through `Holding`, which filters
 * a list. Expected lists must follow the order in which the conditions were asked for.
 */
#include <gmock/gmock.h>

#include "characters/hero/HeroFixture.h"
#include "characters/pets/PlayerPenguin.h"
#include "data/objectives/ObjectiveConditions.h"
#include "engine/base/Files.h"
#include "engine/core/Application.h"
#include "game/SceneManager.h"
#include "services/RemoteConfigManager.h"
#include "worlds/beach/BeachSmallEntities.h"

namespace hero_test {
namespace {

using C = ObjectiveCondition;

/// A mount that does whatever the test says, and is no particular pet.
class StandInPet : public PlayableCharacter {
public:
    // Dereferences `run`, so the pet has to be spawned with a `RunControllerK2D` wired to it, as
    // the mount test does.
    RunControllerK2D& controller() const override { return *run; }
    bool isPet() const override { return true; }
    bool isDashing() const override { return dashing; }
    bool isGliding() const override { return gliding; }

    Ref<RunControllerK2D> run;
    AUTHORED(PlayableCharacter, Required(run))

    bool dashing = false;
    bool gliding = false;

protected:
    // Empty, so that no movement logic of the base class runs here and `dashing` and `gliding`
    // stay as the test set them.
    void FixedUpdate() override {}
};
REGISTER(StandInPet);

/// Zabu in a world that the test names, read by the conditions as the game would at the moment of a report.
class ConditionsTest : public HeroTest {
protected:
    ConditionsTest() {
        Game::scene = &engine.Spawn<SceneManager>("SceneManager: {}");
        Game::player = &hero;
    }
    // The globals outlive the fixture, so they are cleared in this destructor, which runs before
    // the base fixture is torn down.
    ~ConditionsTest() override {
        Game::player = nullptr;
        Game::scene = nullptr;
    }

    void In(SceneId world) { Game::scene->currentSceneId = world; }

    /// Which of these hold right now.
    std::vector<C> Holding(std::initializer_list<C> conditions) {
        std::vector<C> holding;
        for (const C condition : conditions) {
            if (ObjectiveConditions::IsConditionTrue(condition)) holding.push_back(condition);
        }
        return holding;
    }
};

TEST_F(ConditionsTest, WhatHeStandsOnIsTheEntityUnderHisFeet) {
    In(SceneId::Level_Beach);
    Ground({-5, 0}, {20, 0});
    // Raised by half a unit: at x 27 the hero counts as on the ground floor and as off it at once.
    Ground({25, 0.5f}, {35, 0.5f});
    // One pole on the beach, and one in the sea beyond it.
    for (const float at : {10, 50})
        engine.Spawn(Format("{{at: [{0}, 0], use: worlds/beach/entities/pole}}", kStart + at));
    // The log is asked about but expected in no case. Both poles are the same prefab; ground runs
    // under the one at 10 but ends at 35, short of the one at 50.
    const std::initializer_list<C> asked = {C::StandOn_BeachPole,   C::StandOn_BeachPoleWater,
                                            C::StandOn_GroundFloor, C::StandOn_NotGroundFloor,
                                            C::StandOn_RollingLog,  C::Zabu_Run};
    using testing::ElementsAre;
    const struct {
        float x, y;
        std::vector<C> holding;
    } cases[] = {
        {0, 0, {C::StandOn_GroundFloor, C::Zabu_Run}},
        {27, 0.5f, {C::StandOn_GroundFloor, C::StandOn_NotGroundFloor, C::Zabu_Run}},
        {9.3f, 4.1f, {C::StandOn_BeachPole, C::StandOn_NotGroundFloor, C::Zabu_Run}},
        {49.3f, 4.1f, {C::StandOn_BeachPole, C::StandOn_BeachPoleWater, C::StandOn_NotGroundFloor, C::Zabu_Run}},
    };
    for (const auto& [x, y, holding] : cases) {
        SCOPED_TRACE(x);
        StartRun(x, y);
        EXPECT_EQ(Holding(asked), holding);
    }
    // Continues from the last case, on the pole at sea; once he is in the air, even `Zabu_Run`
    // stops holding.
    Tap();
    Step(5);
    EXPECT_THAT(Holding(asked), testing::IsEmpty()) << "in the air he stands on nothing";
}

TEST_F(ConditionsTest, WhatHeRidesCountsByKindAndWhatItDoes) {
    Ground({-5, 0}, {300, 0});
    StartRun();
    const std::initializer_list<C> asked = {C::Ride_Nothing, C::Ride_Penguin, C::Ride_Bird, C::Ride_Boar,
                                            C::Dash_Any,     C::Ride_Dash,    C::Zabu_Dash, C::Ride_Glide};
    EXPECT_THAT(Holding(asked), testing::ElementsAre(C::Ride_Nothing));

    auto& pet =
        engine.Spawn<StandInPet>("{StandInPet: {_config: characters/zabu/config, run: .}, RunControllerK2D: {}}");
    // Attached directly, without the steps of mounting. `Ride_Nothing` ends at once, yet no
    // `Ride_` condition for a kind of animal begins, because this pet is none of them.
    hero.attachedToPlayer = &pet;
    pet.dashing = true;
    EXPECT_THAT(Holding(asked), testing::ElementsAre(C::Dash_Any, C::Ride_Dash)) << "the pet dashes, not he";
    pet.dashing = false;
    pet.gliding = true;
    EXPECT_THAT(Holding(asked), testing::ElementsAre(C::Ride_Glide));

    auto& penguin = engine.Spawn<PlayerPenguin>("use: characters/penguin/penguin");
    hero.attachedToPlayer = &penguin;
    EXPECT_THAT(Holding(asked), testing::ElementsAre(C::Ride_Penguin));
    hero.attachedToPlayer = nullptr;
}

TEST_F(ConditionsTest, ADeathOutOfTheWaterIsOneOnLandOrInTheCavesLava) {
    // Liquid alone does not decide: the Underground hit carries it and still counts as out of the
    // water, while the beach hit, flagged as drowning too, does not.
    const struct {
        SceneId world;
        CollisionFlag flags;
        bool outOfWater;
    } cases[] = {
        {SceneId::Level_Beach, CollisionFlag::Hazard | CollisionFlag::Liquid | CollisionFlag::DeadDrown, false},
        {SceneId::Level_Underground, CollisionFlag::Hazard | CollisionFlag::Liquid, true},
        {SceneId::Level_Jungle, CollisionFlag::Hazard | CollisionFlag::DeathFullStop, true},
    };
    Ground({-5, 0}, {300, 0});
    for (const auto& [world, flags, outOfWater] : cases) {
        SCOPED_TRACE(EnumName(world));
        In(world);
        StartRun();
        EXPECT_FALSE(ObjectiveConditions::IsConditionTrue(C::Zabu_Dead_NotWater)) << "alive";
        hero.Kill(flags, nullptr, nullptr);
        // Asked straight after `Kill`, before any step; two steps later the hero is still dead but
        // the condition no longer holds.
        EXPECT_EQ(ObjectiveConditions::IsConditionTrue(C::Zabu_Dead_NotWater), outOfWater);
        Step(2);
        ASSERT_TRUE(hero.isDead());
        EXPECT_FALSE(ObjectiveConditions::IsConditionTrue(C::Zabu_Dead_NotWater)) << "it holds at the fatal hit alone";
        // Revives the hero, since the next case first expects the condition to be false for a
        // living one.
        hero.Initialize();
    }
}

TEST_F(ConditionsTest, FestivitiesAreWhatTheRemoteConfigurationSwitchesOn) {
    EXPECT_FALSE(ObjectiveConditions::IsConditionTrue(C::Festivity_Christmas)) << "no configuration";
    // Written before the manager initializes, and the answer is read only after two frames.
    // Halloween is absent from the file and stays off.
    ASSERT_TRUE(Files::Write(Application::dataFolder() / "RemoteConfig.yaml", "festivityChristmas: true\n"));
    engine.Spawn("PlatformServicesUpdater: {}");
    engine.Spawn<RemoteConfigManager>("RemoteConfigManager: {}").Initialize();
    engine.Frames(2);
    EXPECT_TRUE(ObjectiveConditions::IsConditionTrue(C::Festivity_Christmas));
    EXPECT_FALSE(ObjectiveConditions::IsConditionTrue(C::Festivity_Halloween));
    Game::player = nullptr;
    EXPECT_FALSE(ObjectiveConditions::IsConditionTrue(C::Zabu_Run)) << "no hero, no hero's state";
    EXPECT_TRUE(ObjectiveConditions::IsConditionTrue(C::None));
}

}  // namespace
}  // namespace hero_test
