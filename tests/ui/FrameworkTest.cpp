/*
 * Drives the game's screens through the menu stack, the HUD and direct calls on panels, then
 * checks what is visible, what the labels say and what the save holds. Each test gets its own
 * booted engine from the fixture, fetches panels by type and moves simulated time on by frames,
 * because transitions and counts play out over frames. The layout tests change the screen size and
 * compare screen rectangles. Menu, save, HUD and friends are reached through statics, so a step
 * must be given time to settle before the next one relies on it.
 */
#include <gmock/gmock.h>

#include <map>

#include "characters/hero/PlayerZabu.h"
#include "data/GameDataId.h"
#include "data/GameDataUtil.h"
#include "data/save/SaveDataSystem.h"
#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/render/OffscreenGraphics.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Frame.h"
#include "engine/ui/FrameRateGraph.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Localization.h"
#include "game/Game.h"
#include "game/GameInfo.h"
#include "game/motion/SimpleAnimator.h"
#include "level/entities/WarpGate.h"
#include "metagame/screens/UIGameOver.h"
#include "metagame/screens/champion/UIChampionOverview.h"
#include "metagame/screens/pause/UIMissionsPause.h"
#include "metagame/shop/screens/UIPremium.h"
#include "services/FriendsManager.h"
#include "services/UILeaderboard.h"
#include "support/TestEngine.h"
#include "ui/BootScreens.h"
#include "ui/framework/MenuManager.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIInventory.h"
#include "ui/framework/UIOverlays.h"
#include "ui/framework/UIPopup.h"
#include "ui/hud/UIDistanceMarkers.h"
#include "ui/hud/UIHud.h"
#include "ui/hud/UIHudElements.h"
#include "ui/hud/UINotificationOverlay.h"
#include "ui/hud/UIPickupOverlay.h"
#include "ui/hud/UITutorials.h"
#include "ui/menus/UIDailyCoinsGiftbox.h"
#include "ui/menus/UIFeedbackForm.h"
#include "ui/menus/UIInfoPanel.h"
#include "ui/menus/UIMainMenu.h"
#include "ui/menus/UISettings.h"

namespace {

/// The boot scene with its screens, at rest on the first one.
class Screens : public testing::Test {
protected:
    Screens() {
        BootScreens(engine);
        // Where the Jungle exists the boot goes on to open the first screen, which these tests do not want.
        engine.Seconds(3);
        // Clearing comes after the wait because a first screen opened later would land on a stack
        // that the test believes empty. The half second that follows gives the cleared screen time
        // to leave.
        UI::menu->Clear();
        engine.Seconds(0.5f);
    }
    ~Screens() override = default;

    template <class T>
    T& Panel() {
        // Dereferences without a check, so T must be a panel that the boot scene has made. The
        // reference belongs to the engine's scene and must not be kept beyond the test.
        return *UI::GetPanel<T>();
    }

    TestEngine engine;
};

// The comparisons are strict, so rectangles that merely touch do not overlap: one from x 0 with
// width 10 and another starting at x 10 give 10 < 10, which is false.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

}  // namespace

TEST_F(Screens, GoToOverAPanelThatHidesAtOnceStillShowsInALaterFrame) {
    UIPanel& first = Panel<UIRevive>();
    UI::menu->GoTo(&first, false, true);
    EXPECT_TRUE(UI::menu->IsActive(&first));

    UIPanel& second = Panel<UIReviveFree>();
    // Hidden by a direct call, the panel keeps its place on the stack. GoTo therefore meets a
    // current panel that is already invisible and has no transition left to wait for.
    first.Hide(true);
    UI::menu->GoTo(&second, false, true);
    // The push has not happened when GoTo returns, even though nothing is left to hide. Half a
    // second later it has, with the first panel recorded as the previous one.
    EXPECT_FALSE(UI::menu->IsPanelInStack(&second)) << "a caller sets the panel up after the call";
    engine.Seconds(0.5f);
    EXPECT_TRUE(UI::menu->IsActive(&second));
    EXPECT_EQ(UI::menu->previousPanel.get(), &first);

    // The first panel was never popped, only hidden, so stepping back must also make it visible
    // again and not just make it the active entry.
    UI::menu->GoBack();
    engine.Seconds(1);
    EXPECT_TRUE(UI::menu->IsActive(&first));
    EXPECT_TRUE(first.isVisible);
    UI::menu->GoBack();
    engine.Seconds(1);
    EXPECT_FALSE(UI::menu->isAnyActive());
}

TEST_F(Screens, AScreenPushedWhileTheOneLeftHidesStaysAndTheOneUnderItStaysHidden) {
    UIPanel& below = Panel<UISettings>();
    UIPanel& leaving = Panel<UIInfoPanel>();
    UIPanel& arriving = Panel<UICredits>();
    // Runs the case with both values of GoTo's last argument, which decides whether the panel
    // being left is hidden.
    for (const bool hideCurrent : {false, true}) {
        SCOPED_TRACE(hideCurrent);
        // The first pass ends with the settings still on the stack, so the second has to clear
        // them away to begin from the same state.
        UI::menu->Clear();
        engine.Seconds(1);
        UI::menu->GoTo(&below, false, true);
        engine.Seconds(1);
        UI::menu->GoTo(&leaving, false, true);
        engine.Seconds(1);

        UI::menu->GoBack();
        // The case exists only while the leaving panel is still on its way out. Were its hide
        // instant, the push below would be an ordinary one, so the test stops here rather than
        // pass without testing anything.
        ASSERT_TRUE(leaving.isTransitioning());
        UI::menu->GoTo(&arriving, false, hideCurrent);
        engine.Seconds(1);
        EXPECT_TRUE(UI::menu->IsActive(&arriving));
        EXPECT_TRUE(arriving.isVisible);
        EXPECT_FALSE(leaving.isVisible || UI::menu->IsPanelInStack(&leaving));
        // With hideCurrent false the condition is true whatever the lower panel does. Only the
        // second pass checks it: the step back was about to bring the lower panel up again, and
        // the push must win over that.
        EXPECT_TRUE(!hideCurrent || !below.isVisible) << "the screen left under it shows again";

        UI::menu->GoBack();
        engine.Seconds(1);
        EXPECT_TRUE(UI::menu->IsActive(&below));
        EXPECT_TRUE(below.isVisible);
    }
}

// The credits hold the source of the build's date, which switches its own object off as it starts; the rights notice
// carries that date's year.
TEST_F(Screens, TheCreditsCarryTheBuildsDateSourceSwitchedOffAndTheNoticeTheYearItGives) {
    UICredits& credits = Panel<UICredits>();
    // By now the source has switched its own object off, so the search has to take in inactive
    // objects to find it.
    UIVersionInfo* source = credits.GetComponentInChildren<UIVersionInfo>(Search::IncludeInactive);
    ASSERT_TRUE(source) << "the credits screen holds it";
    EXPECT_FALSE(source->object().activeSelf());

    UI::menu->GoTo(&credits, false, true);
    engine.Seconds(1);
    const Label& notice = *credits.object().Find("Board/View/Content/Notice")->GetComponent<Label>();
    // The year is compared with the one the source reports, not with a literal, so the check does
    // not depend on when the build was made.
    EXPECT_THAT(notice.text(), testing::HasSubstr(std::to_string(UIVersionInfo::versionDate().year())));
    EXPECT_FALSE(source->object().activeSelf()) << "it stays off while the credits show";
}

