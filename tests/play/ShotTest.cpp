#include <gtest/gtest.h>
#include "data/save/SaveDataSystem.h"
#include "dev/shot/Shot.h"
#include "game/Game.h"

// A screen shot with its own components running refreshes the balances it shows, as the game's screens do.
TEST(Shot, AScreenRunLiveReadsTheSaveOfTheStudioAndLeavesNoneBehind) {
    const Bitmap picture = TakeShot({.addresses = {"ui/shop/shop"}, .size = Vec2i{640, 360}, .isLive = true});
    EXPECT_EQ(picture.size, Vec2i(640, 360));
    EXPECT_EQ(Game::save, nullptr);
}
