/*
 * Feeds the booted game a long stream of random input, checks now and then that no balance is
 * negative and no error was logged, and at the end lets the bot find its way from whatever screen
 * is left into a run. The fixed seed repeats the same choices each time. The engine sits in an
 * optional, so that the game can be started anew when the input has made it quit.
 */
#include <cstdlib>
#include <optional>

#include "data/GameDataId.h"
#include "data/save/SaveDataSystem.h"
#include "dev/play/Bot.h"
#include "dev/play/Hands.h"
#include "engine/base/Random.h"
#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "game/Game.h"
#include "game/GameInfo.h"
#include "support/LongForm.h"
#include "support/TestEngine.h"
#include "ui/framework/UI.h"

/// Random taps, swipes, back keys and resizes all over the screens, as a restless child would; ZORVI_STRESS_TAPS sets
/// how many (100,000 for the long form).
TEST(Stress, RandomInputLeavesNoNegativeBalanceAndAlwaysAWayBackToARun) {
    const int actions = LongForm("ZORVI_STRESS_TAPS", 3000, 1);
    // The game as a player starts it; again whenever the taps have answered yes to leaving it.
    std::optional<TestEngine> game;
    int starts = 0;
    const auto start = [&] {
        game.reset();
        game.emplace();
        game->Spawn("use: boot");
        ++starts;
        return game->RunUntil([] { return UI::isInitialized; });
    };
    ASSERT_TRUE(start());
    TestEngine* engine = &*game;
    RandomSource random(2026);
    Hands hands;
    const Vec2i sizes[] = {{1280, 720}, {1024, 768}, {1680, 720}, {800, 600}};
    for (int action = 0; action < actions; ++action) {
        const float roll = random.Value();
        const Vec2 at(random.Value(), random.Value());
        // Of all actions, about 60 percent are taps, 20 swipes, 15 the back key and 5 a new screen
        // size.
        if (roll < 0.6f) {
            hands.Tap(at);
        } else if (roll < 0.8f) {
            const Vec2 directions[] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
            // The index must stay within 0 to 3, so Range has to leave out its upper end.
            hands.Swipe(directions[random.Range(0, 4)]);
        } else if (roll < 0.95f) {
            Input::Tap(Key::Back);
        } else {
            Screen::SetSize(sizes[random.Range(0, 4)]);
        }
        const int frames = random.Range(2, 12);
        for (int frame = 0; frame < frames; ++frame) {
            // A swipe takes more than one frame, so the hands move on before each frame of the
            // game.
            hands.Advance();
            engine->Frames(1);
        }
        if (Application::wantsToQuit()) {
            ASSERT_TRUE(start()) << "the game does not start again";
            // The old engine is gone after a restart, so the pointer is taken again.
            engine = &*game;
        }
        // With 3000 actions this checks 12 times, from action 0 to 2750.
        if (action % 250 == 0) {
            for (const char* id : {GameDataId::kBanana, GameDataId::kCoin, GameDataId::kHeart, GameDataId::kKudos}) {
                ASSERT_GE(Game::save->GetDataById(id), 0) << id << " after " << action << " actions";
            }
            ASSERT_TRUE(engine->log.errors.empty()) << engine->log.errors.front() << " after " << action << " actions";
        }
    }
    Screen::SetSize({1280, 720});
    PlayBot bot(true);
    EXPECT_TRUE(engine->RunUntil(
        [&] {
            bot.Drive(hands);
            hands.Advance();
            return Game::info->isRunActive && Game::info->distanceTraveledTotal() > 20;
        },
        120))
        << "no way back to a run: " << PlayBot::DescribeScreen() << "; the game was started " << starts << " times";
}