// Back twice in quick succession from the leaderboard over the champion overview: the second step passes the first
// one's target while the leaderboard still hides, and the main menu must stay.
TEST_F(Screens, ASecondStepBackWhileTheFirstWaitsEndsOnTheScreenBelowBoth) {
    UIPanel& bottom = Panel<UIMainMenu>();
    UIPanel& middle = Panel<UIChampionOverview>();
    UIPanel& top = Panel<UILeaderboard>();
    // With 0 both steps fall in the same frame. With 2 and 6 the leaderboard's hide is under way
    // but not over, which the assertion on its transition confirms before the second step.
    for (const int framesBetween : {0, 2, 6}) {
        SCOPED_TRACE(framesBetween);
        UI::menu->Clear();
        engine.Seconds(1);
        // Each panel gets a full second to arrive, so the stack is settled as main menu, champion
        // overview, leaderboard before the steps back begin.
        for (UIPanel* panel : {&bottom, &middle, &top}) {
            UI::menu->GoTo(panel, false, true);
            engine.Seconds(1);
        }
        UI::menu->GoBack();
        engine.Frames(framesBetween);
        ASSERT_TRUE(top.isTransitioning());
        // The leaderboard is still hiding, yet this step must count from the overview, the first
        // step's target. Counted from the leaderboard it would end on the overview again; counted
        // once too often it would empty the stack.
        UI::menu->GoBack();
        engine.Seconds(2);
        EXPECT_TRUE(UI::menu->IsActive(&bottom));
        EXPECT_TRUE(bottom.isVisible);
        EXPECT_FALSE(middle.isVisible || top.isVisible);
    }
}

TEST_F(Screens, BackTowardsAScreenThatIsNotOnTheStackEmptiesItAndShowsNothing) {
    UIPanel& bottom = Panel<UISettings>();
    UIPanel& top = Panel<UIInfoPanel>();
    for (UIPanel* panel : {&bottom, &top}) {
        UI::menu->GoTo(panel, false, true);
        engine.Seconds(1);
    }
    // The credits were never pushed, so the way back meets no target to stop at. Both panels go,
    // and the credits are not shown in their place.
    UI::menu->GoBack(&Panel<UICredits>());
    engine.Seconds(2);
    EXPECT_FALSE(UI::menu->isAnyActive());
    EXPECT_FALSE(UI::menu->IsPanelInStack(&bottom));
    // The record of the previous panel has to be emptied too, or it would go on naming a screen
    // that has left the stack.
    EXPECT_EQ(UI::menu->previousPanel.get(), nullptr);
    EXPECT_FALSE(bottom.isVisible || top.isVisible || Panel<UICredits>().isVisible);
}

TEST_F(Screens, ThePopupAnswersTheBackKeyOnceItHasHiddenAndIgnoresInputWhileItShows) {
    std::vector<PopupResponse> answers;
    PopupParams params;
    params.message = "Sure?";
    params.button = "YES";
    // The response that the back key stands for is part of the params, so the same popup can treat
    // that key differently from one question to the next.
    params.buttonBackResponse = PopupResponse::Cancel;
    params.callback = [&](PopupResponse response) { answers.push_back(response); };
    UIPopup& popup = Panel<UIPopup>();
    popup.Show(std::move(params));
    // Sent before a single frame has run, so the popup is still coming in. Were the submit taken,
    // the popup would be gone a second later and the answer list no longer empty.
    popup.OnInputAction(InputAction::Generic_Submit);
    engine.Seconds(1);
    EXPECT_TRUE(popup.isVisible) << "a submit during the show is dropped";

    popup.OnInputAction(InputAction::Generic_Back);
    // The key only starts the hide. The answer follows once the popup has gone, so nothing has
    // been delivered yet at this point.
    EXPECT_TRUE(answers.empty());
    engine.Seconds(1);
    EXPECT_EQ(answers, std::vector{PopupResponse::Cancel});
    EXPECT_FALSE(popup.isVisible);
}

TEST_F(Screens, ARevivePopupDeclinesByItselfAfterItsDelayAndBar) {
    UIRevive& revive = Panel<UIRevive>();
    UI::menu->GoTo(&revive, false, true);
    // The offer must still stand at 3.6 seconds and be gone at 3.9. Changing its delay or the
    // length of its bar moves the moment of the decline, and both waits have to move with it.
    engine.Seconds(3.6f);
    EXPECT_TRUE(UI::menu->IsPanelInStack(&revive));
    engine.Seconds(0.3f);
    EXPECT_FALSE(UI::menu->IsPanelInStack(&revive));
}

TEST_F(Screens, TheWarpGateClosesAfterSevenSecondsAndReportsNoWorldOnce) {
    std::vector<SceneId> picked;
    UIWarpGate& gate = *UI::menu->GoTo<UIWarpGate>(false, true);
    // GoTo hands the panel back at once, so the callback is in place before the first frame of the
    // countdown runs.
    gate.onScenePicked = [&](SceneId scene) { picked.push_back(scene); };
    engine.Seconds(6.8f);
    EXPECT_TRUE(picked.empty());
    // The two checks stand at 6.8 and 7.2 seconds and so enclose the seventh.
    engine.Seconds(0.4f);
    EXPECT_EQ(picked, std::vector{SceneId::None});
    // Eight seconds are longer than a whole countdown, so a timer that started over after closing
    // would report None a second time within them.
    engine.Seconds(8);
    EXPECT_EQ(picked.size(), 1u);
}

// A world that cannot be taken, locked or too dear, must look it, not only refuse the tap.
TEST_F(Screens, TheWarpGateGreysTheWorldsThatCannotBeTaken) {
    // Maps each world to whether its grey look can be seen. An element without such a look counts
    // as not greyed. The callers read with at(), which throws for a world that has no element, so
    // a missing one fails the test instead of passing as available.
    const auto greyed = [](UIWarpGate& gate) {
        std::map<SceneId, bool> looks;
        for (const UIWarpGateElement* element : gate.GetComponentsInChildren<UIWarpGateElement>()) {
            looks[element->sceneId] = element->disabledLook && element->disabledLook->activeInHierarchy();
        }
        return looks;
    };
    // A transaction adds to the balance, so the difference brings it to exactly 1000 whatever the
    // save started with: from 200 bananas it adds 800.
    Game::save->AddTransaction({GameDataId::kBanana, 1000 - Game::save->GetDataById(GameDataId::kBanana)});
    ASSERT_FALSE(Game::save->HasDataById(GameDataId::kUnlockLevelSnow));
    UIWarpGate& gate = *UI::menu->GoTo<UIWarpGate>(false, true);
    engine.Seconds(1);
    std::map<SceneId, bool> looks = greyed(gate);
    EXPECT_FALSE(looks.at(SceneId::Level_Beach));
    EXPECT_TRUE(looks.at(SceneId::Level_Snow)) << "locked";
    EXPECT_TRUE(looks.at(SceneId::Level_Australia)) << "locked";
    UI::menu->GoBack();
    engine.Seconds(1);

    // One banana less turns 1000 into 999, which puts the two visits on either side of the price.
    // The gate is left and opened again, and the reference from the first visit still serves to
    // read it.
    Game::save->AddTransaction({GameDataId::kBanana, -1});
    UI::menu->GoTo<UIWarpGate>(false, true);
    engine.Seconds(1);
    EXPECT_TRUE(greyed(gate).at(SceneId::Level_Beach)) << "999 bananas do not pay for it";
}

