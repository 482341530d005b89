/*
 * Draws small scenes offscreen and compares single pixels with expected colours. A test puts
 * objects under the stage, calls Draw, which runs one frame and copies the screen, and then asks
 * Shows or At about that copy; what changes later is not seen until the next Draw. The camera
 * clears to blue, so a blue pixel is usually one that nothing covered. Overlay quads are measured
 * in pixels from the bottom left and have to be added again for each frame.
 */
#include <thread>

#include "engine/core/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelData.h"
#include "engine/render/OffscreenGraphics.h"
#include "engine/render/Quality.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/ui/FrameRateGraph.h"
#include "support/TestEngine.h"

namespace {

constexpr Color kPureRed{1, 0, 0};
constexpr Color kPureGreen{0, 1, 0};
constexpr Color kPureBlue{0, 0, 1};

/// A small screen, blue where nothing is, and ten pixels to a unit on the track where tracks start.
class Picture : public testing::Test {
protected:
    Picture() {
        StartOffscreenGraphics();
        Screen::SetSize({100, 100});
        // The tangent of half the view is 0.1, so at distance 50 the view reaches 5 units from its
        // middle. Things nearer or farther than the stage's plane show larger or smaller.
        camera = &engine.Spawn<Camera>(
            "{at: [0, 0, -50], Camera: {fieldOfView: 2 * atan(0.1), clear: Color, background: 0000ff}}", &stage);
    }

    template <class T = MeshRenderer>
    T& Put(std::string_view yaml) {
        return engine.Spawn<T>(yaml, &stage);
    }

    void Draw() {
        engine.Frame();
        screen = Graphics::ReadScreen();
    }

    // Rows run from the top down while y runs up: (0, 0) is pixel (50, 49) and (-5, -5) is (0,
    // 99), the bottom left. Rounding down keeps -0.05 and 0.05 in neighbouring pixels, where
    // rounding towards zero would join them.
    Color At(float x, float y) const { return screen.ColorAt(50 + FloorToInt(x * 10), 49 - FloorToInt(y * 10)); }

    testing::AssertionResult Shows(float x, float y, Color expected) const {
        const Color seen = At(x, y);
        // The distance is taken over all four channels, so alpha has to match too.
        if (glm::distance(seen.rgba(), expected.rgba()) < 0.04f) return testing::AssertionSuccess();
        return testing::AssertionFailure()
               << Format("({0}, {1}) is [{2}, {3}, {4}, {5}]", x, y, seen.r, seen.g, seen.b, seen.a);
    }

