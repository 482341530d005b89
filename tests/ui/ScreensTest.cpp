/*
 * Drives the HUD, menu screens, popups and panel transitions through a simulated engine and checks
 * what a player would see. Most tests make a TestEngine, spawn a small UI from text or boot the
 * real screens, then raise an event or send input, let frames or seconds pass, and read the state
 * back. The passing of time matters: fades, pops and screen changes run over several frames, so a
 * check made too early or too late sees another state. Game mode, time scale, saved settings and
 * the UI pointers are reached through statics, so tests that change the mode or the time scale put
 * it back at their end.
 */
#include <set>

#include "data/save/SaveDataSystem.h"
#include "engine/animation/Animator.h"
#include "engine/base/DateTime.h"
#include "engine/base/Files.h"
#include "engine/base/Text.h"
#include "engine/content/Content.h"
#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "foundation/events/RunEvents.h"
#include "game/Game.h"
#include "game/GameInfo.h"
#include "game/dev/BuildVersionUtility.h"
#include "platform/Adverts.h"
#include "platform/Platform.h"
#include "platform/desktop/DesktopSystem.h"
#include "platform/desktop/ServiceSettings.h"
#include "support/Launches.h"
#include "support/TestEngine.h"
#include "ui/BootScreens.h"
#include "ui/framework/MenuManager.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIPanelTransitions.h"
#include "ui/framework/UIPopup.h"
#include "ui/hud/UIHud.h"
#include "ui/hud/UIHudElements.h"
#include "ui/hud/UITutorials.h"
#include "ui/menus/UIActivePlayers.h"
#include "ui/menus/UIInfoPanel.h"
#include "ui/menus/UISettings.h"

namespace {

// A HUD of three bare parts, spawned with autoEventRegistration off; the tests that use it drive
// it by direct calls. Bananas belongs to the in-game layout from the start, while Kudos does not,
// so one of them must show and the other stay hidden after the same Show.
constexpr std::string_view kHud = R"(
Canvas: {}
Group: {}
UIHud: {autoEventRegistration: false}
children:
  - {name: Bananas, UIHudElement: {styleFlags: Bananas}}
  - {name: Kudos, UIHudElement: {styleFlags: Kudos}}
  - {name: Magnet, UIHudElement: {styleFlags: PowerupPickupMagnet}}
)";

/// The game's own HUD, as a run shows it.
UIHud& ShowGameHud(TestEngine& engine) {
    // UI::hud is set before the HUD is shown, so that code which reaches the HUD through that
    // pointer finds this one. The instant Hide gives a known hidden start, and the instant Show
    // then brings up the in-game layout for the mode that is set at that moment; a test that wants
    // another mode must set it before calling this.
    UIHud& hud = engine.Spawn<UIHud>("use: ui/screens/hud");
    UI::hud = &hud;
    hud.Hide(true);
    hud.Show(UIHud::LayoutStyle::InGame, true);
    return hud;
}

}  // namespace

// Needs no engine: the default flags come from a static function that takes no argument and
// depends on the mode set just before the call.
TEST(UIHud, DefaultFlagsFollowTheMode) {
    using enum HudLayoutFlag;
    const std::pair<GameMode, HudLayoutFlag> cases[] = {
        {GameMode::Adventure, GameModeAdventure},
        {GameMode::Champion, GameModeChampion},
        {GameMode::DailyEvent, HudLayoutFlag(2079)},
    };
    for (const auto& [mode, flags] : cases) {
        Game::SetGameMode(mode);
        EXPECT_EQ(UIHud::GetDefaultLayoutStyleFlags(), flags) << int(mode);
    }
    // The mode is static and outlives the test, so a later test that counts on an adventure run
    // would otherwise inherit the daily event.
    Game::SetGameMode(GameMode::Adventure);
}

// Walks one HUD from in-game to pause and back. The first Show is instant, while the later ones
// pass false and get half a second for their fades before anything is read.
TEST(UIHud, PauseLayoutHidesEveryPartAndInGameBringsBackTheFlagged) {
    TestEngine engine;
    UIHud& hud = engine.Spawn<UIHud>(kHud);
    hud.Hide(true);
    hud.Show(UIHud::LayoutStyle::InGame, true);
    // Looks the part up by its flag at each call. GetHudElement's result is used unchecked, so the
    // flag must belong to a part that kHud has.
    const auto visible = [&](HudLayoutFlag flag) { return hud.GetHudElement(flag)->isVisible; };
    EXPECT_TRUE(visible(HudLayoutFlag::Bananas));
    EXPECT_FALSE(visible(HudLayoutFlag::Kudos));

    hud.Show(UIHud::LayoutStyle::Pause, false);
    engine.Seconds(0.5f);
    EXPECT_FALSE(visible(HudLayoutFlag::Bananas));
    // Pausing empties the HUD of its parts but leaves the HUD itself visible; the two states are
    // kept apart.
    EXPECT_TRUE(hud.isVisible);

    // The magnet's flag is added while the pause layout is up, so the return to the in-game layout
    // has to pick up a change made in the meantime.
    hud.AddInGameLayoutStyle(HudLayoutFlag::PowerupPickupMagnet);
    hud.Show(UIHud::LayoutStyle::InGame, false);
    engine.Seconds(0.5f);
    EXPECT_TRUE(visible(HudLayoutFlag::Bananas));
    EXPECT_TRUE(visible(HudLayoutFlag::PowerupPickupMagnet));

    // -9 keeps only the pause button.
    hud.RemoveInGameLayoutStyle(-9);
    // In two's complement -9 has all bits set but the one worth 8, so removing it clears all the
    // flags except that bit. The equality holds only if Pause is that bit and was among the
    // in-game flags before.
    EXPECT_EQ(hud.layoutFlags(), HudLayoutFlag::Pause);
}

