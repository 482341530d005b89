#include <gmock/gmock.h>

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

}  // namespace