    /// The engine's clock, which stands still unless a test moves it.
    std::chrono::steady_clock::time_point now = std::chrono::steady_clock::time_point{} + std::chrono::hours(1);
    // The engine reads its clock through this, so now has to be declared, and thus initialised,
    // before it.
    TestEngine engine{1, [this] { return now; }};
    Object& stage = engine.Spawn("at: [-10000, 0]");
    Camera* camera;
    Bitmap screen;
};

TEST_F(Picture, NearThingsHideFarOnesAndMirroringKeepsTheOutside) {
    Put("{at: [2, 2, 5], scale: 4, Cube: {values: {baseTint: 00ff00, lighting: 0}}}");
    Put("{at: [2, 2, 0], Cube: {values: {baseTint: ff0000, lighting: 0}}}");
    Put("{at: [-3, 0], scale: 2, Cube: {}}");
    // A negative scale reverses the winding of the triangles; the cube must still show its front
    // as the unmirrored one above does.
    Put("{at: [-3, -3], scale: [-2, 2, 2], Cube: {}}");
    Put("{at: [2, -3], scale: 0, Cube: {}}");
    Draw();
    EXPECT_TRUE(Shows(2, 2, kPureRed));
    EXPECT_TRUE(Shows(3, 3, kPureGreen));
    EXPECT_TRUE(Shows(-3, -3, At(-3, 0)));
    EXPECT_TRUE(Shows(2, -3, kPureBlue));
}

TEST_F(Picture, MaterialValuesChangeTheSurface) {
    // The expected colours follow from a white cube and the blue behind it. Half-clear red over
    // blue gives (0.5, 0, 0.5). The emission adds only as much red as the surface has, 0.25,
    // making 0.5. Three quarters of black leave 0.25 of white. White at hex 40, a quarter, over
    // blue gives 0.25, 0.25 and 0.25 + 0.75 = 1.
    const std::pair<const char*, Color> cases[] = {
        {"{values: {lighting: 0, baseTint: ff0000, alpha: 0.5}}", {0.5f, 0, 0.5f}},
        {"{values: {lighting: 0, baseTint: 404000, emissionColor: ff0000}}", {0.5f, 0.25f, 0}},
        {"{values: {lighting: 0, baseTint: ff0000, baseOverlay: 00ff0080}}", {0.5f, 0.5f, 0}},
        {"{values: {lighting: 0, blendColor: black, baseColorBlend: 0.75}}", {0.25f, 0.25f, 0.25f}},
        {"{blend: Additive, values: {lighting: 0, baseTint: ff0000}}", {1, 0, 1}},
        {"{shader: Ghost, values: {lighting: 0, color: ffffff40}}", {0.25f, 0.25f, 1}},
    };
    for (const auto& [material, expected] : cases) {
        MeshRenderer& cube = Put(Format("Cube:\n  material: {0}", material));
        Draw();
        EXPECT_TRUE(Shows(0, 0, expected)) << material;
        cube.SetActive(false);
    }
}

TEST_F(Picture, OverridesBelongToOneRendererAndSurviveCloning) {
    MeshRenderer& first = Put("{at: [-3, 0], Cube: {material: {values: {baseTint: ff0000, lighting: 0}}}}");
    MeshRenderer& second = Clone(first, stage.position(), {}, &stage);
    // Set after the first clone and before the second, so the source stays red while this renderer
    // and its own clone are white.
    second.SetColor("_BaseTint", kWhite);
    Clone(second, stage.position() + Vec3(3, 0, 0), {}, &stage);
    Draw();
    EXPECT_TRUE(Shows(-3, 0, kPureRed));
    EXPECT_TRUE(Shows(0, 0, kWhite));
    EXPECT_TRUE(Shows(3, 0, kWhite));
}

TEST_F(Picture, AMaskCutsOnlyOnceItHasACutoff) {
    Bitmap mask({8, 8}, kWhite);
    // Row 0 is the top, so the black half cuts the upper part of the cube.
    mask.Paste(Bitmap({8, 4}, kBlack), {});
    MeshRenderer& cube = Put("{scale: [8, 8, 1], Cube: {values: {baseTint: ff0000, lighting: 0}}}");
    cube.SetTexture("_Mask", std::make_shared<Texture>(mask));
    Draw();
    EXPECT_TRUE(Shows(0, 2, kPureRed));
    cube.SetFloat("_Cutoff", 0.5f);
    Draw();
    EXPECT_TRUE(Shows(0, 2, kPureBlue));
    EXPECT_TRUE(Shows(0, -2, kPureRed));
}

TEST_F(Picture, FogSparesTheTrackAndTheStudio) {
    engine.Spawn("Atmosphere: {fogColor: 00ff00, fogDensity: 1}");
    Put("{at: [-2, 0, 0], Cube: {values: {baseTint: ff0000, lighting: 0}}}");
    // Seen from 50 in front of the stage, x 2.4 at depth 60 shows at 2.4 * 50 / 60 = 2.
    Put("{at: [2.4, 0, 10], Cube: {values: {baseTint: ff0000, lighting: 0}}}");
    Draw();
    EXPECT_TRUE(Shows(-2, 0, kPureRed));
    EXPECT_TRUE(Shows(2, 0, kPureGreen));
    camera->isStudio = true;
    Draw();
    EXPECT_TRUE(Shows(2, 0, kPureRed));
}

TEST_F(Picture, BonesAndBlendShapesMoveAMeshEvenWhenItsObjectIsOutOfView) {
    const auto cube = Mesh::Cube();
    const auto mesh = std::make_shared<Mesh>();
    mesh->vertices = cube->vertices;
    mesh->indices = cube->indices;
    mesh->bones = {{"Root"}};
    mesh->blendShapes = {
        {"Up", std::vector(cube->vertices.size(), Vec3(0, 4, 0)), std::vector(cube->vertices.size(), Vec3())}};
    mesh->Finish();
    MeshRenderer& skin = Put("{at: [100, 0], MeshRenderer: {values: {baseTint: ff0000, lighting: 0}}}");
    skin.SetMesh(mesh);
    // The bone, not the object 100 units off, places the mesh, so culling by the object's own
    // place would lose it.
    skin.bones = {&engine.Spawn("at: [-3, 0]", &stage)};
    Draw();
    EXPECT_TRUE(Shows(-3, 0, kPureRed));
    // Weights are percentages: half of the shape's 4 lifts the cube by 2.
    skin.SetBlendShapeWeight(0, 50);
    Draw();
    EXPECT_TRUE(Shows(-3, 0, kPureBlue));
    EXPECT_TRUE(Shows(-3, 2, kPureRed));
}

TEST_F(Picture, EndlessWaterDrawsTheWaveThatTheGameWorksOut) {
    // A narrow strip seen from above, so that it shows as a wavy line. The plane's object stays at the origin.
    auto& water = engine.Spawn<MeshRenderer>("WaterPlane: {nearZ: -0.5, farZ: 0.5}");
    // Four whole waves in 40 units, so one every 10.
    const float waves = 4 * 2 * kPi, timer = 0.7f, height = 2;
    water.SetFloat("_Waves", waves);
    water.SetFloat("_Timer", timer);
    water.SetFloat("_WavesHeight", height);
    camera->SetLocalPosition({0.4f, 50, -50});
    camera->SetLocalRotation(Euler(45, 0, 0));
    Draw();
    for (const float x : {-10004.0f, -10001.0f, -9997.5f}) {
        // Dividing by 40.0 makes the sum a double, as a phase at x -10000 would lose digits in a
        // float.
        const float surface = height * float(std::sin(timer + x / 40.0 * waves + waves / 2));
        const auto colorAt = [&](float y) {
            const Vec3 pixel = camera->WorldToScreen({x, y, 0});
            return screen.ColorAt(int(pixel.x), 99 - int(pixel.y));
        };
        EXPECT_NE(colorAt(surface), kPureBlue) << x;
        // At 45 degrees the line of sight through this point comes down to the water's height 1.5
        // farther back, beyond the strip's edge at 0.5.
        EXPECT_EQ(colorAt(surface + 1.5f), kPureBlue) << x;
    }
}

TEST_F(Picture, ACameraDrawsTheRowsOfWaterThatReachBetweenItsClipsAndNoMore) {
    // Seen from above at 45 degrees, the sheet's rows lie ever deeper up the picture.
    engine.Spawn<MeshRenderer>("WaterPlane: {}");
    camera->SetLocalPosition({0, 50, -50});
    camera->SetLocalRotation(Euler(45, 0, 0));
    Draw();
    const int wholeSheet = Graphics::lastFrameStats().triangles;
    // Depth on the water is 70.71 + 0.707 * z, so clips of 72 and 75 leave z from about 1.8 to
    // 6.1: 1 and 7 fall outside, 2.5 to 5.5 within.
    camera->nearClip = 72;
    camera->farClip = 75;
    Draw();
    // The count shows that rows outside the clips are not even submitted, which the picture alone
    // could not tell.
    EXPECT_LT(Graphics::lastFrameStats().triangles, wholeSheet / 4);
    const auto colorAt = [&](float z) {
        const Vec3 pixel = camera->WorldToScreen({-10000, 0, z});
        return screen.ColorAt(int(pixel.x), 99 - int(pixel.y));
    };
    EXPECT_EQ(colorAt(1), kPureBlue);
    for (const float z : {2.5f, 4.0f, 5.5f}) EXPECT_NE(colorAt(z), kPureBlue) << z;
    EXPECT_EQ(colorAt(7), kPureBlue);
}

TEST_F(Picture, TheOverlayIsClippedGreyedCutToSectorsAndNeverScaledByQuality) {
    Quality::SetLevel(0);
    DrawList& overlay = Graphics::overlay();
    // The clip ends at pixel 21: x -2.95 is pixel 20 and -2.85 is pixel 21. Scaling the overlay
    // with the quality level would blur or shift that edge.
    overlay.AddQuad({.clip = Rect{0, 0, 21, 50}}, DrawList::MakeQuad({0, 0, 50, 50}, {}, kPureRed));
    // Grey keeps the brightness of pure green, 0.59.
    overlay.AddQuad({.look = Brush::Look::Grey}, DrawList::MakeQuad({50, 0, 50, 50}, {}, kPureGreen));
    // From the top, 100 degrees anticlockwise: the upper left quarter is filled and a little past
    // it, while the lower left corner, at 135, stays empty.
    overlay.AddSector({}, DrawList::MakeQuad({0, 50, 50, 50}, {}, kPureGreen), 0, -100);
    Draw();
    EXPECT_TRUE(Shows(-2.95f, -2, kPureRed));
    EXPECT_TRUE(Shows(-2.85f, -2, kPureBlue));
    EXPECT_TRUE(Shows(2, -2, {0.59f, 0.59f, 0.59f}));
    EXPECT_TRUE(Shows(-4.8f, 4.8f, kPureGreen));
    EXPECT_TRUE(Shows(-4.8f, 0.2f, kPureBlue));
    EXPECT_TRUE(Shows(-1, 4, kPureBlue));
    // The overlay lasts one frame, so with nothing added the background is back.
    Draw();
    EXPECT_TRUE(Shows(-4, -2, kPureBlue));
}

TEST_F(Picture, TheSceneShowsWhereverAnOpaqueCoverLeavesAnyOfTheScreen) {
    struct Cover {
        Rect rect;
        Color color;
        Color expectedAtCorner;  ///< The bottom left pixel.
    };
    // A cover one column or row short, or not opaque, has to let the scene through; only the
    // second and fourth cases leave the corner itself bare.
    const Cover cases[] = {
        {{0, 0, 100, 100}, kPureGreen, kPureGreen},
        {{1, 0, 99, 100}, kPureGreen, kPureBlue},
        {{0, 0, 100, 99}, kPureGreen, kPureGreen},
        {{0, 1, 100, 99}, kPureGreen, kPureBlue},
        {{0, 0, 100, 100}, kPureGreen.WithAlpha(0.5f), {0, 0.5f, 0.5f}},
    };
    for (const Cover& cover : cases) {
        // A frame wholly covered in red first, so that a picture left unshown would show as red.
        Graphics::overlay().AddQuad({.blend = Blend::Opaque}, DrawList::MakeQuad({0, 0, 100, 100}, {}, kPureRed));
        Draw();
        ASSERT_TRUE(Shows(-5, -5, kPureRed));
        const Blend blend = cover.color.a < 1 ? Blend::Alpha : Blend::Opaque;
        Graphics::overlay().AddQuad({.blend = blend}, DrawList::MakeQuad(cover.rect, {}, cover.color));
        Draw();
        EXPECT_TRUE(Shows(-5, -5, cover.expectedAtCorner)) << cover.rect.x << ", " << cover.rect.y;
    }
}

TEST_F(Picture, ATextureDrawnSmallerShowsTheMeanOfItsTexelsTheRightWayUp) {
    // Columns of red and green a texel wide above, blue below.
    Bitmap pixels({64, 64}, kPureBlue);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 64; ++x) {
            // Even columns are green and odd ones red, so shrinking by an even factor averages
            // them to (0.5, 0.5, 0).
            std::ranges::copy(std::array<uint8_t, 4>{uint8_t(x % 2 ? 255 : 0), uint8_t(x % 2 ? 0 : 255), 0, 255},
                              pixels.At(x, y));
        }
    }
    const Texture texture(pixels, Texture::Wrap::Clamp);
    const Color mean{0.5f, 0.5f, 0};
    // Whichever way up the overlay has it, the smaller pictures must have it the same.
    const auto halves = [&](int side) {
        Graphics::overlay().AddQuad({&texture},
                                    DrawList::MakeQuad({0, 0, float(side), float(side)}, {0, 0, 1, 1}, kWhite));
        Draw();
        const int bottom = screen.size.y - 1;
        return std::pair(screen.ColorAt(side / 2, bottom - side / 4), screen.ColorAt(side / 2, bottom - side * 3 / 4));
    };
    // At 64 pixels each texel has its own pixel, so this tells which half is blue.
    const auto [fullLow, fullHigh] = halves(64);
    const bool isBlueLow = glm::distance(fullLow.rgba(), kPureBlue.rgba()) < 0.04f;
    ASSERT_TRUE(isBlueLow || glm::distance(fullHigh.rgba(), kPureBlue.rgba()) < 0.04f);
    for (const int side : {32, 16, 4}) {
        const auto [low, high] = halves(side);
        EXPECT_LT(glm::distance((isBlueLow ? low : high).rgba(), kPureBlue.rgba()), 0.04f) << side;
        EXPECT_LT(glm::distance((isBlueLow ? high : low).rgba(), mean.rgba()), 0.04f) << side;
    }

    // Sides that cannot be halved evenly still have every level down to one texel: without them nothing would show.
    const Color teal{0.2f, 0.6f, 1};
    // 45 by 27 halves to 22 by 13, 11 by 6, 5 by 3, 2 by 1 and 1 by 1, rounding down.
    const Texture odd(Bitmap({45, 27}, teal), Texture::Wrap::Clamp);
    Graphics::overlay().AddQuad({&odd}, DrawList::MakeQuad({0, 0, 3, 2}, {0, 0, 1, 1}, kWhite));
    Draw();
    EXPECT_LT(glm::distance(screen.ColorAt(1, screen.size.y - 1).rgba(), teal.rgba()), 0.04f);
}

