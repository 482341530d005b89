/*
 * Tests the model baker at two depths. Build turns a recipe into a mesh in memory, whose volume,
 * colours, weights and edges are then measured, while Bake runs the whole baker for the tests that
 * need the written file or the error messages. Both write the recipe to the same thing.model.yaml,
 * so a later call replaces an earlier one.
 */
#include <gmock/gmock.h>
#include <tiny_gltf.h>

#include "bake/BakeFolders.h"
#include "bake/model/ModelBaker.h"
#include "bake/model/Surface.h"

namespace {

using bake::model::Batch;
using testing::ElementsAre;
using testing::HasSubstr;

class ModelRecipeTest : public BakeFolders {
protected:
    // The recipes below take "red" and "blue" from here.
    void SetUp() override { Author("palette.yaml", "colors: {red: ff0000, blue: 0000ff}"); }

    /// The body's first draw.
    Batch Build(const std::string& recipe) {
        // The white default spares the recipes a colour of their own, and puts their text one line
        // further down in the file.
        Author("thing.model.yaml", "color: white\n" + recipe);
        bake::Job job(content, assets, "thing", ".model.yaml");
        return BuildParts(bake::model::ReadDesign(job, job.recipe())).at("").batches.begin()->second;
    }

    bake::Report Bake(const std::string& recipe) {
        Author("thing.model.yaml", recipe);
        const bake::RecipeKind kinds[] = {{".model.yaml", 1, bake::BakeModel}};
        return bake::BakeFolder(content, assets, kinds);
    }

    /// Right only for a closed mesh whose triangles all face outward.
    static float Volume(const Batch& batch) {
        float volume = 0;
        // Each triangle and the origin span a tetrahedron, and the signed volumes add up to that
        // of the mesh. Moving a closed mesh changes nothing, but without the shift a missing face
        // in a plane through the origin would add 0 and go unnoticed.
        const auto corner = [&](size_t i) { return batch.vertices[batch.indices[i]].position + Vec3(3, 2, 1); };
        for (size_t i = 0; i < batch.indices.size(); i += 3)
            volume += Dot(corner(i), Cross(corner(i + 1), corner(i + 2)));
        return volume / 6;
    }