// In the game's own HUD each part shows exactly when an adventure run's flags name it: the dash meter among them, which
// the first missions ask the player to fill.
TEST(UIHud, AnAdventureRunShowsThePartsThatItsFlagsName) {
    TestEngine engine;
    // Set before the HUD is shown, as the layout is taken from the mode at that time.
    Game::SetGameMode(GameMode::Adventure);
    UIHud& hud = ShowGameHud(engine);
    engine.Seconds(0.5f);
    // Inactive parts must be included: a plain search would pass over the hidden ones, and a part
    // that is wrongly hidden would go unnoticed.
    for (const UIHudElement* element : hud.GetComponentsInChildren<UIHudElement>(Search::IncludeInactive)) {
        // A part may carry several flags; one in common with the layout is enough to name it.
        const bool isNamed = HasAny(UIHud::GetDefaultLayoutStyleFlags(), element->styleFlags);
        // activeInHierarchy also counts the parents, so a part that is switched on under a hidden
        // parent does not pass as shown.
        EXPECT_EQ(element->object().activeInHierarchy(), isNamed) << element->object().name();
    }
    // An assertion rather than an expectation, because the next line dereferences the result.
    ASSERT_NE(hud.GetHudElement(HudLayoutFlag::Dash), nullptr);
    EXPECT_TRUE(hud.GetHudElement(HudLayoutFlag::Dash)->object().activeInHierarchy());
}

// Guards a race between two fades: the end of the fade-out must not switch off a part that has
// been asked for again in the meantime.
TEST(UIHud, AFlagSetAgainDuringItsFadeOutStaysShown) {
    TestEngine engine;
    UIHud& hud = engine.Spawn<UIHud>(kHud);
    hud.Hide(true);
    hud.Show(UIHud::LayoutStyle::InGame, true);
    hud.AddInGameLayoutStyle(HudLayoutFlag::PowerupPickupMagnet);
    engine.Seconds(0.5f);
    hud.RemoveInGameLayoutStyle(HudLayoutFlag::PowerupPickupMagnet);
    // Three frames put the second Add in the middle of the fade-out. With a longer wait the part
    // would already be gone, and the test would only repeat a plain show.
    engine.Frames(3);
    hud.AddInGameLayoutStyle(HudLayoutFlag::PowerupPickupMagnet);
    // Long enough for the abandoned fade-out to have reached its end, which is when it could still
    // do harm.
    engine.Seconds(0.5f);
    UIHudElement* magnet = hud.GetHudElement(HudLayoutFlag::PowerupPickupMagnet);
    EXPECT_TRUE(magnet->isVisible);
    // The object is checked as well as the flag, since the part could count as visible while its
    // object had been switched off.
    EXPECT_TRUE(magnet->object().activeSelf());
}

// In every mode the game's HUD shows each part that the mode's layout names, and it stays shown once the fades are
// over.
TEST(UIHud, EveryModeShowsEachPartItsLayoutNames) {
    for (const GameMode mode : {GameMode::Adventure, GameMode::Champion, GameMode::DailyEvent}) {
        Game::SetGameMode(mode);
        // Made inside the loop and after the mode is set, so each mode gets a fresh engine and a
        // HUD that starts in that mode, with nothing left over from the one before.
        TestEngine engine;
        UIHud& hud = ShowGameHud(engine);
        engine.Seconds(1);
        for (const UIHudElement* part : hud.object().GetComponentsInChildren<UIHudElement>(Search::IncludeInactive)) {
            // Uses the flags the HUD really holds, not the defaults. Parts that the layout does
            // not name are skipped, so this test says nothing about whether they are hidden.
            if (!HasAny(hud.layoutFlags(), part->styleFlags)) continue;
            EXPECT_TRUE(part->object().activeInHierarchy()) << part->object().name() << " in mode " << int(mode);
        }
    }
    Game::SetGameMode(GameMode::Adventure);
}

