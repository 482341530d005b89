/*
 * Writes the Christmas switch in the start callback, plays on for 400 metres and gathers samples
 * in locals that the frame callback captures by reference; they are judged once Play has returned.
 */
#include <gtest/gtest.h>

#include "dev/play/Play.h"
#include "engine/base/Files.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/render/Atmosphere.h"
#include "game/scenery/FestivityChangers.h"
#include "game/scenery/FestivityManager.h"
#include "support/TestEngine.h"

// The override file written before a start: the start is Christmas, in the sky and on every stretch of the run.
TEST(RemoteConfigOverride, ChristmasInTheFileDressesTheNextStartAndItsWholeRun) {
    PlayOptions options{.metres = 400, .isInvulnerable = true};
    options.onStart = [] {
        ASSERT_TRUE(Files::Write(Application::dataFolder() / "RemoteConfig.yaml", "festivityChristmas: true\n"));
    };
    int frames = 0, dressed = 0, plain = 0;
    bool isChristmasSky = true;
    options.onFrame = [&] {
        // Samples frames 120, 240 and so on; the count has to rise before the early return.
        if (++frames % 120) return;
        if (const Atmosphere* atmosphere = Scene::FindComponent<Atmosphere>()) {
            // One wrong sky settles the result, as &= cannot turn false back into true.
            isChristmasSky &= atmosphere->sky.get() == Content::Load<Sky>("worlds/jungle/scenery/sky-christmas");
        }
        for (const Festivity_ObjectChanger* changer : Scene::FindComponents<Festivity_ObjectChanger>()) {
            if (const Object* christmas = changer->object().Find("Christmas"))
                ++(christmas->activeSelf() ? dressed : plain);
        }
    };
    const PlayReport report = Play(options);
    EXPECT_GE(report.metres, 400);
    EXPECT_TRUE(isChristmasSky);
    // Without this, the check for no plain stretches would also pass when no changer had been
    // sampled.
    EXPECT_GT(dressed, 0);
    EXPECT_EQ(plain, 0) << "stretches of the run built after the start were left plain";
}