TEST_F(Picture, WhileTheGameLoadsAFrameIsDrawnOnlyOnceTheLastHasBeenShownForADisplayPeriod) {
    using namespace std::chrono;
    // Rounded up to whole clock ticks, so that adding a period never falls short of the frame
    // time.
    const auto period = ceil<steady_clock::duration>(duration<double>(Engine::kFrameSeconds));
    Application::SetLoading(true);
    EXPECT_TRUE(engine.Frame()) << "the first";
    for (int frame = 0; frame < 20; ++frame) EXPECT_FALSE(engine.Frame()) << "while it is shown, frames only load";
    now += period - microseconds(100);
    EXPECT_FALSE(engine.Frame()) << "not quite a period";
    now += microseconds(100);
    EXPECT_TRUE(engine.Frame()) << "the display is due";
    EXPECT_FALSE(engine.Frame());
    now += 5 * period;
    EXPECT_TRUE(engine.Frame()) << "a load that took long is shown at once";

    Application::SetLoading(false);
    // The clock still stands here, so nothing but the end of loading lets these frames through.
    for (int frame = 0; frame < 5; ++frame) EXPECT_TRUE(engine.Frame()) << "once loaded, every frame is drawn";
}

TEST_F(Picture, SlantedEdgesAreSmoothed) {
    Put("{turn: 20, scale: [6, 6, 0.1], Cube: {values: {lighting: 0}}}");
    Draw();
    int blended = 0;
    // White has red 1 and the background 0, so a red between 0.1 and 0.9 marks a pixel on an edge.
    for (int i = 0; i < 100 * 100; ++i) blended += std::abs(screen.ColorAt(i % 100, i / 100).r - 0.5f) < 0.4f;
    EXPECT_GT(blended, 100);
}