    // The result points into `batch`, which must outlive it and have at least one vertex.
    static const Batch::Vertex& Nearest(const Batch& batch, Vec3 point) {
        return *std::ranges::min_element(batch.vertices, {},
                                         [&](const Batch::Vertex& vertex) { return Distance(vertex.position, point); });
    }
};

TEST_F(ModelRecipeTest, EveryShapeHasItsVolumeBothAloneAndAsAField) {
    // The volumes come from the usual formulas. The tube has round ends: 2.36 for the cylinder and
    // 0.52 for the two half balls make 2.88. The lathe is a disc of radius 1 on one of radius 2,
    // each 1 high, so 5 pi. The last case is four balls, two mirrored and repeated twice. The
    // negative scale would give a volume below 0 if its triangles were left inside out.
    const std::pair<std::string, float> cases[] = {
        {"ball: [1, 2, 0.5]", 4.19f},
        {"box: [1, 2, 3], turn: [10, 20, 30]", 6},
        {"cylinder: [1, 2], scale: [-1, 1, 1]", 6.28f},
        {"cone: [1, 3], round: 0", 3.14f},
        {"torus: [2, 0.5]", 9.87f},
        {"tube: [[0, 0], [0, 3]], radius: 0.5", 2.88f},
        {"lathe: [[1, 2], [1, 1], [2, 1], [2, 0]]", 15.7f},
        {"flat: [[0, 0], [0, 2], [1, 2], [1, 1], [2, 1], [2, 0]], depth: 0.5", 1.5f},
        {"ball: 1, at: [0, 0, 2], mirror: z, repeat: {count: 2, step: [4, 0]}", 16.76f},
    };
    for (const auto& [shape, volume] : cases) {
        EXPECT_NEAR(Volume(Build("detail: 2\npieces: [{" + shape + "}]")), volume, volume * 0.07f) << shape;
        // The same shape again inside a `shapes` list, which is the field form.
        EXPECT_NEAR(Volume(Build("detail: 2\npieces: [{shapes: [{" + shape + "}]}]")), volume, volume * 0.07f) << shape;
    }
}

TEST_F(ModelRecipeTest, CutsRemoveAndBudgetsHold) {
    // The box is 4 wide around x = 2, so it reaches from 0 to 4 and takes away half of the ball's
    // 4.19.
    const Batch half = Build("pieces: [{tris: 300, blend: 0, shapes: [{ball: 1}, {box: 4, at: [2, 0], cut: true}]}]");
    EXPECT_NEAR(Volume(half), 2.09f, 0.1f);
    // The budget of 300 triangles may be overrun by a tenth.
    EXPECT_LE(half.indices.size(), 330u * 3);
}

TEST_F(ModelRecipeTest, PaintHasASharpEdge) {
    const Batch ball = Build("pieces: [{ball: 1, color: red, paint: {box: [3, 0.5, 3], color: blue}}]");
    for (const Batch::Vertex& vertex : ball.vertices) {
        // The paint box is 0.5 high around the centre, so the edge lies at 0.25 above and below. A
        // vertex on the edge may have either colour, but a blend of the two has neither channel at
        // 1 and fails.
        const float pastEdge = std::abs(vertex.position.y) - 0.25f;
        EXPECT_TRUE(vertex.color.b == 1 ? pastEdge < 0.001f : vertex.color.r == 1 && pastEdge > -0.001f);
    }
}

TEST_F(ModelRecipeTest, CrevicesDarkenTowardViolet) {
    const Batch pair = Build("pieces: [{ball: 1, at: [0.95, 0], mirror: x}]");
    // The balls overlap by 0.1 and meet in a crease about 0.31 from the axis, which this point is
    // close to. The far side at x = 2 must stay pure white.
    const Vec4 crevice = Nearest(pair, {0.05f, 0.4f, 0}).color;
    EXPECT_EQ(Nearest(pair, {2, 0, 0}).color, Vec4(1));
    EXPECT_LT(crevice.g, 0.85f);
    EXPECT_GT(crevice.b, crevice.g);
}

TEST_F(ModelRecipeTest, WeightsFollowALimbAndItsMirrorImage) {
    const Batch arms = Build(R"(
bones: {armR: [0, 0, -1], armR/handR: [1, 0, -1]}
pieces: [{tube: [[0, 0, -1], [1, 0, -1], [2, 0, -1]], radius: 0.1, bone: [armR, handR], mirror: z}])");
    // The recipe names only the right-hand bones; mirroring adds a left one after each.
    enum { kArmR, kArmL, kHandR, kHandL };
    EXPECT_EQ(Nearest(arms, {0, 0, -1}).bones[0], kArmR);
    EXPECT_EQ(Nearest(arms, {2, 0, 1}).bones[0], kHandL);
    EXPECT_EQ(Nearest(arms, {2, 0, 1}).weights[0], 1);
    // The hand's bone sits in the middle of the tube, where arm and hand share the weight equally.
    EXPECT_NEAR(Nearest(arms, {1, 0, -1}).weights[1], 0.5f, 0.05f);
}

TEST_F(ModelRecipeTest, DifferentTilesMeetWithoutAGap) {
    // Collects where a tile's surface meets the plane at `x`. The dent reaches only from 1.4 to
    // 2.6, so it changes the tile's inside and must leave both edges alone. The exact comparison
    // demands vertices right on the plane.
    const auto edge = [&](const std::string& dent, float x) {
        const Batch tile =
            Build("period: 4\ncell: 0.1\npieces: [{span: [0, 4], noise: [0.2, 1], blend: 0.2, shapes: [" +
                  std::string("{box: [20, 2, 2]}, {ball: 0.6, cut: true, at: ") + dent + "}]}]");
        std::vector<Vec2> points;
        for (const Batch::Vertex& vertex : tile.vertices) {
            if (vertex.position.x == x) points.emplace_back(vertex.position.y, vertex.position.z);
        }
        return points;
    };
    const std::vector<Vec2> right = edge("[2, 1, 0]", 4), left = edge("[2, 0, 1]", 0);
    // Without enough points the loop below would pass while testing next to nothing.
    ASSERT_GT(right.size(), 8u);
    for (const Vec2& point : right) {
        EXPECT_TRUE(std::ranges::any_of(left, [&](Vec2 other) { return Distance(point, other) < 0.002f; }));
    }
}

TEST_F(ModelRecipeTest, AUsedModelTakesItsCallersValuesAndColours) {
    Author("kit.yaml", "colors: {coat: red}\nstamps: {bead: {values: {r: 9}, pieces: [{ball: $r, color: coat}]}}");
    Author("bead.model.yaml", "include: kit\nvalues: {size: 5}\npieces: [{use: bead, with: {r: $size / 2}}]");
    // The caller's size is 2 for the first copy and 4 for the second, in place of the model's 5.
    // Halved, it becomes the stamp's r, 1 and then 2 in place of 9, so the tops of the balls lie
    // at those heights.
    const Batch beads = Build(
        "pieces: [{use: ./bead, with: {size: 2 + 2 * $i}, colors: {coat: blue * 0.5}, "
        "repeat: {count: 2, step: [10, 0]}}]");
    EXPECT_NEAR(Nearest(beads, {0, 9, 0}).position.y, 1, 0.01f);
    EXPECT_NEAR(Nearest(beads, {10, 9, 0}).position.y, 2, 0.01f);
    EXPECT_EQ(beads.vertices[0].color, Vec4(0, 0, 0.5f, 1));
}

TEST_F(ModelRecipeTest, WritesGltfWithNodesSkinMorphsAndVariants) {
    const bake::Report report = Bake(R"(
color: red
bones: {root: [0, 1, 0]}
points: {root/lid: [0, 2, 3]}
morphs: {puffed: {ball: 5, scale: 2}}
variants: {other: {color: blue}}
pieces: [{ball: 1, bone: root}, {ball: 0.2, glow: 1}, {box: 1, at: [0, 2.5, 3], part: lid}])");
    ASSERT_THAT(report.errors, testing::IsEmpty());
    // The variant gets a file of its own, which differs by its colour.
    EXPECT_NE(Baked("other.glb"), Baked("thing.glb"));

    tinygltf::Model model;
    std::string error, warning;
    ASSERT_TRUE(tinygltf::TinyGLTF().LoadBinaryFromFile(&model, &error, &warning, assets / "thing.glb")) << error;
    ASSERT_EQ(model.nodes.size(), 3u);
    EXPECT_EQ(model.nodes[0].skin, 0);
    EXPECT_THAT(model.skins[0].joints, ElementsAre(1));
    EXPECT_THAT(model.nodes[1].children, ElementsAre(2));
    // The lid's point is stored relative to its bone: [0, 2, 3] less [0, 1, 0] is [0, 1, 3], and z
    // changes sign on the way into glTF.
    EXPECT_THAT(model.nodes[2].translation, ElementsAre(0, 1, -3));

    const tinygltf::Primitive& lid = model.meshes.at(model.nodes[2].mesh).primitives[0];
    // The box spans heights 2 to 3 and the lid's point is at 2, so in the part's own space it
    // starts at 0.
    EXPECT_NEAR(model.accessors[lid.attributes.at("POSITION")].minValues[1], 0, 0.001);
    const tinygltf::Primitive& body = model.meshes.at(model.nodes[0].mesh).primitives[0];
    // Morph targets hold offsets: doubling the ball moves its top from 1 to 2, a change of 1.
    EXPECT_NEAR(model.accessors[body.targets.at(0).at("POSITION")].maxValues[1], 1, 0.001);
}

TEST_F(ModelRecipeTest, MistakesNameTheirFileAndLine) {
    const std::pair<std::string, std::string> cases[] = {
        {"{ball: 1, colour: red}", "has no field \"colour\" (did you mean \"color\"?)"},
        {"{ball: 1, color: rouge}", "there is no colour \"rouge\""},
        {"{ball: 1}", "has no \"color\""},
        {"{ball: 0, color: red}", "sizes must be above 0"},
        {"{ball: 1, color: red, bone: tail}", "there is no bone \"tail\""},
        {"{color: red, shapes: [{ball: 1}, {ball: 2, cut: true}]}", "nothing is left"},
        {"{use: ./thing}", "uses itself"},
    };
    for (const auto& [piece, message] : cases) {
        // The leading remark puts the mistake on the second line, which the message must name.
        // Bake is used because Build's default colour would hide the missing one.
        EXPECT_THAT(Bake("# A mistake.\npieces: [" + piece + "]").errors,
                    ElementsAre(AllOf(HasSubstr("content/thing.model.yaml:2: "), HasSubstr(message))));
    }
}

}  // namespace