// Running into the gate opens the picker over the run; letting it time out drops him back into the run.
TEST_F(Screens, TheHeroWhoRunsIntoAWarpGateIsOfferedTheWorldsAndFallsOnWhenHeTakesNone) {
    ASSERT_TRUE(Game::player);
    // The upgrade is granted before the reset, and the assertion after the reset makes sure that
    // the gate is switched on. Without that the entry below would say nothing about a working
    // gate.
    Game::save->AddTransaction({"Upgrade_WarpGate_1", 1});
    WarpGate& gate = engine.Spawn<WarpGate>("{use: level/warp-gate}");
    gate.OnReset();
    ASSERT_TRUE(gate.object().activeSelf());
    Game::player->ForceState(ZabuState::Run);
    // Calls the gate's handler directly, so the test needs no run up to it and no collision.
    gate.OnPlayerEnter(*Game::player);
    engine.Seconds(0.5f);
    EXPECT_TRUE(UI::menu->IsActive(&Panel<UIWarpGate>()));
    EXPECT_EQ(Game::player->CurrentState(), ZabuState::TransitionWarpGate);
    // Together with the half second before, this makes 7.5 seconds, past the picker's seven.
    // Nobody picks a world, so the screen must close by itself and release the hero from the
    // transition state.
    engine.Seconds(7);
    EXPECT_FALSE(UI::menu->IsPanelInStack(&Panel<UIWarpGate>()));
    EXPECT_NE(Game::player->CurrentState(), ZabuState::TransitionWarpGate) << "he falls on";
}

TEST_F(Screens, ToastsComeOneAfterAnother) {
    UINotificationOverlay& toasts = Panel<UINotificationOverlay>();
    // Both toasts are added before a frame runs, so the second has to wait for the first.
    // Something must still show after 3.9 seconds, and nothing after 7.9.
    toasts.AddNotification("First");
    toasts.AddNotification("Second");
    EXPECT_TRUE(toasts.isNotificationShowing());
    engine.Seconds(3.9f);
    EXPECT_TRUE(toasts.isNotificationShowing());
    engine.Seconds(4);
    EXPECT_FALSE(toasts.isNotificationShowing());
    EXPECT_FALSE(toasts.isVisible);
}

// On any screen the hero runs a quarter of the way in, and a toucan carries him up to the top of the picture: a toast
// must come down clear of him there, and of the counters and buttons along the top.
TEST_F(Screens, AToastComesDownClearOfTheHerosQuarterAndOfTheTopOfTheHud) {
    UINotificationOverlay& toasts = Panel<UINotificationOverlay>();
    Object& hud = Panel<UIHud>().object();
    // The size is set through a static and outlasts each pass, so the one found here is put back
    // at the end.
    const Vec2i screen = Screen::size();
    for (const Vec2i& size : {Vec2i{800, 600}, Vec2i{1280, 720}, Vec2i{1680, 720}}) {
        Screen::SetSize(size);
        // Gives the layout a frame to follow the new size before any rectangle is read.
        engine.Frames(1);
        const std::string where = Format("{0}x{1}", size.x, size.y);
        toasts.AddNotification("Run 150 m");
        engine.Seconds(1);
        const Rect toast = Frame::Of(*toasts.object().Find("Toast")).screenRect();
        // On a screen 800 wide the hero stands at 200 and the toast may not begin before 288,
        // which leaves 88 for the part of him that reaches to the right.
        EXPECT_GT(toast.x, 0.36f * float(size.x)) << where << ": over the hero";
        EXPECT_LE(toast.x + toast.width, float(size.x)) << where;
        for (const char* name :
             {"Pause", "Magnet", "WaterBounce", "Distance", "Record", "Record/Content/Player", "Bananas", "Dash"}) {
            // Find takes a path, so Record/Content/Player is measured by its own rectangle, apart
            // from that of Record.
            EXPECT_FALSE(Overlap(toast, Frame::Of(*hud.Find(name)).screenRect())) << where << ": over " << name;
        }
        // One second has passed already, and five are enough for a toast to come and go. The next
        // size thus starts with nothing queued and measures its own toast.
        engine.Seconds(4);
        EXPECT_FALSE(toasts.isNotificationShowing());
    }
    Screen::SetSize(screen);
}

// From the lesson that fills the power bar on, the first run's prompts stand under the bar: each bubble must keep clear
// of the bar and of the pause button, on a 4:3 screen as on a wide one, and the ticks under a bubble clear of it.
TEST_F(Screens, TheFirstRunsPromptsKeepClearOfThePowerBarAndThePauseButton) {
    UITutorials& prompts = Panel<UITutorials>();
    Object& hud = Panel<UIHud>().object();
    const auto rect = [](Object& object, const char* name) { return Frame::Of(*object.Find(name)).screenRect(); };
    const Vec2i screen = Screen::size();
    for (const Vec2i& size : {Vec2i{800, 600}, Vec2i{1024, 768}, Vec2i{1280, 720}, Vec2i{1680, 720}}) {
        Screen::SetSize(size);
        engine.Frames(1);
        for (const auto& [id, name] : {std::pair{TutorialId::GameJump, "Jump"},
                                       {TutorialId::GameGlide, "Glide"},
                                       {TutorialId::GameJumpHigh, "JumpHigh"},
                                       {TutorialId::GameDashFillMeter, "DashFillMeter"},
                                       {TutorialId::GameDash, "Dash"},
                                       {TutorialId::GameDashFillMeterAgain, "DashFillMeterAgain"},
                                       {TutorialId::GameDashThroughObjects, "DashThroughObjects"},
                                       {TutorialId::GameComplete, "Complete"}}) {
            const std::string where = Format("{0} at {1}x{2}", name, size.x, size.y);
            // Showing a prompt replaces the one before, so no hide is needed between them. Half a
            // second lets the new prompt settle before it is measured.
            prompts.Show(id);
            engine.Seconds(0.5f);
            Object& prompt = *prompts.object().Find(name);
            const Rect bubble = rect(prompt, "Bubble");
            // Find gives null for a prompt without ticks, and such a prompt goes on to the checks
            // against the bar and the pause button.
            if (prompt.Find("Ticks")) {
                EXPECT_FALSE(Overlap(rect(prompt, "Ticks"), bubble)) << where << ": ticks over the bubble";
                continue;  // His jumps and glides are counted before the bar is shown.
            }
            EXPECT_FALSE(Overlap(bubble, rect(hud, "Dash"))) << where << ": over the power bar";
            EXPECT_FALSE(Overlap(bubble, rect(hud, "Pause"))) << where << ": over the pause button";
        }
    }
    prompts.Hide(true);
    Screen::SetSize(screen);
}

