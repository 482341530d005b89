/*
 * Checks what markup text becomes once it is parsed. Parse gives the letters with the look their
 * tags gave them, and Codes flattens them to a string, so a test can first compare what is shown
 * and then look at single letters. Each test holds a TestEngine while it parses.
 */
#include "engine/ui/text/Markup.h"

#include "support/TestEngine.h"

namespace {

std::vector<Letter> Parse(std::string_view text) {
    std::vector<Letter> letters;
    Markup::Parse(text, {}, letters);
    return letters;
}

std::u32string Codes(const std::vector<Letter>& letters) {
    std::u32string codes;
    // A sprite counts as one letter. It is written as @ here so that it can be compared as text.
    for (const Letter& letter : letters) codes += letter.sprite ? U'@' : letter.code;
    return codes;
}

TEST(Markup, ReadsEveryTagInAnyCaseAndShowsWhatItDoesNotKnow) {
    const TestEngine engine;
    const struct {
        std::string_view text;
        std::u32string shown;
    } cases[] = {
        {"<b>hi</b>!", U"hi!"},
        {"a<br>b<BR>c", U"a\nb\nc"},
        {"a<nbsp>b", U"a\u00a0b"},
        {"<Color=#ff0000>r</COLOR>", U"r"},
        {"<size=50%>never closed", U"never closed"},
        {"<wobble>x</wobble>", U"<wobble>x</wobble>"},
        {"1 <lt> 2", U"1 < 2"},
        {"<sprite name=Banana> 5", U"@ 5"},
        {"a < b", U"a < b"},
        {"<b", U"<b"},
    };
    for (const auto& [text, shown] : cases) EXPECT_EQ(Codes(Parse(text)), shown) << text;
}

TEST(Markup, TagsSetWhatTheyEncloseAndNoMore) {
    const TestEngine engine;
    const std::vector<Letter> letters = Parse("<b>B</b><color=#ff0000>R</color><size=150%>S<line-height=2>L</size>x");
    // The indexes below rely on there being exactly these five letters. Closing the size undoes
    // that tag alone: x is back at scale 1 but keeps the line height of 2 that was set inside it.
    ASSERT_EQ(Codes(letters), U"BRSLx");
    EXPECT_TRUE(letters[0].isBold);
    EXPECT_FALSE(letters[1].isBold);
    EXPECT_EQ(letters[1].color, Color(1, 0, 0));
    EXPECT_FALSE(letters[2].color);
    EXPECT_FLOAT_EQ(letters[2].scale, 1.5f);
    EXPECT_FLOAT_EQ(letters[3].lineHeight, 2);
    EXPECT_FLOAT_EQ(letters[4].scale, 1);
    EXPECT_FLOAT_EQ(letters[4].lineHeight, 2);  // Never closed.
}

TEST(Markup, StylesComeFromTheTheme) {
    const TestEngine engine;
    const std::vector<Letter> letters = Parse("<style=HLY>amber</style>plain");
    EXPECT_TRUE(letters.front().isBold);
    EXPECT_EQ(letters.front().color, Color::Hex(0xc27c00));
    EXPECT_FALSE(letters.back().color);
}

TEST(Markup, EscapedTextShowsAsItIs) {
    const TestEngine engine;
    EXPECT_EQ(Codes(Parse(Markup::Escape("<b>Zorro</b>"))), U"<b>Zorro</b>");
}

}  // namespace
