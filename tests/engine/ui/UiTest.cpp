/*
 * Drives the UI as a player would and checks where frames land, what listeners hear and what
 * labels show. A test spawns a canvas from scene text, lets the engine run some frames so that
 * layout and input take effect, and then reads frames and controls back. The fixture's engine and
 * screen size are shared by its helpers, and its owner holds the listeners. Most steps depend on
 * order: input is queued first, frames run next, and only then are results read.
 */
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Localization.h"
#include "engine/ui/ScrollView.h"
#include "support/TestEngine.h"

namespace {

/// Counts the times that its frame has changed size.
struct ResizeCounter : Component {
    void OnRectResized() override { ++resized; }

    int resized = 0;
};

/// A screen of 800 by 600, where canvas units are pixels.
class UiTest : public testing::Test {
protected:
    // The engine member is already built when this body runs. The size is static state, not part
    // of the fixture, so the destructor puts the default back for whatever test comes next.
    UiTest() { Screen::SetSize({800, 600}); }
    ~UiTest() override { Screen::SetSize(Screen::kDefaultSize); }

    // Wraps the given list of children in a canvas and returns that canvas, so the paths given to
    // Find start below it. Only {0} is a placeholder; the other braces belong to the scene text.
    // Although this method shares the class's name, Screen:: still means the class, because a
    // lookup before :: passes over functions.
    Object& Screen(std::string_view children) {
        return engine.Spawn(Format("{Canvas: {}, children: [{0}]}", children));
    }

    // The rectangle is in screen pixels, with y counted up from the bottom. Find's result is
    // dereferenced unchecked, so the path must exist.
    static Rect Placed(Object& root, std::string_view path) { return Frame::Of(*root.Find(path)).screenRect(); }

    // Runs frames after the tap so that its clicks have reached their listeners when the caller
    // checks its counts.
    void Tap(Vec2 pixel) {
        Input::Tap(pixel);
        engine.Frames(2);
    }

