/*
 * Runs the content checks over the real content, then over small documents with a known fault, to
 * see that each fault is reported by file and, for the shop, by line.
 */
#include <gmock/gmock.h>

#include "dev/check/ContentCheck.h"
#include "dev/check/ModelBudgetCheck.h"
#include "dev/check/ObtainCheck.h"

#include "support/TestEngine.h"

using testing::HasSubstr;

TEST(AllContent, LoadsAndPassesItsChecks) {
    const TestEngine engine;
    const CheckReport report = CheckContent();
    // With no files loaded there would be no errors either, and the test would pass for nothing.
    EXPECT_GT(report.filesLoaded, 0);
    for (const std::string& error : report.errors) ADD_FAILURE() << error;
}

TEST(ModelBudgets, ComeFromTheRecipeOrItsBones) {
    // A budget is a named kind or a plain number. Without one, bones give 1500, and with neither
    // there is no limit. If both are there the budget wins: 200, not 1500.
    const std::pair<std::string_view, std::optional<int>> cases[] = {
        {"budget: plant", 400},          {"budget: tree", 2500},       {"budget: 320", 320},
        {"bones: {body: [0, 1]}", 1500}, {"pieces: []", std::nullopt}, {"{budget: pickup, bones: {body: [0, 1]}}", 200},
    };
    for (const auto& [yaml, budget] : cases) EXPECT_EQ(TriangleBudget(Node::Parse(yaml)), budget) << yaml;
    for (const char* bad : {"budget: bush", "budget: -3", "budget: [1, 2]"}) {
        EXPECT_THROW(TriangleBudget(Node::Parse(bad)), ContentError) << bad;
    }
}

TEST(ModelBudgets, AModelOverItsBudgetIsAWarningThatNamesItsRecipe) {
    const TestEngine engine;
    // This recipe has no pieces, yet the model is found to be over 100, so the count does not come
    // from the pieces given here.
    Content::AddDocument("characters/boar/boar.model", "budget: 100\npieces: []\n");
    const Log::Capture log;
    CheckModelBudgets("characters/boar/");
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_THAT(log.warnings[0], HasSubstr("content/characters/boar/boar.model.yaml: characters/boar/boar has "));
    EXPECT_THAT(log.warnings[0], HasSubstr("over its budget of 100"));
    EXPECT_TRUE(log.errors.empty());
}

TEST(ObtainCheck, ABrokenShopFileIsReportedWithItsFileAndLine) {
    TestEngine engine;
    Content::AddDocument("shop/special", "ShopShelf:\n  items:\n    Heart: {price: {Banana: -300}}\n");
    CheckObtainable();
    EXPECT_TRUE(engine.TakeError("content/shop/special.yaml:3")) << testing::PrintToString(engine.log.errors);
}
