/*
 * Builds small UI trees in a TestEngine and checks how frames and widgets react to one another.
 * Scenes are spawned from text, looked up by path, changed through a Frame, Label or UIPanel2, and
 * read back once frames have run where the effect needs them. The layout tests compare two frames
 * that share a parent; the widget tests count updates with a probe placed below the widget. The
 * last test starts the real screens and drives them with a key and a touch.
 */
#include "engine/input/Input.h"
#include "engine/ui/Frame.h"
#include "engine/ui/Label.h"
#include "support/TestEngine.h"
#include "ui/BootScreens.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIWidget.h"
#include "ui/hud/UIHud.h"

namespace {

// Compares the five values that place a frame within its parent. Equal values mean equal
// rectangles only for frames under the same parent, as Plate and Label are under Board. The
// comparison is exact, so it suits values that were copied.
void ExpectSameLayout(Frame& target, Frame& source) {
    EXPECT_EQ(target.anchorMin(), source.anchorMin());
    EXPECT_EQ(target.anchorMax(), source.anchorMax());
    EXPECT_EQ(target.pivot(), source.pivot());
    EXPECT_EQ(target.size(), source.size());
    EXPECT_EQ(target.position(), source.position());
}

/// Counts what reaches it of its screen's update.
class UpdateProbe : public UIElement {
public:
    // Counts before handing the call on, so the probe still behaves as an ordinary element.
    void UpdateVisible(float dt) override {
        ++calls;
        seconds += dt;
        UIElement::UpdateVisible(dt);
    }
    int calls = 0;
    // Sum of the dt values received. It tells wall time from game time, since scaled time would
    // add up to nothing at scale 0.
    float seconds = 0;
};

}  // namespace