    // Declared before owner, so it is destroyed after it: the listeners' owner goes while the
    // engine still exists.
    TestEngine engine;
    Referent owner;  ///< Of the test's listeners.
};

TEST_F(UiTest, CanvasScaleKeepsTheReferenceSizeOnScreen) {
    // The scale is the smaller of width / 800 and height / 600, so the whole reference area stays
    // visible. For 1280 by 720 that is min(1.6, 1.2) = 1.2, and for 400 by 900 it is min(0.5, 1.5)
    // = 0.5.
    const struct {
        Vec2i screen;
        float scale;
    } cases[] = {{{800, 600}, 1}, {{1600, 1200}, 2}, {{1280, 720}, 1.2f}, {{400, 900}, 0.5f}};
    for (const auto& [screen, scale] : cases) {
        Screen::SetSize(screen);
        EXPECT_FLOAT_EQ(Canvas::scale(), scale) << screen.x << "x" << screen.y;
    }
}

TEST_F(UiTest, AnchorsAndOffsetsPlaceFramesInTheirParent) {
    Object& root = Screen(R"(
        {name: Corner, Frame: [top-right, -10, -20, 100, 50]},
        {name: Inset, Frame: [fill, 10, 20, 30, 40]},
        {name: Bar, Frame: [fill-bottom, 0, 5, 0, 40]})");
    engine.Frames(1);
    // Offsets from the top right are negative to go inwards: the right edge is at 800 - 10 = 790
    // and the top at 600 - 20 = 580, so the lower left corner is at (690, 530).
    EXPECT_EQ(Placed(root, "Corner"), (Rect{690, 530, 100, 50}));
    // With fill, the four numbers are margins in the order left, top, right, bottom: the width is
    // 800 - 10 - 30 = 760, the height 600 - 20 - 40 = 540, and y is the bottom margin of 40.
    EXPECT_EQ(Placed(root, "Inset"), (Rect{10, 40, 760, 540}));
    EXPECT_EQ(Placed(root, "Bar"), (Rect{0, 5, 800, 40}));  // Its pivot is where it hangs.
}

TEST_F(UiTest, FramesTellWhenTheirRectangleChangesSize) {
    Object& root = Screen("{name: Box, Frame: [fill, 100], children: [{name: Inner, Frame: [fill, 10]}]}");
    engine.Frames(1);
    // The counters are added after the first frame, so the first placing of the frames is not
    // counted.
    auto& outer = root.Find("Box")->AddComponent<ResizeCounter>();
    auto& inner = root.Find("Box/Inner")->AddComponent<ResizeCounter>();

    // Moving Box carries Inner along, but both keep their size, so neither is told.
    Frame::Of(*root.Find("Box")).SetPosition({5, 5});
    engine.Frames(1);
    EXPECT_EQ(outer.resized + inner.resized, 0);

    Screen::SetSize({1600, 1200});  // The canvas scales by 2: in its units nothing changes.
    engine.Frames(1);
    EXPECT_EQ(outer.resized + inner.resized, 0);

    // The scale is min(1.25, 1) = 1, so the canvas is now 1000 units wide instead of 800. Both
    // frames fill their parent and grow by 200, and each must hear of it once, not once for every
    // ancestor that changed.
    Screen::SetSize({1000, 600});
    engine.Frames(1);
    EXPECT_EQ(outer.resized, 1);
    EXPECT_EQ(inner.resized, 1);
}

TEST_F(UiTest, LabelsWrapAndShrinkToFitTheirFrame) {
    Object& root = Screen(R"(
        {name: Wrapped, Frame: [center, 0, 0, 200, 300], Label: {text: one two three four five six seven, size: 30,
         shrink: 1}},
        {name: Shrunk, Frame: [center, 0, 0, 200, 40], Label: {text: one two three four five six seven, size: 30,
         wrap: false, shrink: 0.3}},
        {name: Tight, Frame: [center, 0, 0, 200, 40], Label: {text: one two three four five six seven, size: 30,
         wrap: false, shrink: 0.9}})");
    engine.Frames(1);
    const auto fitted = [&](std::string_view name) { return root.Find(name)->GetComponent<Label>()->fitted(); };
    EXPECT_GT(fitted("Wrapped").lineCount(), 2);
    // Wrapping alone makes this text fit, and a shrink of 1 allows no smaller size, so it stays at
    // 30.
    EXPECT_FLOAT_EQ(fitted("Wrapped").fittedSize(), 30);
    EXPECT_EQ(fitted("Shrunk").lineCount(), 1);
    EXPECT_LT(fitted("Shrunk").fittedSize(), 30 * 0.6f);
    EXPECT_LE(fitted("Shrunk").size().x, 200);
    // The least size is 30 * 0.9 = 27. The text stops there even though it needed less than 18 to
    // fit the same frame above.
    EXPECT_FLOAT_EQ(fitted("Tight").fittedSize(), 27);  // It may not shrink below its least share.
}

TEST_F(UiTest, LayoutsArrangeAtOnceWhenRebuilt) {
    Object& root = Screen(R"({name: Row, Frame: [bottom-left, 0, 0, 300, 100], Layout: {spacing: 10, padding: 5,
        align: left}, children: [
            {name: A, Frame: [center, 0, 0, 50, 20]},
            {name: B, Frame: [center, 0, 0, 60, 20], active: false},
            {name: C, Frame: [center, 0, 0, 70, 20]},
            {name: D, Frame: [center, 0, 0, 0, 20], LayoutItem: {grow: 1}}]})");
    Object& row = *root.Find("Row");
    // No frame has run yet: Rebuild must place the children by itself, before it returns.
    Layout::Rebuild(row);
    EXPECT_FLOAT_EQ(Placed(root, "Row/A").x, 5);
    EXPECT_FLOAT_EQ(Placed(root, "Row/C").x, 65);  // B is inactive, so it takes no room.
    // Padding 5, A 50, spacing 10, C 70 and spacing 10 add up to 145. D grows over what is left
    // before the right padding: 300 - 5 - 145 = 150.
    EXPECT_FLOAT_EQ(Placed(root, "Row/D").x, 145);
    EXPECT_FLOAT_EQ(Placed(root, "Row/D").width, 150);

    row.Find("B")->SetActive(true);
    Layout::Rebuild(row);
    // B now takes 60 and one more spacing of 10, which moves C from 65 to 135 and leaves D with
    // 150 - 70 = 80.
    EXPECT_FLOAT_EQ(Placed(root, "Row/C").x, 135);
    EXPECT_FLOAT_EQ(Placed(root, "Row/D").width, 80);
}

TEST_F(UiTest, FitterSizesAFrameToItsLayout) {
    Object& root = Screen(R"({name: Column, Frame: [center, 0, 0, 10, 10], Layout: {direction: Column, spacing: 4,
        padding: 8}, Fitter: {}, children: [{Frame: [center, 0, 0, 100, 30]}, {Frame: [center, 0, 0, 40, 30]}]})");
    Layout::Rebuild(*root.Find("Column"));
    // Across the column the widest child counts, 100 + 2 * 8 = 116. Along it the children add up,
    // 30 + 4 + 30 + 2 * 8 = 80. The 10 by 10 in the scene text is replaced.
    EXPECT_EQ(Frame::Of(*root.Find("Column")).size(), Vec2(116, 80));
}

