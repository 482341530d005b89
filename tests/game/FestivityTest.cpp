/*
 * Takes a world through a list of hats for each season and checks after each one which decoration
 * is out, what colour the fog is and, for the Christmas fog, which sky is set. The season's
 * switches are written to the data folder before the config manager is initialised, and the first
 * hat goes into the save before the world is spawned. Later hats are announced by event to the
 * same running world, so the order within a list matters: a plain cap after antlers shows whether
 * the season comes back.
 */
#include <gtest/gtest.h>

#include "data/save/SaveDataSystem.h"
#include "engine/base/Files.h"
#include "engine/core/Application.h"
#include "engine/render/Atmosphere.h"
#include "foundation/events/CharacterEvents.h"
#include "game/Game.h"
#include "game/scenery/FestivityManager.h"
#include "services/RemoteConfigManager.h"
#include "support/TestEngine.h"

namespace {

// The first is the fog the world is spawned with, the others those of its two festivity setups.
// The same hex values are written out in the scene text of the test, so both places must change
// together.
constexpr Color kPlainFog = Color::Hex(0x102030), kHalloweenFog = Color::Hex(0xff8000),
                kChristmasFog = Color::Hex(0xe0e8ff);

/// The hat put on, and what the world then shows: the decoration, and the fog.
struct Hat {
    const char* headgear;
    // Name of the one child of Deco that should be active.
    const char* decoration;
    Color fog;
};

struct Season {
    const char* name;
    // YAML text, written as it stands to RemoteConfig.yaml.
    const char* remote;       ///< The switches that the service hands out.
    bool christmasSkyUnused;  ///< Christmas keeps the usual sky and fog.
    // Must hold at least one hat, since the test takes the front one without asking.
    std::vector<Hat> hats;    ///< The first is worn as the world starts.
};

// GoogleTest finds this by argument lookup and uses it to show the parameter by name; without it a
// failure would print the raw bytes of the struct.
void PrintTo(const Season& season, std::ostream* out) {
    *out << season.name;
}

class Festivities : public testing::TestWithParam<Season> {};

// The season comes from the service's switches, and the hat outdoes it: reindeer antlers make it Christmas and a
// pumpkin Halloween, any other hat gives the season back. A festivity whose sky is not used keeps the usual sky and
// fog, and its decorations still come out.
TEST_P(Festivities, TheHatOutdoesTheSeasonInTheSkyTheFogAndTheDecorations) {
    const Season& season = GetParam();
    TestEngine engine;
    ASSERT_TRUE(Files::Write(Application::dataFolder() / "RemoteConfig.yaml", season.remote));
    auto& save = engine.Spawn<SaveDataSystem>("SaveDataSystem: {}");
    Game::save = &save;
    engine.Spawn("PlatformServicesUpdater: {}");
    engine.Spawn<RemoteConfigManager>("RemoteConfigManager: {}").Initialize();
    engine.Frames(2);
    // Set before the world exists, so the first hat is picked up from the save, with no event to
    // announce it.
    save.userSettings.playerHeadCustomizationId = season.hats.front().headgear;

    // The doubled braces come out of Format as single ones; only {0} is replaced, by the isNotUsed
    // switch.
    Object& world = engine.Spawn(Format(R"(
Atmosphere: {{fogColor: 102030}}
FestivityManager:
  halloweenSetup: {{skybox: worlds/jungle/scenery/sky-halloween, fogColor: ff8000}}
  christmasSetup: {{skybox: worlds/jungle/scenery/sky-christmas, fogColor: e0e8ff, isNotUsed: {0}}}
children:
  - name: Deco
    Festivity_ObjectChanger: {{_default: Plain, halloween: Halloween, christmas: Christmas}}
    children: [{{name: Plain}}, {{name: Halloween, active: false}}, {{name: Christmas, active: false}}]
)",
                                        season.christmasSkyUnused ? "true" : "false"));
    engine.Frames(1);
    const Atmosphere& atmosphere = *world.GetComponent<Atmosphere>();
    bool first = true;
    for (const Hat& hat : season.hats) {
        SCOPED_TRACE(hat.headgear);
        // The exchange yields the old value, so the first pass raises no event and each later pass
        // raises one.
        if (!std::exchange(first, false)) PlayerHeadGearChangedEvent{.customizationId = hat.headgear}.CallEvent();
        std::string shown;
        // Names of all active children are joined, so a decoration left on by mistake shows: Plain
        // and Christmas together read "PlainChristmas" and match no row.
        for (const Object* decoration : world.Find("Deco")->children()) {
            if (decoration->activeSelf()) shown += decoration->name();
        }
        EXPECT_EQ(shown, hat.decoration);
        EXPECT_EQ(atmosphere.fogColor, hat.fog);
        // The row whose Christmas sky is unused expects the plain fog, so it skips this check.
        if (hat.fog == kChristmasFog) {
            EXPECT_EQ(atmosphere.sky.get(), Content::Load<Sky>("worlds/jungle/scenery/sky-christmas"));
        }
    }
    Game::save = nullptr;
}

// With both switches on, Christmas wins over Halloween. In the last row the antlers bring out the
// Christmas decoration under plain fog, while the pumpkin still changes the fog, as isNotUsed is
// set for Christmas alone.
INSTANTIATE_TEST_SUITE_P(Seasons, Festivities,
                         testing::Values(Season{"Plain",
                                                "",
                                                false,
                                                {{"", "Plain", kPlainFog},
                                                 {"Item_Headgear_Reindeer", "Christmas", kChristmasFog},
                                                 {"Item_Headgear_Cap", "Plain", kPlainFog},
                                                 {"Item_Headgear_Pumpkin", "Halloween", kHalloweenFog}}},
                                         Season{"Halloween",
                                                "festivityHalloween: true\n",
                                                false,
                                                {{"", "Halloween", kHalloweenFog},
                                                 {"Item_Headgear_Reindeer", "Christmas", kChristmasFog},
                                                 {"Item_Headgear_Cap", "Halloween", kHalloweenFog}}},
                                         Season{"BothSwitches",
                                                "festivityHalloween: true\nfestivityChristmas: true\n",
                                                false,
                                                {{"Item_Headgear_Cap", "Christmas", kChristmasFog}}},
                                         Season{"ChristmasSkyUnused",
                                                "",
                                                true,
                                                {{"Item_Headgear_Reindeer", "Christmas", kPlainFog},
                                                 {"Item_Headgear_Pumpkin", "Halloween", kHalloweenFog}}}),
                         [](const testing::TestParamInfo<Season>& info) { return std::string(info.param.name); });

}  // namespace
