#include <gmock/gmock.h>

#include "characters/hero/PlayerZabu.h"
#include "data/save/SaveDataSystem.h"
#include "dev/play/Bot.h"
#include "dev/play/Hands.h"
#include "foundation/events/RunEvents.h"
#include "game/Game.h"
#include "game/GameInfo.h"
#include "support/TestEngine.h"
#include "ui/framework/UI.h"
#include "ui/hud/UITutorials.h"

namespace {

using enum TutorialId;

struct RunStarts : Referent {
    void On(const PlayerStartRunEvent&) { ++count; }
    Tavrin::EventRegistration registration = PlayerStartRunEvent::Register<&RunStarts::On>(this);
    int count = 0;
};

/// A newcomer's game, played through the real screens by a player who does what the prompts say.
class FirstRun : public testing::Test {
protected:
    FirstRun() {
        engine.Spawn("use: boot");
        isBooted = engine.RunUntil([] { return Game::isInitialized; }, 60);
    }

    /// Plays a frame, and notes each prompt as it comes up.
    void Frame() {
        bot.Drive(hands);
        hands.Advance();
        const TutorialId lesson =
            UI::tutorials && UI::tutorials->isVisible ? UI::tutorials->activeTutorial() : TutorialId::None;
        if (lesson != None && (prompts.empty() || prompts.back() != lesson)) {
            prompts.push_back(lesson);
            heightAtPrompt[lesson] = Game::player ? Game::player->position().y : 0;
        }
    }

    bool PlayUntil(const std::function<bool()>& done, float seconds) {
        return engine.RunUntil(
            [&] {
                Frame();
                return done();
            },
            seconds);
    }

    static int64_t metres() { return Game::info->distanceTraveledTotal(); }

    TestEngine engine{2026};
    bool isBooted = false;
    PlayBot bot{false};
    Hands hands;
    RunStarts runs;
    std::vector<TutorialId> prompts;
    std::map<TutorialId, float> heightAtPrompt;  ///< Where he was when each came up.
};

// The menu, Play, the ten prompts in their order with the distance standing still, and then the run counts from 0; the
// next run has no prompt at all.
TEST_F(FirstRun, AFreshSaveTeachesTenStepsThenCountsFromZeroAndTheNextRunHasNone) {
    ASSERT_TRUE(isBooted);
    ASSERT_FALSE(Game::save->userSettings.tutorialCompleted);
    ASSERT_TRUE(PlayUntil([&] { return runs.count == 1; }, 60)) << PlayBot::DescribeScreen();

    int64_t metresDuringLessons = 0;
    ASSERT_TRUE(PlayUntil(
        [&] {
            metresDuringLessons = std::max(metresDuringLessons, metres());
            return Game::save->userSettings.tutorialCompleted;
        },
        6 * 60))
        << "prompts so far: " << testing::PrintToString(prompts) << "; " << PlayBot::DescribeScreen();
    ASSERT_TRUE(PlayUntil([] { return !UI::tutorials->isVisible; }, 2)) << "the last prompt goes";
    EXPECT_EQ(runs.count, 1) << "he got through the lessons in one run";
    EXPECT_THAT(prompts, testing::ElementsAre(GameJump, GameJumpPlatform, GameJumpDown, GameJumpHigh, GameGlide,
                                              GameDashFillMeter, GameDash, GameDashFillMeterAgain,
                                              GameDashThroughObjects, GameComplete));
    EXPECT_GT(heightAtPrompt[GameJumpDown], 6) << "he is up on a ledge when he is told to drop through";
    EXPECT_EQ(metresDuringLessons, 0);
    EXPECT_LE(metres(), 1) << "the run counts from 0";
    ASSERT_TRUE(PlayUntil([] { return metres() >= 50; }, 30)) << PlayBot::DescribeScreen();

    // He dies in time, and the game-over screens lead to the next run.
    prompts.clear();
    ASSERT_TRUE(PlayUntil([&] { return runs.count == 2; }, 10 * 60)) << PlayBot::DescribeScreen();
    ASSERT_TRUE(PlayUntil([] { return metres() >= 100; }, 60)) << PlayBot::DescribeScreen();
    EXPECT_THAT(prompts, testing::IsEmpty());
}

}  // namespace