// A mission is often done in the run that the hero has just lost, so its toast comes down as the revive offer comes
// up: it must leave the offer's board whole, with its title plate and its buttons, on a narrow screen as on a tall one.
TEST_F(Screens, AToastComesDownClearOfTheReviveOffer) {
    UINotificationOverlay& toasts = Panel<UINotificationOverlay>();
    const Vec2i screen = Screen::size();
    // The list's type is written out because the two pointers have different types, from which a
    // plain braced list could not deduce a common one.
    for (UIPanel* offer : std::initializer_list<UIPanel*>{&Panel<UIRevive>(), &Panel<UIReviveFree>()}) {
        for (const Vec2i& size : {Vec2i{800, 600}, Vec2i{1280, 720}, Vec2i{1680, 720}, Vec2i{1024, 1024}}) {
            Screen::SetSize(size);
            engine.Frames(1);
            const std::string where = Format("{0} at {1}x{2}", offer->object().name(), size.x, size.y);
            UI::menu->GoTo(offer, false, true);
            // Offer and toast start in the same frame, so the measurement a second later finds
            // them on the screen together.
            toasts.AddNotification("Run 150 m");
            engine.Seconds(1);
            const Rect toast = Frame::Of(*toasts.object().Find("Toast")).screenRect();
            // Measures every active image under the board rather than the board alone, so a plate
            // or button that sticks out beyond the board's own rectangle is covered as well.
            for (const Image* part : offer->object().Find("Board")->GetComponentsInChildren<Image>()) {
                EXPECT_FALSE(Overlap(toast, Frame::Of(part->object()).screenRect()))
                    << where << ": over " << part->object().name();
            }
            // Both leave by themselves: five seconds after the start the offer has declined and
            // the toast has gone. The next size relies on this, since it pushes the same panel
            // again.
            engine.Seconds(4);
            EXPECT_FALSE(UI::menu->IsPanelInStack(offer));
            EXPECT_FALSE(toasts.isNotificationShowing());
        }
    }
    Screen::SetSize(screen);
}

TEST_F(Screens, TutorialPromptsSwitchAndTickTheFirstCounts) {
    UITutorials& tutorials = Panel<UITutorials>();
    tutorials.Show(TutorialId::GameJump);
    Object* jump = tutorials.GetTutorial(TutorialId::GameJump);
    ASSERT_NE(jump, nullptr);
    EXPECT_TRUE(jump->activeSelf());
    // Two jumps of the three asked for must tick the first two toggles and leave the last one
    // open.
    tutorials.SetJumpCount(2);
    // The toggles are kept by pointer and read again further down, when their prompt is switched
    // off.
    const auto ticks = jump->GetComponentsInChildren<Toggle>(Search::IncludeInactive);
    ASSERT_EQ(ticks.size(), 3u);
    EXPECT_TRUE(ticks[0]->isOn() && ticks[1]->isOn() && !ticks[2]->isOn());

    // An id without a prompt hides the last one and still shows the panel.
    tutorials.Show(TutorialId::AskRepeat);
    EXPECT_FALSE(jump->activeSelf());
    EXPECT_TRUE(tutorials.isVisible);
    // Nine is more than there are ticks, so the count must fill all three and go no further. It
    // also reaches the prompt while that is hidden.
    tutorials.SetJumpCount(9);
    EXPECT_TRUE(ticks[2]->isOn());
}

TEST_F(Screens, EveryBananaThatFliesReachesTheCounter) {
    UIHud& hud = *UI::hud;
    hud.Show(UIHud::LayoutStyle::InGame, true);
    EXPECT_EQ(hud.bananaCount(), 0);
    int reached = 0;
    // Counts the arrivals apart from the HUD's own figure. If only one of the two numbers is
    // wrong, it tells whether the flight or the counter lost a banana.
    UI::pickupOverlay->attractor().particleReachedTarget.Connect(&hud, [&] { ++reached; });
    UI::pickupOverlay->AddPickup(Vec2(600, 200), 3);
    engine.Frames(5);
    // The second batch starts five frames after the first, while that may still be in the air.
    // Neither may displace the other: 3 and 40 must arrive as 43.
    UI::pickupOverlay->AddPickup(Vec2(900, 100), 40);
    engine.Seconds(3);
    EXPECT_EQ(reached, 43);
    EXPECT_EQ(hud.bananaCount(), 43);
    EXPECT_FALSE(UI::pickupOverlay->isPlaying());

    // Hidden and shown again, the counter still hears each arrival once.
    hud.Hide(true);
    hud.Show(true);
    // A subscription left over from the first show would count each of these two twice and add
    // four. The expected value starts from the run's own collected total, not from the 43 read
    // above.
    UI::pickupOverlay->AddPickup(Vec2(600, 200), 2);
    engine.Seconds(3);
    EXPECT_EQ(hud.bananaCount(), Game::info->bananasCollected + 2);
}

TEST_F(Screens, TheFeedbackFormPausesWhileItShowsAndPostsWhereThePlayerIs) {
    // The game is set running first, so the pause seen below is the form's doing and not a state
    // left from the boot.
    Game::SetPaused(false);
    UIFeedbackForm& form = *UI::menu->GoTo<UIFeedbackForm>(false, true);
    engine.Frames(2);
    EXPECT_TRUE(Game::isPaused());
    const auto fields = form.FormFields();
    // The form's fields are an ordered list of name and value pairs and are checked by position,
    // so adding, removing or moving a field has to be matched here.
    ASSERT_EQ(fields.size(), 10u);
    EXPECT_EQ(fields[0].first, "category");
    EXPECT_EQ(fields[0].second, "");
    EXPECT_EQ(fields[2].first, "level");
    EXPECT_EQ(fields[5].first, "date_year");
    EXPECT_EQ(fields[9].first, "time_minute");
    // Leaving the form must also undo the pause; otherwise the game behind it would stand still
    // after the screen has closed.
    form.OnInputAction(InputAction::Generic_Exit);
    engine.Seconds(1);
    EXPECT_FALSE(Game::isPaused());
}