TEST_F(Picture, TheBackdropIsBlurredAndCanBeFrozen) {
    MeshRenderer& wall = Put("{at: [-5, 0], scale: [10, 20, 0.1], Cube: {values: {baseTint: ff0000, lighting: 0}}}");
    const auto drawBackdrop = [&] {
        Graphics::overlay().AddQuad({&Graphics::backdrop()},
                                    DrawList::MakeQuad({0, 0, 100, 100}, {0, 0, 1, 1}, kWhite));
        Draw();
    };
    drawBackdrop();
    // The wall ends at x 0, so red here, just past it, comes from the blur.
    EXPECT_GT(At(0.05f, 0).r, 0.1f);
    Graphics::SetBackdropFrozen(true);
    wall.SetActive(false);
    drawBackdrop();
    // The wall is gone, yet the frozen backdrop still shows it.
    EXPECT_TRUE(Shows(-3, 0, kPureRed));
    Graphics::SetBackdropFrozen(false);
    drawBackdrop();
    EXPECT_TRUE(Shows(-3, 0, kPureBlue));
}

TEST_F(Picture, ATargetKeepsTransparencyThroughCopiesAndFiles) {
    Put("{at: [0, 3], scale: 2, Cube: {values: {baseTint: ff0000, lighting: 0, alpha: 0.5}}}");
    camera->background = kClear;
    camera->target = std::make_shared<RenderTexture>(Vec2i(200), 4);
    camera->Render();
    RenderTexture copy({100, 100});
    // The target is 200 pixels wide and the copy 100, so the copy fits the grid that Shows reads.
    Graphics::Copy(*camera->target, &copy);

    screen = Bitmap::Decode(copy.ReadPixels().EncodePng()).value();
    // Red stays at 1 with alpha 0.5, not darkened by it.
    EXPECT_TRUE(Shows(0, 3, kPureRed.WithAlpha(0.5f)));
    EXPECT_TRUE(Shows(0, -3, kClear));
    EXPECT_EQ(Bitmap::Decode(screen.EncodeJpeg()).value().size, screen.size);
    EXPECT_FALSE(Bitmap::Decode("not a picture"));
}