// A frame with a constraint hands its layout on whenever its size changes, and only then.
TEST(RecttransformConstraint, ARectangleThatChangesSizeHandsItsLayoutOnAtOnceAndOneThatOnlyMovesDoesNot) {
    // The change gets the parent too, because a frame with stretched anchors can change size
    // without being touched itself.
    struct Case {
        const char* what;
        std::function<void(Frame& source, Frame& parent)> change;
        bool copies;
    };
    const Case cases[] = {
        {"grown",
         [](Frame& source, Frame&) {
             source.SetSize({40, 10});
         },
         true},
        {"shrunk to nothing",
         [](Frame& source, Frame&) {
             source.SetSize({0, 0});
         },
         true},
        {"stretched by its parent",
         [](Frame&, Frame& parent) {
             // Label is anchored across the board's whole width with a size of -20, so it is 400 -
             // 20 = 380 wide before this and 500 - 20 = 480 after, though nothing was set on
             // Label.
             parent.SetSize({500, 300});
         },
         true},
        {"moved",
         [](Frame& source, Frame&) {
             source.SetPosition({-30, 12});
         },
         false},
        {"given the same size again", [](Frame& source, Frame&) { source.SetSize(source.size()); }, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        TestEngine engine;
        Object& root = engine.Spawn(R"(
Canvas: {}
children:
  - name: Board
    Frame: [center, 0, 0, 400, 200]
    children:
      - {name: Plate, Frame: [top-left, 5, -5, 50, 20]}
      - name: Label
        Frame: {anchorMin: [0, 0.25], anchorMax: [1, 0.25], position: [12, 8], size: [-20, 30], pivot: [0.5, 0.5]}
        RecttransformConstraint: {target: Plate}
)");
        Frame& board = *root.Find("Board")->GetComponent<Frame>();
        Frame& plate = *root.Find("Board/Plate")->GetComponent<Frame>();
        Frame& label = *root.Find("Board/Label")->GetComponent<Frame>();
        // As it came, though the plate was written with another pivot.
        ExpectSameLayout(plate, label);

        // Gives Plate values that Label does not have. The two were equal at this point, so
        // without this a copy could not be told from no copy at all.
        plate.SetAnchors({1, 1}, {1, 1});
        plate.SetSize({7, 7});
        plate.SetPosition({-3, -3});
        test.change(label, board);
        if (test.copies) {
            ExpectSameLayout(plate, label);
            EXPECT_EQ(plate.rectInParent(), label.rectInParent()) << "it covers the same ground, in the same frame";
        } else {
            EXPECT_EQ(plate.anchorMin(), Vec2(1, 1));
            EXPECT_EQ(plate.size(), Vec2(7, 7));
            EXPECT_EQ(plate.position(), Vec2(-3, -3));
        }
    }
}

TEST(RecttransformConstraint, WithItsTargetGoneItCopiesNothing) {
    TestEngine engine;
    Object& root = engine.Spawn(R"(
Canvas: {}
children:
  - {name: Plate, Frame: [center, 0, 0, 50, 20]}
  - {name: Label, Frame: [center, 0, 0, 80, 30], RecttransformConstraint: {target: Plate}}
)");
    root.Find("Plate")->Destroy();
    // The frame between destroying and resizing lets the removal go through, so that the resize
    // below meets a constraint whose target is gone.
    engine.Frames(1);
    root.Find("Label")->GetComponent<Frame>()->SetSize({90, 40});
    engine.Frames(1);
    EXPECT_EQ(root.Find("Label")->GetComponent<Frame>()->size(), Vec2(90, 40));
}

// The ghost runner's name stands on a pill as long as the name, whichever player it is.
TEST(RecttransformConstraint, TheGhostRunnersPillIsAsLongAsTheName) {
    TestEngine engine;
    UIHud& hud = engine.Spawn<UIHud>("use: ui/screens/hud");
    Object& label = *hud.object().Find("GhostName/Label");
    Label& name = *label.Find("Fit/Name")->GetComponent<Label>();
    Frame& plate = *label.Find("Plate")->GetComponent<Frame>();
    float lastWidth = 0;
    // Ordered from short to long, because each pill must be wider than the one before it. A new
    // name has to go where its length fits.
    for (const char* player : {"Pip", "Vera Canopy", "Kasimir Dunewhistle", "Bartholomew Thistlewick-Moonpetal"}) {
        SCOPED_TRACE(player);
        name.SetText(player);
        // The new text has to change the name's size and then the pill's before either rectangle
        // is read.
        engine.Frames(2);
        const Rect pill = plate.screenRect(), text = name.frame().screenRect();
        EXPECT_GT(pill.width, lastWidth) << "a longer name, a longer pill";
        // For a pill from 100 to 220 the text must lie strictly between 108 and 212.
        EXPECT_GT(text.x, pill.x + 8) << "room before the name";
        EXPECT_LT(text.x + text.width, pill.x + pill.width - 8) << "and after it";
        EXPECT_NEAR(text.x + text.width / 2, pill.x + pill.width / 2, 1) << "the name in the middle of its pill";
        EXPECT_GE(text.width + 1, name.preferredSize(kInfinity).x) << "the whole name, not shrunk";
        lastWidth = pill.width;
    }
}

// A widget that lives outside every screen updates what is below it itself, with the time of the clock on the wall.
TEST(UIPanel2, AWidgetOutsideAnyScreenUpdatesItsPartsEveryFrameWhileItShowsAndIsOn) {
    TestEngine engine;
    UIPanel2& widget = engine.Spawn<UIPanel2>("{Canvas: {}, Group: {}, UIPanel2: {}}");
    UpdateProbe& probe = engine.Spawn("{}", &widget.object()).AddComponent<UpdateProbe>();
    Time::SetScale(0);
    engine.Frames(30);
    EXPECT_EQ(probe.calls, 30);
    // 30 frames adding up to half a second make 1/60 of a second a frame, although the game's time
    // scale is 0.
    EXPECT_NEAR(probe.seconds, 0.5f, 0.02f) << "frames of the clock, the game paused or not";
    // The scale is set on Time and not on this engine, so it is put back before the test goes on.
    Time::SetScale(1);

    widget.Hide(true);
    engine.Frames(10);
    EXPECT_EQ(probe.calls, 30) << "nothing of a hidden widget";
    widget.Show(true);
    widget.SetEnabled(false);
    engine.Frames(10);
    EXPECT_EQ(probe.calls, 30) << "nothing while it is off";
    widget.SetEnabled(true);
    engine.Frames(10);
    // 30 + 10: the frames missed while hidden or off are not made up for later.
    EXPECT_EQ(probe.calls, 40);
}

// The ring that shows which button a key would press stands in front of every screen, in none of them: a widget of
// its own, hidden until a key is used and hidden again by a touch.
TEST(UIPanel2, TheKeysRingIsAWidgetOfItsOwnThatAKeyShowsAndATouchHides) {
    TestEngine engine;
    ASSERT_TRUE(BootScreens(engine));
    // The menu may have no active panel yet, hence the null check before isSettled. Input is sent
    // only once the panel has come to rest.
    ASSERT_TRUE(engine.RunUntil([] { return UI::menu->activePanel() && UI::menu->activePanel()->isSettled(); }));
    Object* root = UI::menu->object().Find("KeyFocus/Ring");
    ASSERT_TRUE(root);
    UIPanel2& ring = *root->GetComponent<UIPanel2>();
    EXPECT_FALSE(ring.isVisible());
    EXPECT_FALSE(root->activeSelf()) << "a hidden ring is switched off";

    Input::Tap(Key::Down);
    engine.Frames(2);
    EXPECT_TRUE(ring.isVisible());
    EXPECT_TRUE(root->activeSelf());

    Input::Tap(Vec2(5, 5));
    engine.Frames(2);
    EXPECT_FALSE(ring.isVisible());
    EXPECT_FALSE(root->activeSelf());
}
