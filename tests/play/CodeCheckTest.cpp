/*
 * Tries the checks that read source and content for names that lead nowhere: texts, sounds,
 * objectives, and items or pets that a player could never get. Most tests pass in a small made-up
 * sample and compare the complete list of complaints, so a false alarm fails them as well as a
 * missed fault. The source and mission checks report through the log, while FindUnobtainable and
 * FindPetsOutOfReach return their findings. The last test turns those two on the game's real
 * content.
 */
#include <gmock/gmock.h>

#include "dev/check/ObjectiveCheck.h"
#include "dev/check/ObtainCheck.h"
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
    // Nothing reports this event, so the sample's M-2 passes below only because the check allows
    // for it.
    EXPECT_FALSE(reported.contains("UseReviveAdvert"));

    const Log::Capture log;
    // Only Pickup_Banana is handed in as reported, whatever the game itself reports. The world
    // after "while" is a condition and not a counted event, so it brings no complaint of its own.
    CheckObjectiveLines(R"(
    M-1: {inOneRun: {Pickup_Banana: 50}}
    M-2: {overRuns: {UseReviveAdvert: 1}}      # no advert on the desktop, and allowed so
    M-3: {inOneRun: {Pickup_CandyCane: 3, while: Level_Snow}}
)",
                        "missions/example.yaml", {"Pickup_Banana"});
    EXPECT_THAT(log.errors, ElementsAre(HasSubstr("missions/example.yaml:4: Pickup_CandyCane is counted")));
}

}  // namespace

namespace {

// A way opens once everything it needs is at hand, and then adds all that it gives. An item is
// obtainable if some chain of ways leads to it from the fresh save.
TEST(CodeCheck, FindsWhatCannotBeObtainedFromAFreshSave) {
    // The cap is for sale; the crown only once the cap is worn out of the shop, and the viking hat only after a
    // mission in a world that no teleport reaches.
    const ObtainRules rules{
        .fresh = {"Banana", "Level_Jungle"},
        .ways = {{.what = "the shop's cap", .needs = {"Banana"}, .gives = {"Item_Headgear_Cap"}},
                 {.what = "the shop's crown", .needs = {"Banana", "Unlock_Crown"}, .gives = {"Item_Headgear_Crown"}},
                 {.what = "the statistic Unlock_Crown", .needs = {"Item_Headgear_Cap"}, .gives = {"Unlock_Crown"}},
                 {.what = "the mission M-9", .needs = {"Level_Snow"}, .gives = {"M-9", "Unlock_Viking"}},
                 {.what = "the shop's viking hat", .needs = {"Unlock_Viking"}, .gives = {"Item_Headgear_Viking"}},
                 {.what = "the shop's egg", .needs = {"Item_Chicken"}, .gives = {"Item_Egg"}},
                 {.what = "the shop's chicken", .needs = {"Item_Egg"}, .gives = {"Item_Chicken"}}},
        .wanted = {"Item_Headgear_Cap", "Item_Headgear_Crown", "Item_Headgear_Viking", "Item_Egg"}};
    // From Banana comes the cap, from the cap Unlock_Crown, and from that the crown. The crown's
    // way is listed before the one that unlocks it, so one pass down the list would not do. For
    // the others the message follows the needs back until nothing gives the next one or an item
    // comes round again.
    EXPECT_THAT(FindUnobtainable(rules),
                ElementsAre("Item_Headgear_Viking cannot be obtained from a fresh save: the shop's viking hat needs "
                            "Unlock_Viking; the mission M-9 needs Level_Snow; nothing gives Level_Snow",
                            "Item_Egg cannot be obtained from a fresh save: the shop's egg needs Item_Chicken; the "
                            "shop's chicken needs Item_Egg, which goes round in a circle"));
}

// A mission that counts a pet's ride must pay the pet or wait for a first ride on it, and in one run must lead him to
// the pet's world, unless that is the Jungle, where every run starts.
TEST(CodeCheck, FindsTheMissionsWhosePetMayNotCome) {
    // M-1 does both things right, and the next two each lack one: M-2 names no world, M-3 neither
    // pays the Boar nor waits for it. M-4 names the wrong world, which is a fault even outside one
    // run. M-5 needs no world, as the Toucan is met in the Jungle, and the rides that M-6 counts
    // belong to no single pet.
    const MissionOffer missions[] = {
        {.missionId = "M-1",
         .inOneRun = true,
         .level = "Level_Underground",
         .counts = {"Ride_Boar"},
         .pays = {"Upgrade_Boar_1"}},
        {.missionId = "M-2", .inOneRun = true, .counts = {"Ride_Boar"}, .pays = {"Upgrade_Boar_1"}},
        {.missionId = "M-3", .inOneRun = true, .level = "Level_Underground", .counts = {"Destroy_BoarBlock"}},
        {.missionId = "M-4", .level = "Level_Jungle", .unlock = "Mount_Pet_Snake", .counts = {"Ride_Snake"}},
        {.missionId = "M-5", .inOneRun = true, .unlock = "Mount_Pet_Toucan", .counts = {"Hit_ToucanRing", "Distance"}},
        {.missionId = "M-6", .counts = {"Ride_Pet", "Ride_Finish", "Pickup_Banana"}},
    };
    EXPECT_THAT(FindPetsOutOfReach(missions),
                ElementsAre(HasSubstr("M-2 counts Ride_Boar in one run, but the Boar rides only in Level_Underground"),
                            HasSubstr("M-3 counts Destroy_BoarBlock, which only a ride on the Boar reports, but may be "
                                      "offered before the Boar is his: pay Upgrade_Boar_1, or unlock it by "
                                      "Mount_Pet_Boar"),
                            HasSubstr("M-4 is to be done in Level_Jungle, but the Snake rides only in Level_Beach")));
}

TEST(CodeCheck, EveryItemPetAndWorldOfTheContentCanBeObtained) {
    TestEngine engine;
    const ObtainRules rules = ReadObtainRules();
    // With nothing wanted the search below would find no fault and pass, so some known items, a
    // pet and a world must be in the list first.
    EXPECT_THAT(rules.wanted, testing::IsSupersetOf({"Item_Headgear_Cap", "Item_GlideGear_Parasol",
                                                     "Item_Costume_Viking", "Upgrade_Kangaroo_1", "Level_Australia"}));
    EXPECT_THAT(FindUnobtainable(rules), testing::IsEmpty());
    EXPECT_THAT(FindPetsOutOfReach(ReadMissionOffers()), testing::IsEmpty());
}

}  // namespace