// Follows one ride through three events. With three free hits the bar shows the hits left: 3 - 0 =
// 3 at the start, 3 - 1 = 2 after the first hit, and the third hit ends the ride.
TEST(UIHud, ThePetBadgePopsInWithTheRideAndFlushesRedAsItsLastHitFadesItOut) {
    TestEngine engine;
    UIHud& hud = ShowGameHud(engine);
    // The badge and its children are found by name and dereferenced unchecked, so renaming one of
    // them in the HUD's layout breaks this test at once.
    Object& badge = *hud.object().Find("Pet");
    const Group& fade = *badge.GetComponent<Group>();
    const Image& heart = *badge.Find("Heart")->GetComponent<Image>();
    const Label& lives = *badge.Find("Lives")->GetComponent<Label>();
    const Slider& bar = *badge.Find("Hits")->GetComponent<Slider>();
    // Raises the same event for a new ride and for a hit; a hitCount of 0 is what marks a new
    // ride.
    const auto hit = [](int hitCount, PetRideType pet) {
        PetRideHitEvent{.hitCount = hitCount, .freeHitTotal = 3, .petRideType = pet}.CallEvent();
    };

    // The second pass matters as much as the first: it starts on a badge that the last hit left
    // red and faded out, and must find it reset.
    for (const PetRideType pet : {PetRideType::Toucan, PetRideType::Boar}) {
        SCOPED_TRACE(int(pet));
        hit(0, pet);
        // Two frames in, the pop has begun but not ended, so scale and alpha are still below 1 and
        // the count is still larger than its resting size of 28.
        engine.Frames(2);
        EXPECT_LT(badge.localScale().x, 1) << "it grows in";
        EXPECT_LT(fade.alpha, 1);
        EXPECT_GT(lives.size, 28) << "its count settles";
        engine.Seconds(1);
        EXPECT_TRUE(hud.GetHudElement(HudLayoutFlag::Pets)->isVisible);
        EXPECT_FLOAT_EQ(badge.localScale().x, 1);
        EXPECT_FLOAT_EQ(fade.alpha, 1);
        EXPECT_FLOAT_EQ(lives.size, 28);
        EXPECT_EQ(heart.color, kWhite) << "a new ride starts with the heart as it was";
        EXPECT_FLOAT_EQ(bar.max, 3);
        EXPECT_FLOAT_EQ(bar.value(), 3) << "a fresh ride fills the bar at once";

        hit(1, pet);
        engine.Frames(1);
        // One frame after the hit the bar is still on its way from 3 to 2, which shows that it
        // drains rather than jumps; 0.3 seconds later it has arrived.
        EXPECT_GT(bar.value(), 2) << "a hit drains it";
        engine.Seconds(0.3f);
        EXPECT_FLOAT_EQ(bar.value(), 2);

        hit(3, pet);
        engine.Seconds(0.4f);
        // Compares red with green instead of naming an exact colour, so the shade can be tuned
        // without touching the test.
        EXPECT_GT(heart.color.r, 2 * heart.color.g) << "the last hit turns the heart red";
        EXPECT_FLOAT_EQ(fade.alpha, 1) << "and it stays a moment";
        // The fade-out begins only after the red has been seen: at 0.4 seconds the badge is still
        // opaque, and at 1.4 it is gone.
        engine.Seconds(1);
        EXPECT_FLOAT_EQ(fade.alpha, 0);
        EXPECT_FALSE(hud.GetHudElement(HudLayoutFlag::Pets)->isVisible);
    }
}

// The badge tells at a glance which animal he rides: each has a picture of its own, and only the ridden one shows.
TEST(UIHud, ThePetBadgeShowsTheAnimalRiddenAndNoOther) {
    TestEngine engine;
    UIHud& hud = ShowGameHud(engine);
    Object& icons = *hud.object().Find("Pet/Icons");
    // Holds sprite addresses, so two animals that use the same sprite collapse into one entry and
    // the final size falls below 6.
    std::set<const Sprite*> pictures;
    for (const PetRideType pet : {PetRideType::Toucan, PetRideType::Boar, PetRideType::Snake, PetRideType::Penguin,
                                  PetRideType::Turtle, PetRideType::Kangaroo}) {
        PetRideHitEvent{.hitCount = 0, .freeHitTotal = 3, .petRideType = pet}.CallEvent();
        engine.Frames(1);
        // Without IncludeInactive the search returns active images only, so its size is the number
        // of pictures on show. The assertion also protects the call to front().
        const std::vector<Image*> shown = icons.GetComponentsInChildren<Image>();
        ASSERT_EQ(shown.size(), 1u) << int(pet);
        pictures.insert(shown.front()->sprite.get());
    }
    EXPECT_EQ(pictures.size(), 6u) << "two animals share a picture";
}

// The checkpoint count and the distance share one place in the HUD: the first checkpoint event
// swaps their flags, and a restart swaps them back.
TEST(UIHud, CheckpointsTakeTheDistancesPlaceAndCountUpToTheFinish) {
    TestEngine engine;
    UIHud& hud = ShowGameHud(engine);
    const Label& count = *hud.object().Find("Checkpoints/Label")->GetComponent<Label>();
    ASSERT_TRUE(HasAny(hud.layoutFlags(), HudLayoutFlag::Distance));

    EventMissionCheckpointEvent{}.CallEvent();
    EXPECT_FALSE(HasAny(hud.layoutFlags(), HudLayoutFlag::Distance));
    EXPECT_TRUE(HasAny(hud.layoutFlags(), HudLayoutFlag::Checkpoints));
    // The first number counts the events. The second is the total, which reads 0 here, where the
    // test raises the events without starting a mission.
    EXPECT_EQ(count.text(), "1 / 0");
    EventMissionFinishRunEvent{}.CallEvent();
    // The finish event adds one as a checkpoint does, so the count goes from 1 to 2.
    EXPECT_EQ(count.text(), "2 / 0") << "the finish is the last checkpoint";
    engine.Frames(3);
    EXPECT_GT(hud.object().Find("Checkpoints/Label")->localScale().x, 1) << "each one pops the count";

    GameRestartEvent{}.CallEvent();
    EXPECT_TRUE(HasAny(hud.layoutFlags(), HudLayoutFlag::Distance));
    EXPECT_FALSE(HasAny(hud.layoutFlags(), HudLayoutFlag::Checkpoints));
}