TEST_F(Picture, ABlobShadowLiesOnTheGroundAndStopsAtItsEdge) {
    // The ground ends at x 0. A shadow of radius 3 about -0.1 would reach 2.9, so the blue at 1
    // shows that it was cut.
    engine.Spawn("{layer: Ground, at: [-5, -0.5], BoxCollider: {size: [10, 1, 10]}}", &stage);
    engine.Spawn("{at: [-0.1, 2], BlobShadow: {radius: 3, color: black, reach: 1000}}", &stage);
    camera->SetLocalPosition({0, 50, 0});
    camera->SetLocalRotation(Euler(90, 0, 0));
    Draw();
    EXPECT_TRUE(Shows(-1, 0, kBlack));
    EXPECT_TRUE(Shows(1, 0, kPureBlue));
}

TEST_F(Picture, TheFrameRateGraphShowsInTheCornerOnlyWhileAsked) {
    Draw();
    EXPECT_TRUE(Shows(-4.5f, -4.5f, kPureBlue));
    FrameRateGraph::SetVisible(true);
    Draw();
    EXPECT_LT(At(-4.5f, -4.5f).b, 0.7f);
    EXPECT_TRUE(Shows(0, 0, kPureBlue));
    // Visibility is not kept in the fixture, so leaving it on could carry over into later tests.
    FrameRateGraph::SetVisible(false);
    Draw();
    EXPECT_TRUE(Shows(-4.5f, -4.5f, kPureBlue));
}

