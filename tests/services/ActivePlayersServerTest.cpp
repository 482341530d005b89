#include <gtest/gtest.h>

#include <thread>

#include "engine/ui/Controls.h"
#include "platform/desktop/ServiceSettings.h"
#include "support/LoopbackServer.h"
#include "support/TestEngine.h"
#include "ui/BootScreens.h"
#include "ui/framework/MenuManager.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIPanel.h"
#include "ui/menus/UIActivePlayers.h"

namespace {

/// The whole game at its main menu, whose player count asks the server at this address.
struct MenuAskingServer {
    explicit MenuAskingServer(const std::string& address) {
        ServiceSettings settings;
        settings.activePlayersAddress = address;
        settings.httpTimeoutSeconds = 30;  // Longer than the test: a held answer stays held.
        settings.httpAnswerBytes = 4096;
        ServiceSettings::Override(settings);
        EXPECT_TRUE(BootScreens(engine));
        // A fresh save asks the player's age before the menu.
        engine.RunUntil([] { return UI::menu->activePanel() && UI::menu->activePanel()->isSettled(); }, 10);
        if (UIPanel* age = UI::menu->activePanel(); age->typeName() == "UIAgeSelect") {
            age->object().FindDescendant("Adult")->GetComponent<Button>()->Click();
        }
    }

    /// One frame after another, with real time between them for the network, until `done`; false if it never was.
    bool FramesUntil(const std::function<bool()>& done, int frames = 600) {
        for (; frames > 0; --frames) {
            engine.Frames(1);
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    TestEngine engine;
};

}  // namespace

TEST(ActivePlayersServer, GoodFailingAndGarbageAnswersFromARealServerLeaveTheGameRunning) {
    LoopbackServer server;
    const struct {
        const char* path;
        bool counts;
    } answers[] = {{"/good", true}, {"/fail", false}, {"/garbage", false}, {"/huge", false}};
    for (const auto& answer : answers) {
        SCOPED_TRACE(answer.path);
        const int answered = server.answerCount();
        MenuAskingServer menu(server.Url(answer.path));
        ASSERT_TRUE(menu.FramesUntil([&] { return server.answerCount() > answered; })) << "the menu asks the server";
        menu.FramesUntil([] { return UIActivePlayers::isPlayerCountAvailable; }, 120);
        EXPECT_EQ(UIActivePlayers::isPlayerCountAvailable, answer.counts);
        menu.engine.log.warnings.clear();
    }

    // And nobody listening at all.
    MenuAskingServer nobody("http://127.0.0.1:1");
    EXPECT_FALSE(nobody.FramesUntil([] { return UIActivePlayers::isPlayerCountAvailable; }, 200));
    nobody.engine.log.warnings.clear();
}

TEST(ActivePlayersServer, FramesGoOnWhileTheServerHoldsItsAnswerAndItCountsWhenItComes) {
    LoopbackServer server;
    MenuAskingServer menu(server.Url("/held"));
    ASSERT_TRUE(menu.FramesUntil([&] { return server.requestCount() > 0; }));
    // Two seconds of the game, which a request waiting on the main thread could not have had.
    menu.FramesUntil([] { return false; }, 120);
    EXPECT_FALSE(UIActivePlayers::isPlayerCountAvailable);

    server.Release();
    EXPECT_TRUE(menu.FramesUntil([] { return UIActivePlayers::isPlayerCountAvailable; }));
}