TEST_F(Screens, TheBackKeyGoesToThePopupOverTheStackAndNowhereBehindTheWaitOverlay) {
    UIPanel& settings = *UI::GetPanel<UISettings>();
    UI::menu->GoTo(&settings, false, true);
    std::vector<PopupResponse> answers;
    PopupParams question;
    question.message = "Leave?";
    question.buttonBackResponse = PopupResponse::Cancel;
    question.callback = [&](PopupResponse response) { answers.push_back(response); };
    UI::popupGeneric->Show(std::move(question));
    engine.Seconds(1);

    UI::waitOverlay->Show(true);
    // The key goes through Input and not to a panel's own handler, so this tests which of the
    // overlay, the popup and the stack receives it. It is the frames after the tap that deliver
    // it.
    Input::Tap(Key::Back);
    engine.Seconds(1);
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(UI::menu->IsActive(&settings));

    UI::waitOverlay->Hide(true);
    engine.Frames(2);
    Input::Tap(Key::Back);
    engine.Seconds(1);
    EXPECT_EQ(answers, std::vector{PopupResponse::Cancel});
    EXPECT_TRUE(UI::menu->IsActive(&settings)) << "the popup took the key, not the screen under it";

    // The popup has gone by now, so the same key falls to the settings, the one panel on the
    // stack, and empties it.
    Input::Tap(Key::Back);
    engine.Seconds(1);
    EXPECT_FALSE(UI::menu->isAnyActive());
}

// The menu's hand taps as the player should: it goes down onto the glass and back up, once a lap and a rest, from the
// moment the menu is first shown, and carries on where it was when the menu comes back.
TEST_F(Screens, TheMenusHandTapsOnceALapAndCarriesOnAfterTheMenuWasAway) {
    UIPanel& menu = Panel<UIMainMenu>();
    UI::menu->GoTo(&menu, false, true);
    Object& hand = *menu.object().Find("Play/Hand");
    ASSERT_NE(hand.GetComponent<SimpleAnimation>(), nullptr);
    auto& clip = *hand.GetComponent<SimpleAnimation>();
    engine.Frames(2);
    ASSERT_TRUE(clip.isPlaying());
    const float rest = Frame::Of(hand).position().y;
    float lowest = rest, highest = rest;
    // Ninety frames are one and a half seconds. The height is read in every frame because the hand
    // touches the glass only briefly, and a sparser reading could miss its lowest point.
    for (int frame = 0; frame < 90; ++frame) {
        engine.Frames(1);
        lowest = std::min(lowest, Frame::Of(hand).position().y);
        highest = std::max(highest, Frame::Of(hand).position().y);
    }
    // Y grows upwards here, so the tap shows as a dip of 12 below the resting height.
    EXPECT_NEAR(rest - lowest, 12, 0.5f);
    EXPECT_NEAR(highest, rest, 1.5f) << "a little overshoot at most on the way back up";

    const float before = clip.time();
    UI::menu->GoTo<UISettings>(false, true);
    engine.Seconds(1);
    UI::menu->GoBack();
    engine.Seconds(0.5f);
    EXPECT_TRUE(clip.isPlaying());
    // One second away and half a second back make 1.5, and 1.4 leaves some slack. The clip's time
    // must therefore include the second under the settings; a clip started over would stand at
    // about 0.5.
    EXPECT_GT(clip.time(), before + 1.4f) << "it never starts over";
}

TEST_F(Screens, TheDailyGiftPaysOnceWhenItsBoxIsOpened) {
    // The first gift comes once the rating question has been asked.
    Game::save->userSettings.askedRateGame = 1;
    ASSERT_TRUE(GameDataUtil::canGiveDailyGiftbox());
    // The amounts differ from each other, so a counter tied to the wrong item shows a wrong number
    // and not one that happens to match.
    Game::save->SetDataById(GameDataId::kBanana, 1234);
    Game::save->SetDataById(GameDataId::kHeart, 3);
    const int coins = Game::save->GetDataById(GameDataId::kCoin);
    UIPanel& gift = *UI::menu->GoTo<UIDailyCoinsGiftbox>(false, true);
    // The purse waits for the box, but shows the player's own amounts while it waits.
    const auto purse = [&gift](const char* counter) {
        // Reads the text on the label rather than the save, so a purse that has not caught up with
        // the balance is noticed.
        return gift.object().Find(Format("Purse/{0}/Count", counter))->GetComponent<Label>()->text();
    };
    engine.Seconds(2);
    EXPECT_EQ(Game::save->GetDataById(GameDataId::kCoin), coins) << "nothing is paid before the tap";
    EXPECT_EQ(purse("Bananas"), "1234");
    EXPECT_EQ(purse("Hearts"), "3");
    EXPECT_EQ(purse("Coins"), std::to_string(coins));
    gift.OnInputAction(InputAction::Gift_Open);
    // The second opening comes before any frame has run, while the first is only beginning. It
    // must not pay again: the balance ends 10 higher, not 20.
    gift.OnInputAction(InputAction::Gift_Open);
    engine.Seconds(3);
    EXPECT_EQ(Game::save->GetDataById(GameDataId::kCoin), coins + 10);
    EXPECT_EQ(purse("Coins"), std::to_string(coins + 10));
    EXPECT_EQ(purse("Bananas"), "1234");
    EXPECT_FALSE(GameDataUtil::canGiveDailyGiftbox());
    // The open box shows what it held.
    Object* prize = gift.object().Find("Box/Prize");
    ASSERT_NE(prize, nullptr);
    EXPECT_TRUE(prize->activeInHierarchy());
    EXPECT_EQ(prize->GetComponent<Group>()->alpha, 1);
    EXPECT_EQ(prize->Find("Amount")->GetComponent<Label>()->text(), "+10");

    gift.OnInputAction(InputAction::Generic_Exit);
    engine.Seconds(1);
    EXPECT_FALSE(UI::menu->IsPanelInStack(&gift));
}

TEST_F(Screens, SevenTapsOnTheSettingsTitleSwitchTheFrameRateGraphAndEachLaterTapAgain) {
    UIPanel& settings = *UI::menu->GoTo<UISettings>(false, true);
    engine.Seconds(1.5f);
    Object* control = settings.object().FindDescendant("FpsGraph");
    ASSERT_NE(control, nullptr);
    Button* hidden = control->GetComponent<Button>();
    ASSERT_NE(hidden, nullptr);
    const bool before = FrameRateGraph::isVisible();
    // The clicks are sent without frames between them, so the count does not hang on the time
    // between taps. Six change nothing, the seventh switches the graph and the eighth switches it
    // back. All is compared with the state found at the start, not with an assumed one.
    for (int tap = 1; tap <= 6; ++tap) hidden->Click();
    EXPECT_EQ(FrameRateGraph::isVisible(), before);
    hidden->Click();
    EXPECT_NE(FrameRateGraph::isVisible(), before);
    hidden->Click();
    EXPECT_EQ(FrameRateGraph::isVisible(), before);
}