TEST(UICountdown, CallsBackOnceAfterThreeCountsEvenWhilePausedAndNeverWhenCutShort) {
    TestEngine engine;
    UICountdown& countdown = engine.Spawn<UICountdown>(R"(
Canvas: {}
Group: {}
UICountdown: {textNumber: Number}
children: [{name: Number, Label: {text: ""}}]
)");
    // A scale of 0 is the paused game. The countdown must run on unscaled time, or it would never
    // end here.
    Time::SetScale(0);
    int calls = 0;
    countdown.Play([&] { ++calls; });
    engine.Seconds(1.5f);
    // The three counts end between 1.5 and 1.7 seconds: no call yet at the first mark, exactly one
    // at the second.
    EXPECT_EQ(calls, 0);
    engine.Seconds(0.2f);
    EXPECT_EQ(calls, 1);
    // One more second shows that the callback does not come again.
    engine.Seconds(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(countdown.isVisible);

    // Cut short by a pause, a count never calls back: its callback resumes the run.
    countdown.Play([&] { ++calls; });
    engine.Seconds(0.6f);
    // Hidden at 0.6 seconds, in the middle of the count. The two seconds after it go well past the
    // time at which the callback would have come, so calls must still be 1 from the first count.
    countdown.Hide(true);
    engine.Seconds(2);
    EXPECT_EQ(calls, 1);
    // The time scale is static too; left at 0 it would freeze whatever runs on scaled time in
    // later tests.
    Time::SetScale(1);
}

// Halves round to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. std::round, which rounds
// halves away from zero, would give 3 for the first.
TEST(UISettingsQuality, HalfStepsGoToTheEvenLevel) {
    EXPECT_EQ(UISettingsQuality::LevelOf(2.5f), 2);
    EXPECT_EQ(UISettingsQuality::LevelOf(3.5f), 4);
    EXPECT_EQ(UISettingsQuality::LevelOf(1.2f), 1);
}

// Commas are counted from the right, and none comes before the first digit: 999 has none, 1234567
// splits into 1, 234 and 567. The minus sign is no digit and stays in front of the first group.
TEST(UIInfoPanel, GroupsThousandsWithCommas) {
    EXPECT_EQ(UIInfoPanel::Grouped(0), "0");
    EXPECT_EQ(UIInfoPanel::Grouped(999), "999");
    EXPECT_EQ(UIInfoPanel::Grouped(1234567), "1,234,567");
    EXPECT_EQ(UIInfoPanel::Grouped(-1000), "-1,000");
}

// The info screen's privacy button sits on the board beside the credits and opens the game's own page, which ships
// with the content, until the services settings name another address.
TEST(UIInfoPanel, ThePrivacyButtonOpensTheGamesOwnPageUnlessTheSettingsNameAnother) {
    TestEngine engine;
    auto& system = static_cast<DesktopSystem&>(Platform::system());
    std::vector<std::string> opened;
    // Collects in opened the addresses that the game asks the system to open, so the test can
    // count and read them.
    KeepOpenedAddresses(system, opened);
    ASSERT_TRUE(BootScreens(engine));
    engine.Seconds(3);
    // Three seconds may not be enough for the start-up to report itself done; the event is then
    // raised by hand, and only then, so that it does not come twice.
    if (!Game::isInitialized) GameInitializedEvent{}.CallEvent();
    UIInfoPanel& info = *UI::GetPanel<UIInfoPanel>();
    UI::menu->GoTo(&info, false, true);
    engine.Seconds(1);
    ASSERT_TRUE(info.isActiveScreen());

    Object* privacy = info.object().FindDescendant("Privacy");
    Object* credits = info.object().FindDescendant("Credits");
    ASSERT_NE(privacy, nullptr);
    ASSERT_NE(credits, nullptr);
    EXPECT_TRUE(privacy->activeInHierarchy());
    const Rect board = info.object().FindDescendant("Board")->GetComponent<Frame>()->screenRect();
    const Rect button = privacy->GetComponent<Frame>()->screenRect();
    const Rect beside = credits->GetComponent<Frame>()->screenRect();
    // One unit is taken off the far corner, so a button that ends exactly on the board's edge
    // still counts as inside.
    EXPECT_TRUE(board.Contains(button.min()) && board.Contains(button.max() - Vec2{1, 1}));
    // Two rectangles are apart when one ends before the other begins on at least one axis; any one
    // of the four comparisons is enough.
    EXPECT_TRUE(button.x >= beside.x + beside.width || beside.x >= button.x + button.width ||
                button.y >= beside.y + beside.height || beside.y >= button.y + button.height);

    privacy->GetComponent<Button>()->Click();
    ASSERT_EQ(opened.size(), 1u);
    const std::string& address = opened.back();
    ASSERT_TRUE(address.starts_with("file:///")) << address;
    std::string path;
    for (size_t at = 7; at < address.size(); ++at) {
        if (address[at] != '%') {
            path += address[at];
        } else {
            // Undoes the percent encoding: "%20" becomes the character 0x20, a space. The two
            // digits are skipped here and the loop's own step passes the last place.
            path += char(std::stoi(address.substr(at + 1, 2), nullptr, 16));
            at += 2;
        }
    }
    // Made absolute and normalised because lexically_relative compares the text of the paths and
    // does not look at the disk.
    const std::filesystem::path content = std::filesystem::absolute(Content::sourceFolder()).lexically_normal();
    EXPECT_EQ(std::filesystem::path(path).lexically_relative(content), "services/privacy.html");
    const Files::Contents page = Files::Read(path);
    ASSERT_TRUE(page) << path;
    EXPECT_NE(page.bytes.find("sends nothing"), std::string::npos);

    ServiceSettings settings;
    settings.privacyPolicy = "https://example.org/privacy";
    // The button reads the settings at each click: the override takes effect on a panel that is
    // already open.
    ServiceSettings::Override(settings);
    privacy->GetComponent<Button>()->Click();
    // An address that is set but empty opens nothing and is logged. It does not fall back to the
    // game's own page, so opened stays at 2 with the override's address last.
    settings.privacyPolicy.clear();
    ServiceSettings::Override(settings);
    privacy->GetComponent<Button>()->Click();
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened.back(), "https://example.org/privacy");
    EXPECT_TRUE(engine.log.Contains("privacy policy: no address is set"));
}