TEST_F(Picture, AnIconIsDrawnFromItsModelWhenFirstShown) {
    engine.Spawn(R"(
Canvas: {}
children:
  - {Frame: [center, 0, 0, 600, 600], Image: level/models/crate}
  - {Frame: [top-left, 0, 0, 100, 100], Image: {sprite: {model: level/models/crate, view: [0, 0]}}}
)");
    Draw();
    const Color middle = At(0, 0);
    EXPECT_GT(middle.r, middle.b + 0.2f) << "a crate is of wood";
    EXPECT_TRUE(Shows(-3.9f, 0, kPureBlue));  // Around the icon it is clear.
    const Vec2 crate = Sprite::Find("level/models/crate")->size;
    EXPECT_EQ(std::max(crate.x, crate.y), 128);
}

TEST_F(Picture, AnIconHoldsNoModelUntilDrawnAndIsDrawnAfterItsModelWasLetGo) {
    ModelData::ForgetUnused();
    const Resource<Sprite> icon = Sprite::Require(Node::Parse("{model: level/models/crate, view: [30, 10]}"));
    // The crate was read for the icon and is dropped here, so the frame below has to get it again.
    EXPECT_EQ(ModelData::ForgetUnused(), 1) << "a scene's start lets go of the model of an icon not yet shown";

    engine.Spawn(
        "{Canvas: {}, children: [{Frame: [center, 0, 0, 600, 600], Image: {sprite: {model: "
        "level/models/crate, view: [30, 10]}}}]}");
    Draw();
    const Color middle = At(0, 0);
    EXPECT_GT(middle.r, middle.b + 0.2f) << "a crate is of wood";
}