// On a screen squarer than 1.55 to 1 the free bananas are drawn at three quarters, on a wider one whole.
TEST_F(Screens, TheFreeBananasShrinkOnASquarerScreen) {
    const Vec2i screen = Screen::size();
    UIPremium& page = Panel<UIPremium>();
    Object& section = *page.object().Find("Body/Bananas");
    // The ratios are 1.33, 1.5, 1.56 and 1.78, so the middle two close in on the limit of 1.55
    // from either side.
    for (const auto& [size, scale] : {std::pair{Vec2i{1024, 768}, 0.75f}, std::pair{Vec2i{1500, 1000}, 0.75f},
                                      std::pair{Vec2i{1560, 1000}, 1.0f}, std::pair{Vec2i{1280, 720}, 1.0f}}) {
        Screen::SetSize(size);
        engine.Frames(1);
        // The page is opened afresh at each size and hidden after it, so the scale read is the one
        // chosen for that size and not one kept from the last.
        page.ShowBananas();
        engine.Seconds(0.5f);
        EXPECT_FLOAT_EQ(section.localScale().x, scale) << size.x << "x" << size.y;
        EXPECT_FLOAT_EQ(section.localScale().y, scale) << size.x << "x" << size.y;
        page.Hide(true);
    }
    Screen::SetSize(screen);
}

// The button invites to watch only when an advert may be watched; until then a plain grey plate counts down, and a
// press on it pays nothing.
TEST_F(Screens, TheFreeBananasCountdownIsAPlainPlateAndOnlyTheInvitationLooksPressable) {
    UIPremium& page = Panel<UIPremium>();
    Object& watch = *page.object().Find("Body/Bananas/Board/Row/Watch");
    Object& wait = *page.object().Find("Body/Bananas/Board/Row/Wait");
    const auto caption = [&wait] { return wait.Find("Label")->GetComponent<Label>()->text(); };
    page.ShowBananas();
    engine.Seconds(0.5f);
    EXPECT_TRUE(watch.activeInHierarchy());
    EXPECT_FALSE(wait.activeInHierarchy());

    // An hour since the last advert leaves 23 of a full day's wait, and by the time the caption is
    // read the clock has just dropped below 23:00:00, hence 22:59. The page is already open, so it
    // has to notice the change by itself.
    Game::save->userSettings.lastTimeFreeBananaRewardedAdvert = WallClock::Now() - std::chrono::hours(1);
    engine.Seconds(0.5f);
    EXPECT_FALSE(watch.activeInHierarchy());
    ASSERT_TRUE(wait.activeInHierarchy());
    EXPECT_THAT(caption(), testing::StartsWith("22:59:"));
    EXPECT_EQ(wait.GetComponent<Image>()->sprite, Sprite::Find("ui/kit/sprites/button-grey"));
    const int bananas = Game::save->GetDataById(GameDataId::kBanana);
    // Sends the action that the hidden button would send, so the refusal must come from the page
    // and not merely from the button being out of reach.
    page.OnInputAction(InputAction::Shop_WatchVideo);
    engine.Seconds(0.5f);
    EXPECT_EQ(Game::save->GetDataById(GameDataId::kBanana), bananas);
    EXPECT_TRUE(wait.activeInHierarchy());
    page.Hide(true);
}

// The menu's alert badges belong to the menu: a popup's darkening lies over them as over the rest of it.
TEST_F(Screens, APopupDarkensTheMenusAlertBadgesAsItDoesTheMenu) {
    // The colours below are read from the drawn picture, so there has to be a surface to draw on
    // before the menu comes up.
    StartOffscreenGraphics();
    UIMainMenu& menu = Panel<UIMainMenu>();
    UI::menu->GoTo(&menu, false, true);
    engine.Seconds(1.5f);
    Object& alert = *menu.object().Find("Buttons/Events/Alert");
    alert.SetActive(true);
    // The disc is taken by its position among the badge's children. Putting another child before
    // it would make the test measure that one instead.
    const Object& disc = *alert.children()[1];
    const Object& button = *menu.object().Find("Buttons/Events/Label");
    const auto seen = [&](const Object& object) {
        const Rect rect = object.GetComponent<Frame>()->screenRect();
        const Bitmap picture = Graphics::ReadScreen();
        // Beside the middle, clear of the mark on the disc.
        const Vec2 at = rect.center() - Vec2(rect.width * 0.28f, 0);
        // Screen rectangles and picture rows count their heights in opposite directions, so y is
        // turned over: in a picture 720 high, y 700 is read from row 19.
        return Vec3(picture.ColorAt(int(at.x), picture.size.y - 1 - int(at.y)).rgba());
    };
    engine.Frames(2);
    const Vec3 discBefore = seen(disc), buttonBefore = seen(button);
    // Makes sure that the sample hits the disc, whose red must exceed its green by 0.3. On any
    // other spot the comparison of the two darkenings would prove nothing.
    ASSERT_GT(discBefore.r, discBefore.g + 0.3f) << "the red disc";

    menu.OnInputAction(InputAction::Generic_Back);  // Leave the jungle for now?
    engine.Seconds(1.5f);
    ASSERT_TRUE(UI::popupGeneric && UI::popupGeneric->isVisible);
    const Vec3 discAfter = seen(disc), buttonAfter = seen(button);
    // Gives the share of brightness left, with the length of the colour as its measure: (0.8, 0.2,
    // 0.2) dimmed to (0.4, 0.1, 0.1) gives 0.5. A share lets the red badge be compared with a
    // label of another colour, which a plain difference would not.
    const auto share = [](Vec3 after, Vec3 before) { return glm::length(after) / glm::length(before); };
    EXPECT_LT(share(buttonAfter, buttonBefore), 0.8f) << "the popup darkens the menu";
    EXPECT_NEAR(share(discAfter, discBefore), share(buttonAfter, buttonBefore), 0.1f)
        << "and the badge as much as the button under it";
    UI::popupGeneric->OnInputAction(InputAction::Generic_Cancel);
    engine.Seconds(1);
}

TEST_F(Screens, TheGiftScreenClosesOnBackEvenWhileItComesIn) {
    Game::save->userSettings.askedRateGame = 1;
    UIPanel& gift = *UI::menu->GoTo<UIDailyCoinsGiftbox>(false, true);
    engine.Frames(2);
    // Two frames in, the screen is visible and still moving. The test depends on catching this
    // moment, since a back key sent after the transition would be the ordinary case.
    ASSERT_TRUE(gift.isVisible && gift.isTransitioning());
    gift.OnInputAction(InputAction::Generic_Back);
    engine.Seconds(1.5f);
    EXPECT_FALSE(UI::menu->IsPanelInStack(&gift));
    EXPECT_FALSE(gift.isVisible);
    EXPECT_TRUE(GameDataUtil::canGiveDailyGiftbox()) << "the gift is still due";
}