TEST(UIRoot, AFreshInstallAsksTheAgeAndTheAnswerLeadsToTheMainMenu) {
    TestEngine engine;
    ASSERT_TRUE(BootScreens(engine));
    engine.Seconds(3);
    if (!Game::isInitialized) GameInitializedEvent{}.CallEvent();
    // Kept for the checks after the answer, when it is no longer the active panel.
    UIPanel* age = UI::menu->activePanel();
    ASSERT_NE(age, nullptr);
    EXPECT_EQ(age->typeName(), "UIAgeSelect");
    engine.Seconds(1);
    EXPECT_TRUE(age->isSettled());
    EXPECT_EQ(age->GetComponent<Group>()->alpha, 1);

    age->object().FindDescendant("Adult")->GetComponent<Button>()->Click();
    EXPECT_EQ(Game::save->userSettings.maxAdContentRating, "MA");
    engine.Seconds(1);
    ASSERT_NE(UI::menu->activePanel(), nullptr);
    EXPECT_EQ(UI::menu->activePanel()->typeName(), "UIMainMenu");
    // Off the stack as well as hidden, so going back from the main menu cannot return to the
    // question.
    EXPECT_FALSE(UI::menu->IsPanelInStack(age));
    EXPECT_FALSE(age->isVisible);

    // The back key on the menu asks before it quits; no leaves it be.
    UI::menu->activePanel()->OnInputAction(InputAction::Generic_Back);
    engine.Seconds(0.5f);
    ASSERT_TRUE(UI::popupGeneric->isVisible);
    // Back on the popup counts as no: it closes, and no quit has been asked for.
    UI::popupGeneric->OnInputAction(InputAction::Generic_Back);
    engine.Seconds(0.5f);
    EXPECT_FALSE(UI::popupGeneric->isVisible);
    EXPECT_FALSE(Application::wantsToQuit());
}

// The keys alone take a newcomer from the age question into his first run. An arrow or Tab brings up the gold ring and
// moves it between the buttons, Shift+Tab moves it back, and Return presses the ringed one. On the title screen, where
// a tap anywhere plays, Space plays as a tap does. Escape is the back key: it asks before quitting, and again keeps the
// game.
TEST(UIKeyFocus, TheKeysAloneAnswerTheAgeQuestionAndStartTheFirstRun) {
    TestEngine engine;
    ASSERT_TRUE(BootScreens(engine));
    // Waits for a named screen that has also finished its transition; between two screens there
    // may be no active panel, hence the null check.
    const auto settledOn = [](std::string_view type) {
        const UIPanel* panel = UI::menu->activePanel();
        return panel && panel->typeName() == type && panel->isSettled();
    };
    ASSERT_TRUE(engine.RunUntil([&] { return settledOn("UIAgeSelect"); }, 10));
    UIPanel& age = *UI::menu->activePanel();
    Object& ring = *UI::menu->object().Find("KeyFocus/Ring");
    // The three frames let the key be taken in and the ring move before the result is read.
    const auto press = [&](Key key) {
        Input::Tap(key);
        engine.Frames(3);
    };
    // Judges by geometry, as the eye does: a button is ringed when the active ring's rectangle
    // covers its centre. An inactive ring gives "none", wherever it was last.
    const auto ringed = [&] {
        for (const char* name : {"Child", "Teen", "Adult"}) {
            const Vec2 center = Frame::Of(*age.object().FindDescendant(name)).screenRect().center();
            if (ring.activeSelf() && Frame::Of(ring).screenRect().Contains(center)) return std::string(name);
        }
        return std::string("none");
    };

    EXPECT_EQ(ringed(), "none");
    // The first Down only brings the ring up on the first button; each later key moves it by one.
    // Arrows and Tab share the same position, and the sequence ends on Adult so that Submit
    // answers with "MA".
    const std::pair<Key, const char*> moves[] = {{Key::Down, "Child"},    {Key::Down, "Teen"}, {Key::Next, "Adult"},
                                                 {Key::Previous, "Teen"}, {Key::Up, "Child"},  {Key::Next, "Teen"},
                                                 {Key::Down, "Adult"}};
    for (const auto& [key, expected] : moves) {
        press(key);
        EXPECT_EQ(ringed(), expected) << "after key " << int(key);
    }
    EXPECT_TRUE(Game::save->userSettings.maxAdContentRating.empty()) << "moving the ring answers nothing";
    press(Key::Submit);
    EXPECT_EQ(Game::save->userSettings.maxAdContentRating, "MA");

    ASSERT_TRUE(engine.RunUntil([&] { return settledOn("UIMainMenu"); }, 10));
    press(Key::Back);
    engine.Seconds(0.5f);
    ASSERT_TRUE(UI::popupGeneric->isVisible) << "Escape on the title screen asks before quitting";
    press(Key::Back);
    engine.Seconds(0.5f);
    EXPECT_FALSE(UI::popupGeneric->isVisible);
    EXPECT_FALSE(Application::wantsToQuit());

    // The title screen must be settled again after the popup closes before it is sent the key that
    // plays.
    ASSERT_TRUE(engine.RunUntil([&] { return settledOn("UIMainMenu"); }, 5));
    press(Key::Tap);
    EXPECT_TRUE(engine.RunUntil([] { return Game::info->isRunActive; }, 15)) << "Space plays, as a tap does";
}

