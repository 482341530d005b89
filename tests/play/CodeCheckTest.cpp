#include <gmock/gmock.h>

#include "dev/check/ObjectiveCheck.h"
#include "dev/check/SoundCheck.h"
#include "dev/check/TextCheck.h"
#include "support/TestEngine.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

TEST(CodeCheck, FindsTheTermsThatCodeNamesAndNoTextHas) {
    TestEngine engine;
    const Log::Capture log;
    CheckTermsInSource(R"(
        label->SetTerm("Menu/DEFAULT_YES");
        label->SetTerm("Menu/NO_SUCH_TEXT");
        Log::Info("moved/to/here");            // not a term: the key is not in capitals
        return Localization::Get("Shop/FREE") + "Shop/NOT_FOR_SALE";
        /// "Category/KEY" in a comment is an example.
        if (const std::string* prefix = Localization::Find("Menu/MAYBE_A_PREFIX")) Use(*prefix);
)",
                       "src/ui/Example.cpp");
    EXPECT_THAT(log.errors, ElementsAre(HasSubstr("src/ui/Example.cpp:3: there is no text \"Menu/NO_SUCH_TEXT\""),
                                        HasSubstr("src/ui/Example.cpp:5: there is no text \"Shop/NOT_FOR_SALE\"")));
}

TEST(CodeCheck, FindsTheSoundsThatCodeNamesAndNoRecipeMakes) {
    TestEngine engine;
    const Log::Capture log;
    CheckSoundsInSource(R"(
        Game::audio->Play_2D("Zabu_Jump");
        Game::audio->Play_2D("Zabu_Jmup");
        const char* name = "Zabu_Jmup";  // Just a name, on a line that plays nothing.
)",
                        "src/characters/Example.cpp");
    EXPECT_THAT(log.errors, ElementsAre(HasSubstr("src/characters/Example.cpp:3: there is no sound \"Zabu_Jmup\"")));
}

TEST(CodeCheck, FindsTheObjectivesThatCountWhatNothingReports) {
    TestEngine engine;
    const auto reported = FindReportedObjectiveEvents();
    EXPECT_TRUE(reported.contains("Pickup_Banana")) << "named in code as ObjectiveEvent::Pickup_Banana";
    EXPECT_TRUE(reported.contains("Teleport_Submarine")) << "named bare under using enum ObjectiveEvent";
    EXPECT_TRUE(reported.contains("JumpOver_Flower")) << "given to an area in content";
    EXPECT_FALSE(reported.contains("UseReviveAdvert"));

    const Log::Capture log;
    CheckObjectiveLines(R"(
    M-1: {inOneRun: {Pickup_Banana: 50}}
    M-2: {overRuns: {UseReviveAdvert: 1}}      # no advert on the desktop, and allowed so
    M-3: {inOneRun: {Pickup_CandyCane: 3, while: Level_Snow}}
)",
                        "missions/example.yaml", {"Pickup_Banana"});
    EXPECT_THAT(log.errors, ElementsAre(HasSubstr("missions/example.yaml:4: Pickup_CandyCane is counted")));
}

}  // namespace