// The box's animation runs only while its screen shows, and takes up where it stopped when the screen comes back.
TEST_F(Screens, TheGiftBoxRestsWhileItsScreenIsAway) {
    Game::save->userSettings.askedRateGame = 1;
    UIPanel& gift = *UI::menu->GoTo<UIDailyCoinsGiftbox>(false, true);
    // The reference is used across the hide and the second visit, so it relies on the screen being
    // the same object when it comes back.
    Animator& box = *gift.object().Find("Box")->GetComponent<Animator>();
    engine.Seconds(2);
    EXPECT_TRUE(box.enabled());
    EXPECT_TRUE(box.IsIn("Waiting"));
    gift.OnInputAction(InputAction::Generic_Exit);
    engine.Seconds(1);
    ASSERT_FALSE(gift.isVisible);
    EXPECT_FALSE(box.enabled());
    EXPECT_TRUE(box.IsIn("Waiting")) << "it keeps its state while it rests";
    UI::menu->GoTo<UIDailyCoinsGiftbox>(false, true);
    // No frame has run since GoTo. The stack is empty, so the screen shows within the call, and
    // the animator has to be running again by the time it returns.
    EXPECT_TRUE(box.enabled());
    engine.Seconds(2);
    EXPECT_TRUE(box.IsIn("Waiting"));
}

TEST_F(Screens, ABoxWhoseGiftWasTakenMeanwhileOpensOnNothing) {
    Game::save->userSettings.askedRateGame = 1;
    const int coins = Game::save->GetDataById(GameDataId::kCoin);
    UIPanel& gift = *UI::menu->GoTo<UIDailyCoinsGiftbox>(false, true);
    engine.Seconds(2);
    // The gift was given meanwhile, so none is due by the time the box opens.
    Game::save->data.timeLastDailyGiftbox = GameDataUtil::GetDailyGiftCurrentTime();
    // The box went up while a gift was still due, so opening it has to ask again instead of
    // trusting what held when the screen was shown.
    gift.OnInputAction(InputAction::Gift_Open);
    engine.Seconds(3);
    EXPECT_EQ(Game::save->GetDataById(GameDataId::kCoin), coins);
    Object* prize = gift.object().Find("Box/Prize");
    // Find reaches the prize even though it is switched off, so this tells an object that is
    // missing from one that is rightly hidden.
    ASSERT_NE(prize, nullptr);
    EXPECT_FALSE(prize->activeInHierarchy()) << "no coins are shown that were not paid";
}

TEST_F(Screens, TwoFriendsWithOneIdShareOneMarkerAndFreedMarkersAreTakenAgain) {
    UIDistanceMarkers& markers = *UI::hud->distanceMarkers();
    // Counts the markers in use. A marker's user is optional and a free marker has none, so
    // inactive markers can be searched as well without being counted by mistake.
    const auto count = [&] {
        return std::ranges::count_if(markers.GetComponentsInChildren<UIDistanceMarkerElement>(Search::IncludeInactive),
                                     [](const UIDistanceMarkerElement* each) { return each->user.has_value(); });
    };
    const ServicePlayer ana{.id = "p1", .alias = "Ana"}, again{.id = "p1", .alias = "Ana B"};
    markers.AddUser(&ana, Vec3(100, 0, 0), {});
    // The same id with another alias and another place. Markers are matched by id, so this takes
    // no second one, and the loop below finds the first alias still in place.
    markers.AddUser(&again, Vec3(300, 0, 0), {});
    EXPECT_EQ(count(), 1);
    const ServicePlayer bo{.id = "p2", .alias = "<b>Bo</b>"};
    markers.AddUser(&bo, Vec3(500, 0, 0), {});
    EXPECT_EQ(count(), 2);
    for (const UIDistanceMarkerElement* each : markers.GetComponentsInChildren<UIDistanceMarkerElement>()) {
        if (each->user && each->user->id == "p1") {
            EXPECT_EQ(each->user->alias, "Ana");
        }
    }
    markers.ClearAllUsers();
    EXPECT_EQ(count(), 0);

    // The next run takes the freed markers again rather than making more.
    const auto made = markers.GetComponentsInChildren<UIDistanceMarkerElement>(Search::IncludeInactive).size();
    markers.AddUser(&bo, Vec3(700, 0, 0), {});
    markers.AddUser(&ana, Vec3(900, 0, 0), {});
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(markers.GetComponentsInChildren<UIDistanceMarkerElement>(Search::IncludeInactive).size(), made);
}

TEST_F(Screens, ThePurseEndsOnTheLastBalanceWhenCountsOverlap) {
    UIWarpGate& gate = *UI::menu->GoTo<UIWarpGate>(false, true);
    engine.Frames(2);
    UIInventory& purse = *gate.GetComponentInChildren<UIInventory>();
    const Label& bananas = *purse.object().FindDescendant("Bananas")->GetComponentInChildren<Label>();
    const int start = Game::save->GetDataById(GameDataId::kBanana);
    // The balance goes to start + 2000, start + 5 and start + 8 within a few frames, so each count
    // begins while the one before is still running. An earlier count that finished last would
    // leave one of the first two figures on the label.
    Game::save->AddTransaction({GameDataId::kBanana, 2000});
    engine.Frames(3);
    Game::save->AddTransaction({GameDataId::kBanana, -1995});
    engine.Frames(1);
    Game::save->AddTransaction({GameDataId::kBanana, 3});
    engine.Seconds(2);
    EXPECT_EQ(bananas.text(), std::to_string(start + 8));
}

TEST_F(Screens, TheRecordToBeatIsTheNearestStrictlyAheadAndReachingTheLastShowsANewBest) {
    auto& record = *UI::hud->object().Find("Record")->GetComponent<UIHudElementRecordDistance>();
    FriendsManager& friends = *FriendsManager::instance;
    GameInfo& info = *Game::info;
    // Replaces the friends with one entry per score, in the order given, so the picker also meets
    // unsorted lists. The id is made from the score, so two equal scores share one id.
    const auto setFriends = [&](std::vector<int64_t> scores) {
        friends.friendsScores.clear();
        for (const int64_t score : scores) {
            auto entry = std::make_unique<FriendScore>();
            entry->score.player = {.id = std::to_string(score), .alias = "Ana"};
            entry->score.value = score;
            friends.friendsScores.push_back(std::move(entry));
        }
    };
    const auto pick = [&] {
        // Puts the target back to -1, which stands for none, so each case is decided afresh and
        // not by the target of the case before.
        record.targetDistance = -1;
        return record.PickDistanceRecord();
    };
    info.distanceTraveledRealTotal = 100;
    // The run's distance is read back rather than taken to be the 100 set above, because friends'
    // scores are compared with this total and not with the real distance. The record is handled in
    // the same way.
    const int64_t at = info.distanceTraveledTotal();

    setFriends({});
    EXPECT_FALSE(pick()) << "nothing to beat on a fresh start";
    setFriends({at});
    EXPECT_FALSE(pick()) << "a friend level with the run is not ahead";
    // The nearest comes last and twice, so neither taking the first entry nor stumbling over a tie
    // gives the right answer.
    setFriends({at + 500, at + 300, at + 300});
    EXPECT_TRUE(pick());
    EXPECT_EQ(record.targetDistance, at + 300) << "the nearest ahead";

    Game::save->data.longestDistanceTraveledReal = 300;
    const int64_t best = info.distanceTraveledRecord();
    // The following cases need the player's own record to lie ahead of the run; otherwise it would
    // not be a target at all.
    ASSERT_GT(best, at);
    setFriends({best + 100});
    EXPECT_TRUE(pick());
    EXPECT_EQ(record.targetDistance, best) << "his own record comes first";
    setFriends({best});
    EXPECT_TRUE(pick());
    EXPECT_EQ(record.targetDistance, best);
    EXPECT_EQ(record.object().Find("Content/Player")->GetComponent<Label>()->text(), "Ana")
        << "at the same distance the friend is the one to beat";

    // Past the last one, the chase ends on the new best.
    Game::save->data.longestDistanceTraveledReal = 0;
    setFriends({at + 20});
    ASSERT_TRUE(pick());
    record.SetVisible(true, true);
    record.Refresh();
    const Label& distance = *record.object().Find("Content/Label")->GetComponent<Label>();
    EXPECT_EQ(distance.text(), "20M");
    // Goes far past the friend at 20 ahead, with no record of his own left. Refresh notices the
    // passing, and the two seconds let the marker finish before its target is read as none.
    info.distanceTraveledRealTotal = 10000;
    record.Refresh();
    engine.Seconds(2);
    EXPECT_EQ(record.targetDistance, -1);
    EXPECT_EQ(distance.text(), Localization::Get("Menu/GAMEOVER_RESULT_NEW_BEST"));
    setFriends({});
}

