/*
 * Checks that rising air opens the glider of a hero who holds on sooner than usual, carries a
 * glider up and leaves a faller alone. The first test counts the steps from tap to glide, without
 * and then with the air. The second sends him off a ledge into a column, once holding and once
 * not, and compares his speed inside it with that at its edge.
 */
#include <gmock/gmock.h>

#include "characters/entities/LevelForceUp.h"
#include "characters/hero/HeroFixture.h"

namespace hero_test {
namespace {

class Updraft : public HeroTest {
protected:
    /// Steps from the tap until he glides, holding on all the while.
    int StepsToGlide() {
        StartRun();
        Tap();
        Step();
        EXPECT_EQ(state(), ZabuState::Jump);
        Hold();
        // Starts at 1 for the step that turned the tap into a jump. A hero who doesn't glide gives
        // 120, far from the count expected with the updraft.
        int steps = 1;
        while (state() != ZabuState::Glide && steps < 120) {
            Step();
            ++steps;
        }
        return steps;
    }
};

TEST_F(Updraft, OpensTheGliderOfAHeroWhoHoldsOnAQuarterSecondIntoHisJumpAndLiftsHim) {
    Ground({-20, 0}, {200, 0});
    const int withoutUpdraft = StepsToGlide();

    Object& column = engine.Spawn("{at: [-9980, 10], BoxCollider: {size: [400, 20, 4], isTrigger: true}}");
    auto& updraft = column.AddComponent<LevelForceUp>();
    *updraft.fields().Find("force")->As<float>() = 0.05f;
    *updraft.fields().Find("maxVelocity")->As<float>() = 0.3f;
    // Both counts must begin from the same state, so he is reset before the second jump.
    hero.Initialize();
    const int withUpdraft = StepsToGlide();
    // Asked for in the step after a quarter of a second, and granted in the next.
    EXPECT_NEAR(withUpdraft, 17, 1);
    EXPECT_LT(withUpdraft, withoutUpdraft);

    Step(30);
    EXPECT_EQ(state(), ZabuState::Glide);
    EXPECT_GT(hero.velocity().y, 0) << "the updraft carries him up";
    EXPECT_LE(hero.velocity().y, 0.3f);
}

TEST_F(Updraft, TheRisingAirOfTheTreetopsCarriesAGliderUpAndLetsAFallerDrop) {
    for (const bool glides : {true, false}) {
        Object& ledge = Ground({-5, 10}, {10, 10});
        Object& column =
            engine.Spawn(Format("{{use: level/updraft, at: [{0}, -10], width: 8, height: 30}}", kStart + 20));
        hero.Initialize();
        StartRun(0, 10);
        if (glides) Hold();
        // The ledge ends at 10, so he is already in the air when the first values are taken.
        ASSERT_TRUE(StepUntil([&] { return x() > 16.5f; })) << glides;
        const float entering = y(), sinking = hero.velocity().y;
        ASSERT_TRUE(StepUntil([&] { return x() > 18.5f; })) << glides;
        if (glides) {
            EXPECT_EQ(state(), ZabuState::Glide);
            EXPECT_GT(hero.velocity().y, 0.1f) << "carried up";
            ASSERT_TRUE(StepUntil([&] { return x() > 24; }));
            EXPECT_GT(y(), entering + 3);
        } else {
            EXPECT_EQ(state(), ZabuState::Fall);
            EXPECT_LT(hero.velocity().y, sinking) << "only a glider rides it";
        }
        ledge.Destroy();
        column.Destroy();
        // The button must be up before the second round, or the faller would glide too.
        Release();
    }
}

}  // namespace
}  // namespace hero_test