TEST_F(Picture, APaintedTextureReadsTheSameAfterItWasDrawnAndKeepsWhatWasChanged) {
    const Bitmap red({2, 1}, kPureRed), blue({2, 1}, kPureBlue);
    int paintings = 0;
    Texture painted({2, 1}, [&] {
        ++paintings;
        return red;
    });
    painted.image();
    EXPECT_EQ(paintings, 1);
    for (int read = 0; read < 2; ++read) EXPECT_EQ(painted.ReadPixels().bytes, red.bytes);

    // Once changed, its pixels are the only copy of what it shows.
    painted.EditPixels() = blue;
    // Using the image after the edit must not bring back the painter's red.
    painted.image();
    EXPECT_EQ(painted.ReadPixels().bytes, blue.bytes);
}

TEST_F(Picture, AnIconIsCutToItsModelsShapeSoThatItFillsItsSlot) {
    struct Case {
        const char* model;
        bool isWide;
    };
    for (const auto& [model, isWide] :
         {Case{"worlds/jungle/models/palm", false}, Case{"worlds/jungle/models/cloud", true},
          Case{"characters/zabu/customization/kite", true}}) {
        const Vec2 size = Sprite::Find(model)->size;
        // The model's longer side fills the full 128 and the other is cut, where a square picture
        // would have 128 both ways.
        const float longer = isWide ? size.x : size.y, shorter = isWide ? size.y : size.x;
        EXPECT_EQ(longer, 128) << model;
        EXPECT_LT(shorter, 110) << model;
    }

    // A wide icon in a wide slot reaches both of its ends, rather than only the middle square of it.
    engine.Spawn("{Canvas: {}, children: [{Frame: [center, 0, 0, 640, 320], Image: worlds/jungle/models/cloud}]}");
    Draw();
    const auto covered = [&](float x) {
        // Goes up a whole column at one pixel a step, since a cloud's outline need not cross any
        // one height.
        for (float y = -1.9f; y <= 1.9f; y += 0.1f) {
            if (!Shows(x, y, kPureBlue)) return true;
        }
        return false;
    };
    // The slot is 8 wide and 4 high here, so a square picture would stop short of 2 from the middle.
    EXPECT_TRUE(covered(-2.6f));
    EXPECT_TRUE(covered(2.6f));
}

}  // namespace