// The pause screen takes the marker away, and may do so while it jumps for a friend just passed: back in the run, the
// chase goes on to the next friend, instead of the marker staying on "0M" under the one passed for the rest of the run.
TEST_F(Screens, APauseWhileTheMarkerJumpsForAFriendPassedDoesNotEndTheChase) {
    auto& record = *UI::hud->object().Find("Record")->GetComponent<UIHudElementRecordDistance>();
    FriendsManager& friends = *FriendsManager::instance;
    GameInfo& info = *Game::info;
    info.distanceTraveledRealTotal = 100;
    const int64_t at = info.distanceTraveledTotal();
    friends.friendsScores.clear();
    // Ana stands 20 ahead and Bo 60. The player's own record is set to 0 below, so these two are
    // the whole chase.
    for (const auto& [score, alias] : {std::pair{at + 20, "Ana"}, std::pair{at + 60, "Bo"}}) {
        auto entry = std::make_unique<FriendScore>();
        entry->score.player = {.id = alias, .alias = alias};
        entry->score.value = score;
        friends.friendsScores.push_back(std::move(entry));
    }
    Game::save->data.longestDistanceTraveledReal = 0;
    ASSERT_TRUE(record.PickDistanceRecord());
    record.SetVisible(true, true);
    record.Refresh();

    while (info.distanceTraveledTotal() <= at + 20) info.distanceTraveledRealTotal += 1;
    record.Refresh();  // Ana passed: the jump begins
    engine.Frames(1);
    // The target still names the friend just passed and changes only when the jump ends. This is
    // the state that the pause interrupts.
    EXPECT_EQ(record.targetDistance, at + 20) << "still jumping";
    // The pause, in the middle of it: the jump stands still with the game, and the marker fades out on the clock.
    Game::SetPaused(true);
    record.SetVisible(false, false);
    engine.Seconds(1);
    Game::SetPaused(false);
    // The marker is brought back after the game runs again and without having finished its jump,
    // so it must still be able to move on from the friend already passed.
    record.SetVisible(true, false);
    const auto runFor = [&](int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            // Refresh comes before each frame: it compares the run's distance with the target, and
            // the frame then moves the marker's animation on.
            record.Refresh();
            engine.Frames(1);
        }
    };
    runFor(120);
    EXPECT_EQ(record.targetDistance, at + 60) << "the next friend is the one to beat";
    EXPECT_EQ(record.object().Find("Content/Player")->GetComponent<Label>()->text(), "Bo");

    while (info.distanceTraveledTotal() <= at + 60) info.distanceTraveledRealTotal += 1;
    // Three seconds cover noticing that Bo is passed, the jump and the change to the closing text.
    runFor(180);
    EXPECT_EQ(record.targetDistance, -1) << "Bo passed, there is no one left to beat";
    EXPECT_EQ(record.object().Find("Content/Label")->GetComponent<Label>()->text(),
              Localization::Get("Menu/GAMEOVER_RESULT_NEW_BEST"));
    friends.friendsScores.clear();
}

// The purse runs along the top of the pause and game-over screens; the title plate and the board hang below it. From
// the narrowest screen to the widest, none of the three covers another, and all stay on the screen.
TEST_F(Screens, ThePurseTheTitleAndTheBoardKeepClearOfEachOtherOnEveryShapeOfScreen) {
    struct Checked {
        // Holds what differs between the two screens: the path of the main body and that of the
        // corner button. The purse and the title have the same paths in both.
        UIPanel* panel;
        std::string_view body, corner;
    };
    const Checked screens[] = {{&Panel<UIMissionsPause>(), "Board", "PauseButtons/Home"},
                               {&Panel<UIGameOver>(), "Pages", "Back"}};
    const auto overlap = [](const Rect& a, const Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    };
    for (const Vec2i& size : {Vec2i{800, 600}, Vec2i{1280, 720}, Vec2i{1680, 720}}) {
        Screen::SetSize(size);
        const Rect screen{0, 0, float(size.x), float(size.y)};
        for (const auto& [panel, body, corner] : screens) {
            // The panel is shown directly and at once, without the menu stack, so two frames are
            // enough before measuring. It is hidden again below so that the next panel is measured
            // alone.
            panel->Show(true);
            engine.Frames(2);
            const auto placed = [&](std::string_view path) {
                return Frame::Of(*panel->object().Find(path)).screenRect();
            };
            const std::string where = Format("{0} at {1}x{2}", panel->object().name(), size.x, size.y);
            // The order matters, as the checks go by index: 0 and 1 are the purse's counters, 2
            // the title, 3 the body and 4 the corner button.
            const Rect parts[] = {placed("Purse/Bananas"), placed("Purse/Hearts"), placed("Header"), placed(body),
                                  placed(corner)};
            EXPECT_FALSE(overlap(parts[0], parts[2]) || overlap(parts[1], parts[2])) << where << ": purse and title";
            EXPECT_FALSE(overlap(parts[0], parts[3]) || overlap(parts[1], parts[3])) << where << ": purse and board";
            EXPECT_FALSE(overlap(parts[4], parts[3])) << where << ": corner button and board";
            for (const Rect& part : parts) {
                // Reaching exactly to the edge still counts as on the screen: on a width of 800, a
                // part from 700 with width 100 passes.
                EXPECT_TRUE(part.x >= 0 && part.y >= 0 && part.x + part.width <= screen.width &&
                            part.y + part.height <= screen.height)
                    << where << ": off the screen";
            }
            panel->Hide(true);
            engine.Frames(1);
        }
    }
    Screen::SetSize(Screen::kDefaultSize);
}