TEST_F(UiTest, ATapClicksAButtonOnlyThroughATargetAndWhileItIsInteractable) {
    Object& root = Screen(R"(
        {name: Go, Frame: [center, 0, 0, 200, 100], Button: {}, TouchArea: {}},
        {name: Text, Frame: [center, 0, 200, 200, 100], Button: {}, Label: {text: Not a target}})");
    int goClicks = 0, textClicks = 0;
    auto& go = *root.Find("Go")->GetComponent<Button>();
    go.clicked.Connect(&owner, [&] { ++goClicks; });
    root.Find("Text")->GetComponent<Button>()->clicked.Connect(&owner, [&] { ++textClicks; });
    engine.Frames(1);

    Tap({400, 300});
    EXPECT_EQ(goClicks, 1);
    // This point is inside Text, which has a button and a label but no TouchArea, so nothing there
    // catches the tap.
    Tap({400, 500});
    EXPECT_EQ(textClicks, 0);
    Tap({100, 100});
    EXPECT_EQ(goClicks, 1);

    // A group that is not interactable switches off the buttons below it, although Go itself is
    // unchanged.
    root.AddComponent<Group>().interactable = false;
    Tap({400, 300});
    EXPECT_EQ(goClicks, 1);
}

TEST_F(UiTest, TouchesOverATargetAreMarkedAsOverTheUi) {
    Screen("{Frame: [center, 0, 0, 200, 100], TouchArea: {}}, {Frame: [top, 0, 0, 200, 100], Label: {text: HUD}}");
    engine.Frames(1);
    // The touch has to be read while it is still held. The frames after the release let it end, so
    // that the next call finds its own touch at index 0.
    const auto isOverUI = [&](Vec2 pixel) {
        Input::Press(0, pixel);
        engine.Frames(1);
        const bool over = !Input::touches().empty() && Input::touches()[0].isOverUI;
        Input::Release(0, pixel);
        engine.Frames(2);
        return over;
    };
    EXPECT_TRUE(isOverUI({400, 300}));
    // The label covers y from 500 to 600, so this touch is on visible UI, yet without a TouchArea
    // it does not count as over it.
    EXPECT_FALSE(isOverUI({400, 560}));
    EXPECT_FALSE(isOverUI({10, 10}));
}

TEST_F(UiTest, TogglesTellOfChangesOnlyAndKeepOneOnInAGroup) {
    Object& root = Screen(R"({name: Tabs, ToggleGroup: {}, children: [
        {name: A, Frame: [left, 0, 0, 100, 100], Toggle: {isOn: true}, TouchArea: {}},
        {name: B, Frame: [right, 0, 0, 100, 100], Toggle: {}, TouchArea: {}}]})");
    engine.Frames(1);
    auto& a = *root.Find("Tabs/A")->GetComponentInChildren<Toggle>();
    auto& b = *root.Find("Tabs/B")->GetComponentInChildren<Toggle>();
    std::vector<bool> told;
    b.changed.Connect(&owner, [&](bool isOn) { told.push_back(isOn); });

    // B starts off, so neither call changes anything and even SetOn must stay quiet.
    b.SetOnSilently(false);
    b.SetOn(false);
    EXPECT_TRUE(told.empty());
    b.SetOn(true);
    EXPECT_EQ(told, std::vector{true});
    EXPECT_FALSE(a.isOn());

    // Turning A on makes the group turn B off, and B's listener hears of that as if it had been
    // set directly.
    Tap(Frame::Of(a.object()).screenRect().center());
    EXPECT_TRUE(a.isOn());
    EXPECT_EQ(told, (std::vector{true, false}));
    b.SetOnSilently(true);
    EXPECT_EQ(told.size(), 2u);
}

