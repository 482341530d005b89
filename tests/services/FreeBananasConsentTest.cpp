/*
 * Drives the booted game through one long story: the consent form is refused, asked for again by
 * the video button and accepted, an advert plays, and closing it pays bananas. Each step waits on
 * engine time for the state that the next one needs, so the order of the presses matters. The
 * checks read the platform's consent and advert services, the visible panels and the banana count
 * in the save.
 */
#include <gtest/gtest.h>

#include "data/GameDataId.h"
#include "data/save/SaveDataSystem.h"
#include "engine/audio/MusicPlayer.h"
#include "engine/ui/Controls.h"
#include "game/Game.h"
#include "metagame/shop/screens/UIPremium.h"
#include "platform/Adverts.h"
#include "platform/Platform.h"
#include "platform/desktop/ServiceSettings.h"
#include "services/UIServiceCards.h"
#include "support/TestEngine.h"
#include "ui/BootScreens.h"
#include "ui/framework/MenuManager.h"
#include "ui/framework/UI.h"
#include "ui/menus/UIMainMenu.h"

namespace {

/// The whole game, with the settings file's switch that asks for consent, from the first start on.
class FreeBananasConsent : public ::testing::Test {
protected:
    // The settings are overridden before the boot, so that the very first menu already runs with
    // consent required.
    void SetUp() override {
        ServiceSettings settings;
        settings.consentRequired = true;
        ServiceSettings::Override(settings);
        ASSERT_TRUE(BootScreens(engine));
        engine.RunUntil([] { return UI::menu->activePanel() && UI::menu->activePanel()->isSettled(); }, 10);
        // The age question is answered only if it is the panel that came up first; either way the
        // main menu must follow.
        if (UIPanel* age = UI::menu->activePanel(); age->typeName() == "UIAgeSelect") Press(*age, "Adult");
        ASSERT_TRUE(engine.RunUntil([] { return UI::GetPanel<UIMainMenu>()->isActiveScreen(); }, 10));
    }

    /// Clicks the button of that name once its screen has settled.
    void Press(UIPanel& panel, std::string_view button) {
        // An ASSERT in a helper leaves only the helper: the failure is recorded, but the calling
        // test goes on.
        ASSERT_TRUE(engine.RunUntil([&] { return panel.isVisible && panel.isSettled(); }, 5)) << button;
        panel.object().FindDescendant(button)->GetComponent<Button>()->Click();
        engine.Frames(2);
    }

    // Waits for both halves, the service's form and the panel that draws it, since either alone
    // would not be a form the player can answer.
    bool FormShows() {
        return engine.RunUntil(
            [] { return Platform::consent().formOnScreen() && UI::GetPanel<UIConsentForm>()->isVisible; }, 5);
    }

    static int Bananas() { return Game::save->GetDataById(GameDataId::kBanana); }

    TestEngine engine;
};

}  // namespace

TEST_F(FreeBananasConsent, ARefusalBringsTheFormBackAtTheVideoAndAnAcceptedAdvertPlaysInSilenceAndPaysOnce) {
    ASSERT_TRUE(FormShows()) << "the menu asks at once";
    UIConsentForm& form = *UI::GetPanel<UIConsentForm>();
    Press(form, "Refuse");
    EXPECT_TRUE(engine.RunUntil([] { return !Platform::consent().formOnScreen(); }, 2));

    UIPremium& page = *UI::popupPremium;
    page.ShowBananas();
    Press(page, "Watch");
    ASSERT_TRUE(FormShows()) << "the video button asks again";
    EXPECT_FALSE(Platform::adverts().onScreen());
    // Both later checks measure against this count: a second payment would make the difference
    // twice `paid`.
    const int before = Bananas();
    Press(form, "Accept");

    ASSERT_TRUE(engine.RunUntil([] { return Platform::adverts().onScreen() != nullptr; }, 12));
    UIAdvertCard& card = *UI::GetPanel<UIAdvertCard>();
    EXPECT_TRUE(engine.RunUntil([&] { return card.isVisible; }, 2));
    EXPECT_TRUE(MusicPlayer::isPaused());
    engine.Seconds(6);
    EXPECT_EQ(Bananas(), before) << "nothing until the card is closed";
    Press(card, "Close");
    engine.Seconds(1);
    EXPECT_FALSE(Platform::adverts().onScreen());
    EXPECT_FALSE(MusicPlayer::isPaused());
    // The amount is taken from the save and not written down here, so the test holds for whatever
    // positive reward the game gives.
    const int paid = Bananas() - before;
    EXPECT_GT(paid, 0);

    // Pressed again, the button waits for tomorrow: neither another advert nor another payment.
    Press(page, "Watch");
    // As long as the first advert was left open, so that a late advert or payment would have time
    // to show.
    engine.Seconds(6);
    EXPECT_FALSE(Platform::adverts().onScreen());
    EXPECT_FALSE(Platform::consent().formOnScreen());
    EXPECT_EQ(Bananas() - before, paid);
}
