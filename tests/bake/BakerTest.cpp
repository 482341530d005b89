/*
 * Checks when the baker bakes a recipe again, what it removes and what it refuses, using a toy
 * recipe that copies a text file. SetUp bakes two recipes once, so each test starts from
 * up-to-date assets and looks at what the next Bake does.
 */
#include <gmock/gmock.h>

#include "bake/BakeFolders.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// Writes the text of the included file to the asset that the recipe names.
void BakeNote(bake::Job& job) {
    // A leading "./" looks beside the recipe, so "./words" is notes/words.yaml, while plain
    // "other" is found from the content root.
    job.Write(job.recipe().Require("to").text(), job.Include(job.recipe().Require("from"), ".yaml").text());
}

class BakerTest : public BakeFolders {
protected:
    void SetUp() override {
        Author("notes/words.yaml", "hello");
        Author("other.yaml", "bye");
        Author("notes/a.note.yaml", "{from: ./words, to: notes/a.txt}");
        Author("b.note.yaml", "{from: other, to: b.txt}");
        ASSERT_THAT(Bake().baked, ElementsAre("b.note.yaml", "notes/a.note.yaml"));
    }

    // Raising the version stands for a change in the baking code itself.
    bake::Report Bake(int version = 1) {
        const bake::RecipeKind kinds[] = {{".note.yaml", version, BakeNote}};
        return bake::BakeFolder(content, assets, kinds);
    }
};

TEST_F(BakerTest, BakesAgainOnlyWhatChanged) {
    // The file is written anew with the same text, so it is the content that has to count and not
    // the act of writing.
    Author("notes/words.yaml", "hello");
    EXPECT_THAT(Bake().baked, IsEmpty());

    Author("notes/words.yaml", "howdy");
    EXPECT_THAT(Bake().baked, ElementsAre("notes/a.note.yaml"));
    EXPECT_EQ(Baked("notes/a.txt"), "howdy");

    std::filesystem::remove(assets / "b.txt");
    EXPECT_THAT(Bake().baked, ElementsAre("b.note.yaml"));
    EXPECT_EQ(Bake(2).baked.size(), 2u);
}

TEST_F(BakerTest, RemovesWhatNoRecipeMakesAnyMore) {
    std::filesystem::remove(content / "b.note.yaml");
    // The recipe stays but names another asset, so its old one must go just like that of the
    // deleted recipe.
    Author("notes/a.note.yaml", "{from: ./words, to: c.txt}");
    EXPECT_THAT(Bake().removed, ElementsAre("b.txt", "notes/a.txt"));
    EXPECT_EQ(Baked("c.txt"), "hello");
}

TEST_F(BakerTest, ABadRecipeFailsEveryRunButStopsNoOther) {
    Author("b.note.yaml", "to: b.txt\nfrom: nowhere");
    Author("notes/words.yaml", "howdy");
    // The second run shows that a failure is not remembered as done, which would silence the
    // error.
    for (int run = 0; run < 2; ++run) {
        EXPECT_THAT(Bake().errors, ElementsAre("content/b.note.yaml:2: there is no file content/nowhere.yaml"));
    }
    EXPECT_EQ(Baked("notes/a.txt"), "howdy");
}

TEST_F(BakerTest, RefusesAssetsOutsideItsFolderOrMadeTwice) {
    Author("b.note.yaml", "{from: other, to: ../b.txt}");
    EXPECT_THAT(Bake().errors, ElementsAre(HasSubstr("not a name for an asset")));

    Author("b.note.yaml", "{from: other, to: notes/a.txt}");
    EXPECT_THAT(Bake().errors, ElementsAre(HasSubstr("also made by")));
    Author("b.note.yaml", "{from: other, to: b.txt}");
    EXPECT_THAT(Bake().errors, IsEmpty());
    // Still "hello" and not "bye": the refused recipe did not overwrite the other's asset.
    EXPECT_EQ(Baked("notes/a.txt"), "hello");
}

}  // namespace