TEST_F(UiTest, SlidersClampAndKeepToTheirSteps) {
    Object& root = Screen("{Frame: [center, 0, 0, 200, 20], Slider: {min: 0, max: 10, step: 2.5}, TouchArea: {}}");
    auto& slider = *root.GetComponentInChildren<Slider>();
    std::vector<float> told;
    slider.changed.Connect(&owner, [&](float value) { told.push_back(value); });
    // Values snap to the nearest step: 3 / 2.5 = 1.2 and 3.5 / 2.5 = 1.4 both give one step, 2.5,
    // so the second call changes nothing and is not told. 11 and -4 are clamped to 10 and 0, which
    // makes three calls of the listener for four values.
    for (const float asked : {3.0f, 3.5f, 11.0f, -4.0f}) slider.SetValue(asked);
    EXPECT_EQ(told, (std::vector{2.5f, 10.0f, 0.0f}));
    slider.SetValueSilently(7);
    EXPECT_FLOAT_EQ(slider.value(), 7.5f);
    EXPECT_EQ(told.size(), 3u);
}

TEST_F(UiTest, ScrollViewsFollowTheWheelAndCoastAfterADrag) {
    Object& root = Screen(R"({name: View, Frame: [center, 0, 0, 200, 200], Clipper: {}, TouchArea: {},
        ScrollView: {content: List}, children: [{name: List, Frame: [top, 0, 0, 200, 1000]}]})");
    auto& view = *root.GetComponentInChildren<ScrollView>();
    engine.Frames(1);
    // Here 1 is the top of the content and 0 the bottom. The list is 1000 high in a view of 200,
    // so there are 800 units to scroll.
    EXPECT_FLOAT_EQ(view.normalizedPosition().y, 1);

    Input::Press(0, {400, 300});  // The pointer must be over the view for the wheel.
    Input::Release(0, {400, 300});
    engine.Frames(2);
    Input::Scroll(-3);
    engine.Seconds(1);
    const float afterWheel = view.normalizedPosition().y;
    EXPECT_LT(afterWheel, 1);
    EXPECT_GT(afterWheel, 0);

    Input::Press(0, {400, 250});
    engine.Frames(1);
    // Moves up by 20 pixels a frame, with a frame after each step, so that the view sees a steady
    // drag and has a speed to coast with on release.
    for (int i = 1; i <= 5; ++i) {
        Input::Move(0, {400, 250 + 20.0f * float(i)});
        engine.Frames(1);
    }
    Input::Release(0, {400, 350});
    engine.Frames(1);
    const float onRelease = view.normalizedPosition().y;
    EXPECT_GT(view.velocity.y, 0);
    engine.Seconds(0.5f);
    EXPECT_LT(view.normalizedPosition().y, onRelease);  // Content that moves up shows what is further down.

    view.SetVerticalPosition(0);
    engine.Seconds(2);
    EXPECT_NEAR(view.normalizedPosition().y, 0, 0.001f);  // It rests at the end, however it was flung.
}

TEST_F(UiTest, LabelsShowTheirTermInTheChosenLanguage) {
    // The rest of the test needs Spanish to be there, so it stops here if it is not.
    ASSERT_NE(std::ranges::find(Localization::languages(), "es"), Localization::languages().end());
    EXPECT_EQ(Localization::Find("Menu/NO_SUCH_TERM"), nullptr);
    EXPECT_EQ(Localization::Get("Menu/NO_SUCH_TERM", "fallback"), "fallback");

    Object& root = Screen("{Frame: [center, 0, 0, 300, 60], Label: {term: Menu/DEFAULT_YES}}");
    auto& label = *root.GetComponentInChildren<Label>();
    engine.Frames(1);
    EXPECT_EQ(label.text(), "YES");

    int changes = 0;
    Localization::changed().Connect(&owner, [&] { ++changes; });
    Localization::SetLanguage("es");
    engine.Frames(1);
    EXPECT_EQ(changes, 1);
    // The label was not touched: it follows the change of language by itself, within a frame.
    EXPECT_EQ(label.text(), *Localization::Find("Menu/DEFAULT_YES"));
    EXPECT_NE(label.text(), "YES");

    // An unknown language is refused with an error that names it, and the one in use stays.
    Localization::SetLanguage("xx");
    EXPECT_EQ(Localization::language(), "es");
    EXPECT_TRUE(engine.TakeError("xx"));
    // Puts English back, since the language is static state that later tests read too.
    Localization::SetLanguage("en");
}

TEST(Localization, RemembersTheChoiceForTheNextLaunch) {
    const ScratchFolder folder;
    {
        // This engine ends with the inner scope, before the next one starts on the same folder.
        // The folder is declared first and so outlives both.
        const Engine engine({.dataFolder = folder.path});
        Localization::SetLanguage("es");
    }
    const Engine engine({.dataFolder = folder.path});
    EXPECT_EQ(Localization::language(), "es");
}

}  // namespace
