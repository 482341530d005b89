/*
 * Checks the small container helpers at their edges: random picks with exclusions and weights,
 * removal by index, joining to text, and a list of fixed capacity that overwrites itself. The
 * random checks draw many times, because one draw proves little.
 */
#include "foundation/ListExtensions.h"
#include "foundation/RollingList.h"
#include "support/TestEngine.h"

namespace {

using namespace Tavrin::ListExtensions;

struct Weighted {
    char name;
    int chance;
};

TEST(Collections, RandomPicksAvoidWhatIsExcludedUntilTheyRunOutOfTries) {
    TestEngine engine;
    const std::vector<char> two{'x', 'y'}, one{'x'};
    for (int i = 0; i < 50; ++i) EXPECT_EQ(GetRandom(two, 'x'), 'y');
    // With a single item there is no other choice, so the excluded one comes back, and without a
    // warning.
    EXPECT_EQ(GetRandom(one, 'x'), 'x');
    EXPECT_FALSE(engine.log.Contains("max tries"));

    const std::vector<char> everything{'x', 'y'};
    // The last argument is the number of tries. With none allowed, an excluded item is returned
    // and a warning logged.
    const char drawn = GetRandom(two, everything, 0);
    EXPECT_TRUE(drawn == 'x' || drawn == 'y');
    EXPECT_EQ(engine.log.warnings, std::vector<std::string>{"GetRandom: max tries reached"});
    engine.log.warnings.clear();

    const std::vector<Weighted> none{{'a', 0}, {'b', 0}}, lone{{'a', 5}}, gapped{{'a', 2}, {'b', 0}, {'c', 3}};
    EXPECT_EQ(GetRandomWeighted(none).name, 0);
    EXPECT_EQ(GetRandomWeighted(lone).name, 'a');
    std::map<char, int> seen;
    for (int i = 0; i < 500; ++i) ++seen[GetRandomWeighted(gapped).name];
    EXPECT_EQ(seen['b'], 0);
    // The weights add up to 5, so c is due 3 / 5 of the draws. The spread over 500 draws is about
    // 0.022, which makes 0.08 a wide margin.
    EXPECT_NEAR(seen['c'] / 500.0, 0.6, 0.08);
}

TEST(Collections, SmallHelpersKeepTheirEdges) {
    std::vector<int> list{1, 2, 3};
    FastRemoveAt(list, 2);
    EXPECT_EQ(list, (std::vector{1, 2}));
    FastRemoveAt(list, 0);
    EXPECT_EQ(list, (std::vector{2}));

    EXPECT_EQ(ToCSVString(std::vector<std::string>{}), "");
    EXPECT_EQ(ToCSVString(std::vector<std::string>{"a"}, false, true), "a");
    EXPECT_EQ(ToCSVString(std::vector<std::string>{"a", "b"}), "a, b");

    RollingList<int> rolling(3);
    for (const int item : {1, 2, 3, 4}) rolling.Add(item);
    // 4 takes the slot of 1, the oldest item, and iteration goes by slot, not by age.
    EXPECT_EQ(std::vector(rolling.begin(), rolling.end()), (std::vector{4, 2, 3}));
}

}  // namespace
