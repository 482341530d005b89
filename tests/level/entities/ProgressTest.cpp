/*
 * Checks the props that mark a run's progress: checkpoint payouts, teleport speed, random props
 * and the mailbox. The first two are plain calculations called without placing anything. The other
 * two are placed in the world and driven by OnReset, and the mailbox also by a news event sent
 * through the game's event system.
 */
#include "engine/animation/ParticleEmitter.h"
#include "level/entities/Checkpoint.h"
#include "level/entities/EntityFixture.h"
#include "level/entities/MenuProps.h"
#include "level/entities/RunProps.h"
#include "level/entities/Teleport.h"

namespace level_test {
namespace {

using testing::ElementsAre;

class Progress : public EntityTest {};

TEST_F(Progress, APlaylistsCheckpointsPayTwentyFiveAndNeverTakeBananasAway) {
    // The expected pays fit 5 for each checkpoint before the last, which pays what is left of 25
    // but not less than 0. Of 4, the last pays 25 - 15 = 10; of 8, seven have paid 35, so it pays
    // 0 rather than -10. A fifth checkpoint out of 4 pays 0 too.
    const struct {
        int total;
        std::vector<int> pays;
    } cases[] = {{4, {5, 5, 5, 10, 0}}, {6, {5, 5, 5, 5, 5, 0}}, {1, {25}}, {8, {5, 5, 5, 5, 5, 5, 5, 0}}};
    for (const auto& [total, pays] : cases) {
        SCOPED_TRACE(total);
        for (int n = 1; n <= static_cast<int>(pays.size()); ++n) EXPECT_EQ(Checkpoint::Payout(n, total), pays[n - 1]);
    }
}

TEST_F(Progress, ATeleportSetsOffAtTheRunsPaceWithinItsBounds) {
    // The pairs fit 0.8 of the run's speed, held between 1 and 1.5: 1.5 gives 1.2, while 2.5 would
    // give 2 and is cut to 1.5.
    for (const auto& [run, play] : {std::pair{0.5f, 1.0f}, {1.0f, 1.0f}, {1.25f, 1.0f}, {1.5f, 1.2f}, {2.5f, 1.5f}}) {
        EXPECT_FLOAT_EQ(TeleportAnimation::PlaySpeed(run), play) << run;
    }
    EXPECT_EQ(TeleportAnimation::KindOf(SceneId::Level_Treetops).use, ObjectiveEvent::Teleport_Cannon);
    EXPECT_EQ(TeleportAnimation::KindOf(SceneId::None).use, ObjectiveEvent::None);
}

TEST_F(Progress, RandomPropsNeverShowTheSameOneTwiceInARow) {
    auto& props =
        Place<RandomProps>("{RandomProps: {alternatives: [A, B, C]}, children: [{name: A}, {name: B}, {name: C}]}");
    for (Object* child : props.object().children()) EXPECT_FALSE(child->activeSelf());
    // Starting from 0 means that the first spawn may not show index 0 either.
    int previous = 0;
    for (int spawn = 0; spawn < 30; ++spawn) {
        props.OnReset();
        EXPECT_NE(props.shownIndex(), previous);
        previous = props.shownIndex();
        int shown = 0;
        for (Object* child : props.object().children()) shown += child->activeSelf();
        EXPECT_EQ(shown, 1);
    }
    // With one alternative no different index can be drawn, so the draw gives up with a warning
    // and A is shown all the same.
    auto& single = Place<RandomProps>("{RandomProps: {alternatives: [A]}, children: [{name: A}]}");
    single.OnReset();
    EXPECT_THAT(engine.log.warnings, testing::Contains(testing::HasSubstr("RandomRange: max tries reached")));
    EXPECT_TRUE(single.object().Find("A")->activeSelf());
}

TEST_F(Progress, TheMailboxOpensOnceForNewsAndShutsWhenThereIsNone) {
    auto& mailbox = Place<Mailbox>("{use: level/mailbox}");
    engine.Frames(1);
    mailbox.OnReset();
    EXPECT_EQ(Mailbox::instance.get(), &mailbox);
    EventMissionStartNewEvent news;
    news.canStartNewEvent = true;
    news.CallEvent();
    news.CallEvent();
    EXPECT_EQ(mailbox.state(), Mailbox::State::Open);
    engine.Seconds(0.5f);
    EXPECT_TRUE(mailbox.object().Find("Letters")->GetComponent<ParticleEmitter>()->isPlaying());
    news.canStartNewEvent = false;
    news.CallEvent();
    EXPECT_EQ(mailbox.state(), Mailbox::State::Closed);
}

}  // namespace
}  // namespace level_test