// The repeat question waits only a moment for its answer, so the first key rings its first button, YES, and Return
// presses it.
TEST(UIKeyFocus, TheFirstKeyOnTheRepeatQuestionRingsYesAndReturnAnswersIt) {
    TestEngine engine;
    ASSERT_TRUE(BootScreens(engine));
    ASSERT_TRUE(engine.RunUntil([] { return UI::menu->activePanel() && UI::menu->activePanel()->isSettled(); }, 10));
    auto* question = UI::menu->GoTo<UIReplayTutorial>(false, true);
    ASSERT_TRUE(question);
    std::vector<PopupResponse> answers;
    // A bare identity for the connection: the same address connects and later disconnects the
    // callback.
    struct Listener : Referent {
    } listener;
    question->onResponse.Connect(&listener, [&](PopupResponse response) { answers.push_back(response); });
    // The key is sent only once the question is active and settled, as a key sent during the
    // transition would not test the ring on this screen.
    ASSERT_TRUE(engine.RunUntil([&] { return UI::menu->activePanel() == question && question->isSettled(); }, 2));
    Object& ring = *UI::menu->object().Find("KeyFocus/Ring");
    Input::Tap(Key::Down);
    engine.Frames(3);
    const Vec2 yes = Frame::Of(*question->object().FindDescendant("Yes")).screenRect().center();
    EXPECT_TRUE(ring.activeSelf() && Frame::Of(ring).screenRect().Contains(yes)) << "the ring is on YES";
    Input::Tap(Key::Submit);
    engine.Frames(3);
    // Compares the whole list, so a second answer from the same key press fails as well as a wrong
    // one.
    EXPECT_EQ(answers, std::vector<PopupResponse>{PopupResponse::Accept});
    // The callback refers to answers, a local that is destroyed before the engine, which was made
    // first. Disconnecting here keeps the question from holding a callback to dead locals.
    question->onResponse.Disconnect(&listener);
}

// The start-up readies the HUD in its run's layout at once, the pickup overlays with it, and opens the first screen
// over it; the title screen stands without the run's HUD, which comes with the run.
TEST(UIHud, TheStartUpReadiesTheRunsLayoutAndTheTitleScreenStandsWithoutIt) {
    TestEngine engine;
    ASSERT_TRUE(BootScreens(engine));
    // Stops as soon as the first screen is active, so the HUD is checked in the state that the
    // start-up itself left it in.
    ASSERT_TRUE(engine.RunUntil([] { return Game::isInitialized && UI::menu->activePanel(); }));
    UIHud& hud = *UI::hud;
    EXPECT_EQ(hud.layoutStyle(), UIHud::LayoutStyle::InGame);
    EXPECT_TRUE(UI::AsPanel(UI::pickupOverlay)->isVisible && UI::AsPanel(UI::pickupOverlay_kudos)->isVisible)
        << "shown with the HUD, before any run";
    EXPECT_EQ(UI::menu->activePanel()->typeName(), "UIAgeSelect");

    ASSERT_TRUE(engine.RunUntil([] { return UI::menu->activePanel()->isSettled(); }));
    UI::menu->activePanel()->object().FindDescendant("Adult")->GetComponent<Button>()->Click();
    engine.Seconds(1);
    ASSERT_EQ(UI::menu->activePanel()->typeName(), "UIMainMenu");
    EXPECT_FALSE(hud.isVisible) << "no run's HUD under the title screen";

    // Starts the run by its flag instead of a tap, which keeps the title screen's input out of
    // this test.
    Game::info->isRunStart = true;
    ASSERT_TRUE(engine.RunUntil([&] { return hud.isVisible; }, 20)) << "the run brings it";
    EXPECT_FALSE(UI::menu->isAnyActive());
    EXPECT_EQ(hud.layoutStyle(), UIHud::LayoutStyle::InGame);
}

// Settings that are there but cannot be read (here a folder that leads back to itself, which no right opens) hold an
// age given before: the question does not come, as its answer could not be kept, and the adverts keep to a child's.
TEST(UIRoot, SettingsThatCannotBeReadAskNoAgeAndTheAdvertsSuitAChild) {
    TestEngine engine;
    const std::filesystem::path saves = Application::dataFolder() / "Saves";
    // The link's target is its own bare name, resolved in the folder that holds it, so Saves leads
    // to Saves without end and opening it fails for any user. It has to exist before the screens
    // boot, as the settings are read then.
    std::filesystem::create_symlink(saves.filename(), saves);
    ASSERT_TRUE(BootScreens(engine));
    engine.Seconds(3);
    if (!Game::isInitialized) GameInitializedEvent{}.CallEvent();
    engine.Seconds(1);
    ASSERT_NE(UI::menu->activePanel(), nullptr);
    EXPECT_EQ(UI::menu->activePanel()->typeName(), "UIMainMenu");
    EXPECT_EQ(Platform::adverts().maxContentRating(), AdvertService::ContentRating::G);
    EXPECT_TRUE(Trim(Game::save->userSettings.maxAdContentRating).empty()) << "nothing was answered";
    // Each of these errors must have been logged; taking them marks them as expected. The one
    // after the loop is taken if it came, but its absence is no failure.
    for (const char* error : {"cannot read", "cannot create", "not saved"}) EXPECT_TRUE(engine.TakeError(error));
    engine.TakeError("cannot write");
}

