#include <gtest/gtest.h>

#include <cmath>

#include "game/camera/CameraKeepWidth.h"

namespace {

float HalfWidth(float fieldOfView, float aspect) {
    return std::tan(glm::radians(fieldOfView) / 2) * aspect;
}

// A tall window shows across what a 4:3 one shows, and no less; at 4:3 and wider the framing is the authored one.
TEST(CameraKeepWidth, ATallWindowSeesAsMuchAcrossAsFourByThreeAndAWideOneIsLeftAlone) {
    constexpr float kAuthored = 30, kFourByThree = 4.0f / 3;
    for (const float aspect : {4.0f / 3, 16.0f / 9, 21.0f / 9}) {
        EXPECT_FLOAT_EQ(CameraKeepWidth::Widened(kAuthored, aspect, kFourByThree), kAuthored) << aspect;
    }
    for (const float aspect : {720.0f / 1280, 1.0f, 1.2f}) {
        const float widened = CameraKeepWidth::Widened(kAuthored, aspect, kFourByThree);
        EXPECT_GT(widened, kAuthored) << aspect;
        EXPECT_NEAR(HalfWidth(widened, aspect), HalfWidth(kAuthored, kFourByThree), 1e-4f) << aspect;
    }
}

}  // namespace
