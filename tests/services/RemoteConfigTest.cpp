/*
 * Checks how remote values are converted from text, then follows one switch from the override file
 * through RemoteConfigManager to the festivity that the scenery picks.
 */
#include <gtest/gtest.h>

#include "data/save/SaveDataSystem.h"
#include "engine/base/Files.h"
#include "engine/core/Application.h"
#include "game/Game.h"
#include "game/scenery/FestivityManager.h"
#include "services/RemoteConfigManager.h"
#include "support/TestEngine.h"

// ToBool ignores case and surrounding spaces and takes unknown words as false. For ToInt,
// 4294967298 is 2^32 + 2, so its low 32 bits leave 2.
TEST(RemoteConfigManagerTest, ConvertsAsTheServiceDoes) {
    EXPECT_TRUE(RemoteConfigManager::ToBool("true"));
    EXPECT_TRUE(RemoteConfigManager::ToBool(" TRUE "));
    EXPECT_TRUE(RemoteConfigManager::ToBool("1"));
    EXPECT_FALSE(RemoteConfigManager::ToBool("false"));
    EXPECT_FALSE(RemoteConfigManager::ToBool("0"));
    EXPECT_FALSE(RemoteConfigManager::ToBool("maybe"));
    EXPECT_EQ(RemoteConfigManager::ToInt("12"), 12);
    // Beyond 32 bits only the low ones are kept.
    EXPECT_EQ(RemoteConfigManager::ToInt("4294967298"), 2);
    EXPECT_EQ(RemoteConfigManager::ToInt("-3"), -3);
}

TEST(RemoteConfigManagerTest, ChristmasInTheOverrideFileDressesTheNextStart) {
    TestEngine engine;
    ASSERT_TRUE(Files::Write(Application::dataFolder() / "RemoteConfig.yaml", "festivityChristmas: true\n"));
    auto& save = engine.Spawn<SaveDataSystem>("SaveDataSystem: {}");
    Game::save = &save;
    engine.Spawn("PlatformServicesUpdater: {}");
    auto& remote = engine.Spawn<RemoteConfigManager>("RemoteConfigManager: {}");
    // False until Initialize, so the Christmas found below comes from the file and not from a
    // default.
    EXPECT_FALSE(remote.festivityChristmas());
    remote.Initialize();
    // The fetch has ended by the time the first world is built.
    engine.Frames(2);
    // Spawned only after the fetch, as the festivity is chosen from the values present at its
    // start.
    auto& festivity = engine.Spawn<FestivityManager>("FestivityManager: {}");
    engine.Frames(1);
    EXPECT_EQ(festivity.currentFestivity, Festivity::Christmas);
    Game::save = nullptr;
}