// Each switch of the settings and the tutorial button show whether they are on: green with a tick, or grey with a
// cross; the switch leans in under the pointer and squashes while it is held.
TEST(UISettings, TheSwitchesAndTheTutorialButtonShowWhetherTheyAreOn) {
    TestEngine engine;
    ASSERT_TRUE(BootScreens(engine));
    engine.Seconds(3);
    if (!Game::isInitialized) GameInitializedEvent{}.CallEvent();
    // The tutorial button is on while the tutorial is not completed, so false here means that it
    // starts green.
    Game::save->userSettings.tutorialCompleted = false;
    UISettings& settings = *UI::GetPanel<UISettings>();
    UI::menu->GoTo(&settings, false, true);
    engine.Seconds(1);
    ASSERT_TRUE(settings.isActiveScreen());
    const Sprite* green = Sprite::Find("ui/kit/sprites/button-green").get();
    const Sprite* grey = Sprite::Find("ui/kit/sprites/button-grey").get();
    // Sprites are compared by address, which relies on Sprite::Find returning the very sprite that
    // the image holds.
    const auto sprite = [](Object& object) { return object.GetComponent<Image>()->sprite.get(); };

    for (const char* row : {"Board/Rows/Music/Toggle", "Board/Rows/Sound/Toggle"}) {
        SCOPED_TRACE(row);
        Object& toggle = *settings.object().Find(row);
        Object& mark = *toggle.Find("Mark");
        auto& animator = *toggle.GetComponent<Animator>();
        // Read rather than assumed: the test works from either starting state and expects the
        // opposite colour and mark after the click.
        const bool wasOn = toggle.GetComponent<Toggle>()->isOn();
        EXPECT_EQ(sprite(toggle), wasOn ? green : grey);
        EXPECT_EQ(sprite(mark), Sprite::Find(wasOn ? "ui/kit/icons/check" : "ui/kit/icons/close").get());

        // A press and a release where the player sees it.
        const Vec2 at = Frame::Of(toggle).screenRect().center();
        // The order is that of a real pointer: it arrives, presses, releases and leaves. After the
        // release it is still over the switch, so the state goes back to Highlighted and reaches
        // Normal only when the pointer moves away.
        Input::Move(0, at);
        engine.Frames(3);
        EXPECT_TRUE(animator.IsIn("Highlighted"));
        Input::Press(0, at);
        engine.Frames(3);
        EXPECT_TRUE(animator.IsIn("Pressed"));
        Input::Release(0, at);
        engine.Frames(3);
        EXPECT_TRUE(animator.IsIn("Highlighted"));
        EXPECT_NE(toggle.GetComponent<Toggle>()->isOn(), wasOn);
        EXPECT_EQ(sprite(toggle), wasOn ? grey : green);
        EXPECT_EQ(sprite(mark), Sprite::Find(wasOn ? "ui/kit/icons/close" : "ui/kit/icons/check").get());
        Input::Move(0, {1, 1});
        engine.Frames(3);
        EXPECT_TRUE(animator.IsIn("Normal"));
    }

    Object& tutorial = *settings.object().Find("Board/Buttons/Tutorial");
    const auto label = [&] { return tutorial.Find("Label")->GetComponent<Label>()->text(); };
    const auto tap = [&] {
        Input::Tap(Frame::Of(tutorial).screenRect().center());
        engine.Frames(3);
    };
    EXPECT_EQ(sprite(tutorial), green);
    const std::string on = label();
    tap();
    EXPECT_TRUE(Game::save->userSettings.tutorialCompleted);
    EXPECT_EQ(sprite(tutorial), grey);
    EXPECT_NE(label(), on);
    // The second tap must restore flag, sprite and label alike; the label is compared with the
    // text read at the start, so the wording can change freely.
    tap();
    EXPECT_FALSE(Game::save->userSettings.tutorialCompleted);
    EXPECT_EQ(sprite(tutorial), green);
    EXPECT_EQ(label(), on);
}

TEST(UIActivePlayers, ReadsTheCountAtItsPathAndRefusesWhatIsNoJson) {
    const std::string_view answer =
        R"({"rows": [{"metricValues": [{"value": "12"}]}], "totals": [{"metricValues": [{"value": 40}]}]})";
    // An empty count and a count of 0 differ: an answer that is refused gives nullopt, while a
    // readable answer with no number at the path gives 0. A number in quotes ("12") counts as well
    // as a bare one (40), and "many" gives 0. "[1, 2]" is refused although it is valid JSON, as
    // its top level is an array and not an object.
    const struct {
        std::string_view text, path;
        std::optional<int> count;
    } cases[] = {
        {answer, "rows[0].metricValues[0].value", 12},
        {answer, "totals[0].metricValues[0].value", 40},
        {answer, "rows[3].metricValues[0].value", 0},
        {answer, "nothing.here", 0},
        {R"({"rows": [{"metricValues": [{"value": "many"}]}]})", "rows[0].metricValues[0].value", 0},
        {"<html>busy</html>", "rows[0].metricValues[0].value", std::nullopt},
        {"[1, 2]", "rows[0]", std::nullopt},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(UIActivePlayers::ReadCount(each.text, each.path), each.count) << each.text << " at " << each.path;
    }
}

TEST(UIPanelTransitions, EachTimedKindEndsAsItsTimingSaysEvenWhilePaused) {
    TestEngine engine;
    Time::SetScale(0);
    struct Case {
        std::string_view kind;
        float endsAfter;  ///< Seconds.
    };
    // The alpha kind ends after its delay and its fade together, 0.5 + 0.25 = 0.75 seconds. The
    // slide ends after the duration it is given, and the other two after times of their own.
    const Case cases[] = {
        {"UIPanelTransitionAlpha: {showDelay: 0.5}", 0.75f},
        {"UIPanelTransitionDefault: {_transitionTarget: Board}", 0.25f},
        {"UIPanelTransitionGeneric: {_transitionTarget: Board}", 0.15f},
        {"UIPanelTransitionSlide: {_transitionTarget: Board, duration: 0.3}", 0.3f},
    };
    for (const auto& [kind, endsAfter] : cases) {
        SCOPED_TRACE(kind);
        Object& panel = engine.Spawn(std::string("{Canvas: {}, Group: {}, ") + std::string(kind) +
                                     ", children: [{name: Board, Frame: [center, 0, 0, 100, 100]}]}");
        auto& transition = *panel.GetComponent<UIPanelTransition>();
        const Group& group = *panel.GetComponent<Group>();
        Frame& board = *panel.Find("Board")->GetComponent<Frame>();
        int completions = 0;
        transition.TransitionIn(false, [&] { ++completions; });
        const bool delayed = kind.starts_with("UIPanelTransitionAlpha");
        // Looks at the alpha kind 0.1 seconds before its delay is over; the other kinds have no
        // delay and skip this step.
        const float early = delayed ? 0.4f : 0;
        engine.Seconds(early);
        if (delayed) {
            EXPECT_FLOAT_EQ(group.alpha, 0) << "nothing shows before its delay";
        }
        // Brackets the end by 0.05 seconds on either side. For the alpha kind 0.4 + 0.3 = 0.7
        // seconds have passed here and it is still running; 0.1 later, at 0.8, it must be done.
        engine.Seconds(endsAfter - 0.05f - early);
        EXPECT_TRUE(transition.IsTransitioning());
        engine.Seconds(0.1f);
        EXPECT_FALSE(transition.IsTransitioning());
        EXPECT_EQ(completions, 1);
        EXPECT_FLOAT_EQ(group.alpha, 1);
        // Completion tells that the fade is over, not that all motion is: the board is still off
        // its place when the callback has already come.
        if (kind.starts_with("UIPanelTransitionDefault")) {
            EXPECT_NE(board.position(), Vec2()) << "the drop still settles";
        }
        if (kind.starts_with("UIPanelTransitionSlide")) {
            EXPECT_EQ(board.position(), Vec2()) << "no offset: it only fades";
        }
    }
    Time::SetScale(1);
}

