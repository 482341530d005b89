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

}  // namespace
}  // namespace hero_test
