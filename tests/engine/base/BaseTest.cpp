#include <gmock/gmock.h>

#include "engine/base/Log.h"
#include "engine/base/Node.h"
#include "engine/base/Random.h"

namespace {

FLAGS(Topping, Plain = 0, Nuts = 1, Cream = 1 << 1, Both = Nuts | Cream, Gold = 0x10);

void ExpectSameVector(Vec3 actual, Vec3 expected) {
    EXPECT_LT(Distance(actual, expected), 1e-3f) << Format("{0} is not {1}", actual, expected);
}

TEST(Maths, TurnsFollowTheConventions) {
    ExpectSameVector(Euler(0, 0, 90) * kRight, kUp);
    ExpectSameVector(Euler(0, 90, 0) * kForward, kRight);
    const Quat inOrder = AngleAxis(50, kUp) * AngleAxis(20, kRight) * AngleAxis(70, kForward);
    EXPECT_LT(Angle(Euler(20, 50, 70), inOrder), 0.01f);
    ExpectSameVector(EulerAngles(Euler(20, -50, 70)), {20, 310, 70});
    EXPECT_LT(Angle(Euler(EulerAngles(Euler(90, 30, 10))), Euler(90, 30, 10)), 0.1f);
    ExpectSameVector(LookRotation({1, 0, 0}) * kForward, kRight);
    EXPECT_FLOAT_EQ(SignedAngle(kUp, kRight, kForward), -90);
}

TEST(Maths, ZeroAndParallelDirectionsAreSafe) {
    EXPECT_EQ(LookRotation({}), Quat{});
    ExpectSameVector(LookRotation(kUp) * kForward, kUp);
    ExpectSameVector(FromToRotation(kRight, kLeft) * kRight, kLeft);
    EXPECT_EQ(FromToRotation({}, kUp), Quat{});
    EXPECT_EQ(SignedAngle(Vec3{}, {-1, -1, -1}, kUp), 0);
}

TEST(Maths, RoundsToEvenAndWrapsNegatives) {
    EXPECT_THAT((std::array{RoundToInt(0.5f), RoundToInt(1.5f), RoundToInt(-2.5f), FloorToInt(-0.1f)}),
                testing::ElementsAre(0, 2, -2, -1));
    EXPECT_EQ(FloorToInt(NAN), 0);
    EXPECT_FLOAT_EQ(Repeat(-10001, 30), 19);
    EXPECT_EQ(Clamp(5, 3, 1), 3);
}

TEST(Maths, SmoothingArrivesWithoutOvershoot) {
    float value = 0, velocity = 0;
    for (int frame = 0; frame < 120; ++frame) {
        value = SmoothDamp(value, 10, velocity, 0.2f, 1 / 60.0f);
        ASSERT_LE(value, 10);
    }
    EXPECT_NEAR(value, 10, 1e-3);
}

TEST(Random, IntegerRangesExcludeTheirTop) {
    RandomSource random(7);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) seen.insert(random.Range(-1, 2));
    EXPECT_THAT(seen, testing::ElementsAre(-1, 0, 1));
    EXPECT_EQ(random.Range(4, 4), 4);
}

TEST(Format, FillsNumberedPlaceholders) {
    const std::pair<std::string, std::string> cases[] = {
        {Format("{1} {0} {1}", "a", 2), "2 a 2"},
        {Format("{0:0.000s}", 1.23456), "1.235s"},
        {Format("{0:00}:{1:0000}", 5, -12), "05:-0012"},
        {Format("{0:N0} {0:#,0}", 1234567), "1,234,567 1,234,567"},
        {Format("{0:0.##} {1:0.##} {2:0}", 1.5f, 2.0f, 2.5f), "1.5 2 3"},
        {Format("{{0}} {3} {x} {", 1), "{0} {3} {x} {"},
        {Format("{0}; {1}", Topping::Both, Topping::Nuts | Topping::Gold), "Both; Nuts, Gold"},
    };
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}

TEST(Node, ReadsSumsColoursAndFlags) {
    const Node node = Node::Parse("{a: 2 * (1 + 0.5) - -1, b: 7 % 2 == 1, c: ff000080, d: [Nuts, Gold]}");
    EXPECT_EQ(node["a"].AsInt(), 4);
    EXPECT_TRUE(node["b"].AsBool());
    EXPECT_EQ(node["c"].AsColor(), Color::Hex(0xff0000, 128 / 255.0f));
    EXPECT_EQ(node["d"].AsEnum<Topping>(), Topping::Nuts | Topping::Gold);
}

TEST(Node, ASubstitutedSumKeepsItsValue) {
    const Node node = Node::Parse("[2 * $w, 'a${name}b', $list, $other]");
    const Node filled = node.Substituted(Node::Parse("{w: 1 + 2, name: -x-, list: [1, 2]}"));
    EXPECT_EQ(filled[0].AsInt(), 6);
    EXPECT_EQ(filled[1].text(), "a-x-b");
    EXPECT_EQ(filled[2].size(), 2u);
    EXPECT_EQ(filled[3].text(), "$other");
}

TEST(Node, BadTextIsAnErrorWithItsLine) {
    const std::pair<std::string, std::string> cases[] = {
        {"a: 1\na: 2", "f:2: \"a\" is given twice"},
        {"a: 1\nb: [1, 2}", "f:2:"},
        {"a: &x [*x]", "f:1: this alias has no anchor"},
        {std::string(500, '['), "f:1:"},
    };
    for (const auto& [yaml, message] : cases) {
        const std::string& text = yaml;
        EXPECT_THAT([&] { Node::Parse(text, "f"); },
                    testing::ThrowsMessage<ContentError>(testing::StartsWith(message)));
    }
}

}  // namespace