TEST(UIPanelTransitions, AnimatedKindsEndWithTheirClipsAndTheSoundOnlyAccompanies) {
    TestEngine engine;
    Object& panel = engine.Spawn(R"(
Canvas: {}
Group: {}
ClipPlayer: {}
UITransitionAnimation2:
  show: {length: 0.5, ease: Linear, Board.move.x: [[0, 0], [0.5, 100]]}
  hide: {length: 0.2, Board.move.x: [[0, 100], [0.2, 0]]}
UITransitionSoundEffects: {}
children:
  - name: Board
    Frame: [center, 0, 0, 100, 100]
    Animator: {graph: {states: {Hide: {length: 0.2, .scale: 0.5}, Show: {length: 0.4, .scale: [[0, 0.5], [0.4, 1]]}}}}
    UIPanelTransitionAnimation: {}
)");
    auto& stepped = *panel.GetComponent<UITransitionAnimation2>();
    Object& board = *panel.Find("Board");
    Frame& boardFrame = *board.GetComponent<Frame>();
    int completions = 0;
    stepped.TransitionIn(false, [&] { ++completions; });
    // Stepped by hand, without engine frames, so that each step's time is known exactly. The first
    // update only starts the clock and moves nothing.
    stepped.UpdateVisible(0.1f);
    EXPECT_FLOAT_EQ(boardFrame.position().x, 0) << "the first frame after the start stands still";
    stepped.UpdateVisible(0.1f);
    // 0.1 of 0.5 seconds along a linear move to 100 gives 100 * 0.1 / 0.5 = 20.
    EXPECT_NEAR(boardFrame.position().x, 20, 0.5f);
    // Five more steps bring the clip to 0.6 seconds, past its length of 0.5. The board must stop
    // at 100, and the callback must come once although updates go on after the end.
    for (int i = 0; i < 5; ++i) stepped.UpdateVisible(0.1f);
    EXPECT_FALSE(stepped.IsTransitioning());
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(boardFrame.position().x, 100);

    auto& animated = *board.GetComponent<UIPanelTransitionAnimation>();
    animated.TransitionOut(true, [&] { ++completions; });
    EXPECT_FALSE(animated.IsTransitioning());
    EXPECT_EQ(completions, 2) << "an instant hide completes at once";
    animated.TransitionIn(false, [&] { ++completions; });
    // The Show state lasts 0.4 seconds: still running at 0.2, over at 0.5.
    engine.Seconds(0.2f);
    EXPECT_TRUE(animated.IsTransitioning());
    engine.Seconds(0.3f);
    EXPECT_FALSE(animated.IsTransitioning());
    EXPECT_EQ(completions, 3) << "the state's end completes it";

    auto& sound = *panel.GetComponent<UITransitionSoundEffects>();
    sound.TransitionIn(false, [&] { ++completions; });
    engine.Seconds(1);
    EXPECT_FALSE(sound.IsTransitioning());
    // The count stays at 3 because the sound kind never calls its callback. Code that waits on
    // this transition alone would wait for ever.
    EXPECT_EQ(completions, 3) << "it leaves the completing to the others";
}

// The build's date is its version's day since 2000 and twice its last part in seconds.
TEST(UIVersionInfo, TheBuildDateIsTheDayAndTimeThatTheVersionCounts) {
    struct Case {
        int build, revision;
        DateTime date;
    };
    // 2000 was a leap year, so day 366 is 1 January 2001, and 1800 * 2 = 3600 seconds make one
    // o'clock. In the last case 43199 * 2 = 86398 seconds give 23:59:58, the latest time a day can
    // hold, as 43200 would already be the next midnight.
    for (const auto& [build, revision, date] :
         {Case{0, 0, DateTime::Utc(2000, 1, 1)}, Case{366, 1800, DateTime::Utc(2001, 1, 1, 1, 0, 0)},
          Case{9861, 43199, DateTime::Utc(2026, 12, 31, 23, 59, 58)}}) {
        EXPECT_EQ(UIVersionInfo::DateOfBuildVersion(build, revision), date) << build << "." << revision;
    }
    const BuildVersionUtility::BuildVersion version = BuildVersionUtility::buildVersion();
    EXPECT_EQ(version.major, 2);
    // Ties the date shown to the version this build carries, through the same conversion as
    // checked above.
    EXPECT_EQ(UIVersionInfo::versionDate(), UIVersionInfo::DateOfBuildVersion(version.build, version.revision));
    EXPECT_GE(UIVersionInfo::versionDate().year(), 2026) << "the day this build was made, not a fixed one";
}
