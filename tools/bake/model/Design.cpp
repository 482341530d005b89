/*
 * Reads a model recipe into a Design: placed pieces, a skeleton and morphs. DesignReader resolves
 * names and style in Enter, then ReadEntries and ReadBody call one another down through groups,
 * stamps and other recipes until ReadPiece turns a body into a solid field or a sheet. Changes to
 * a Scope are made on a copy, so those for one branch do not reach its siblings. Instances come
 * back up, and Placed applies one more placement at each level. The skeleton has to be read before
 * the pieces, which look up their bones in it.
 */
#include "bake/model/Design.h"

#include "bake/model/Placement.h"
#include "bake/model/Sheets.h"
#include "engine/base/Text.h"

namespace bake::model {
namespace {

using Keys = std::span<const std::string_view>;

constexpr std::string_view kRecipeSuffix = ".model.yaml";
// Limits three loops of references: groups and recipes that use themselves, files that include
// themselves and recipes that extend themselves. Going past it is reported as an error in the
// recipe.
constexpr int kDeepestNesting = 24;
/// Shares of the longest side of a piece, or of the model.
constexpr float kUsualBlend = 0.08f, kUsualBumpSize = 0.25f, kUsualShadowReach = 0.12f;

/// What a recipe or a group hands down to the pieces within.
constexpr std::string_view kStyleKeys[] = {"color",     "fade",    "mottle", "glow", "material",
                                           "occlusion", "faceted", "bone",   "part", "detail",
                                           "sides",     "hide",    "period", "cell", "seed"};
/// `budget` is for `zorvi-dev check`, which compares it with what was baked.
constexpr std::string_view kRecipeKeys[] = {"extends", "include", "colors", "values",   "stamps", "pieces",
                                            "bones",   "points",  "morphs", "variants", "reach",  "at",
                                            "turn",    "scale",   "slope",  "budget"};
constexpr std::string_view kGroupKeys[] = {"group", "use", "with", "colors", "stick"};
constexpr std::string_view kPieceKeys[] = {"shapes", "blend", "noise", "hollow", "paint", "tris", "span", "stick"};
constexpr std::string_view kShapeKeys[] = {"shapes", "cut", "keep", "blend", "color", "bone", "seed"};
constexpr std::string_view kCoatKeys[] = {"shapes", "blend", "noise", "color", "soft", "seed"};

void AllowKeys(const Node& node, std::string_view what, std::initializer_list<Keys> groups) {
    std::vector<std::string_view> known;
    for (const Keys keys : groups) known.insert(known.end(), keys.begin(), keys.end());
    for (const auto& [key, value] : node.entries()) {
        if (std::ranges::find(known, key.text()) != known.end()) continue;
        key.Fail("{0} has no field \"{1}\"{2}", what, key.text(), Suggestion(key.text(), known));
    }
}

Node Only(const Node& node, Keys keys) {
    std::vector<Node::Entry> kept;
    for (const Node::Entry& entry : node.entries()) {
        if (std::ranges::find(keys, entry.key.text()) != keys.end()) kept.push_back(entry);
    }
    return Node::Map(kept, node);
}

// For a single value the span points at `node` itself, which has to outlive it.
std::span<const Node> OneOrMore(const Node& node) {
    return node.isList() || node.isNull() ? node.items() : std::span(&node, 1);
}

/// The names that a stretch of a recipe can use, and the style that it inherits.
struct Scope {
    Node colors, values, stamps, style;
    int depth = 0;

    int SeedFor(const Node& entry) const { return entry["seed"].Or(style["seed"].Or(0)); }
};

/// Each value may use those before it.
Node ResolvedValues(const Node& values) {
    std::vector<Node::Entry> resolved;
    for (const auto& [key, value] : values.entries()) resolved.push_back({key, value.Substituted(Node::Map(resolved))});
    return Node::Map(resolved, values);
}

/// Moves an entry's origin onto the nearest of the surfaces before it.
Mat4 Stuck(Mat4 matrix, const Node& how, std::span<const Instance> others) {
    constexpr int kSteps = 12;
    constexpr float kProbe = 0.01f;
    const auto distance = [&](Vec3 point) {
        float nearest = kInfinity;
        for (const Instance& other : others) {
            if (!other.piece->sheet) nearest = std::min(nearest, other.Distance(point));
        }
        return nearest;
    };
    Vec3 point = matrix[3];
    if (distance(point) == kInfinity) how.Fail("there is no solid piece before this one to stick to");
    // Walks against the slope by the distance left. With a true distance one step lands: 3 away
    // moves 3. Further steps are for fields whose distance is inexact, as with noise. Inside a
    // solid the distance is negative and the point moves out.
    for (int step = 0; step < kSteps; ++step) point -= Gradient(distance, point, kProbe) * distance(point);
    if (how.text() == "upright") {
        // The rotation also swings the matrix's position around the origin, which is put right
        // when that column is overwritten below.
        matrix = glm::mat4_cast(FromToRotation(kUp, Gradient(distance, point, kProbe))) * matrix;
    } else if (how.text() != "true") {
        how.Fail("expected true or upright");
    }
    matrix[3] = Vec4(point, 1);
    return matrix;
}

Instance Placed(const Instance& instance, const Copy& copy) {
    // The box is computed afresh from the piece's own, since transforming the earlier box again
    // would let it grow with nested turns. Being on the other side cancels out when two placements
    // both flip it, and brightness multiplies: 0.5 within 0.8 gives 0.4.
    const Pose pose(copy.matrix * instance.pose.matrix);
    return {instance.piece, pose, instance.piece->extent.Transformed(pose.matrix),
            instance.isOtherSide != copy.isOtherSide, instance.brightness * copy.brightness};
}

std::vector<Morph> ReadMorphs(const Node& morphs) {
    std::vector<Morph> result;
    for (const auto& [name, pulls] : morphs.entries()) {
        Morph& morph = result.emplace_back(Morph{name.text()});
        for (const Node& pull : OneOrMore(pulls)) {
            pull.AllowKeys("a morph", {"at", "ball", "move", "turn", "scale", "mirror"});
            Pull own{pull["at"].Or(Vec3()), pull.Require("ball").AsVec3(),
                     PoseMatrix(pull["move"].Or(Vec3()), Euler(ReadTurn(pull["turn"])), pull["scale"].Or(Vec3(1)))};
            constexpr std::string_view kMirror[] = {"mirror"};
            for (const Copy& image : ReadCopies(Only(pull, kMirror), 0)) {
                // A mirror is its own inverse, so matrix * change * matrix is the same change seen
                // in the mirror: mirrored in x, a move of 0.2 along x becomes -0.2.
                morph.pulls.push_back(
                    {TransformPoint(image.matrix, own.center), own.radii, image.matrix * own.change * image.matrix});
            }
        }
    }
    return result;
}

class DesignReader {
public:
    explicit DesignReader(Job& bakeJob) : job(bakeJob) {}

    Design Read(const Node& recipe) {
        const Scope scope = Enter(recipe, {}, {});
        const Node filled = recipe.Without("variants").Substituted(scope.values);
        design.skeleton = Skeleton(filled["bones"], filled["points"]);
        design.morphs = ReadMorphs(filled["morphs"]);
        design.instances = ReadWhole(filled, scope);
        if (design.instances.empty()) recipe.Fail("this model has no pieces");

        const Mat4 pose = ReadPose(filled);
        // ReadWhole has put the pieces through this pose already; the joints have to follow to
        // stay in place within them.
        for (Joint& joint : design.skeleton.joints) joint.position = TransformPoint(pose, joint.position);
        for (const Instance& instance : design.instances) design.extent.Add(instance.extent);
        design.shadowReach = filled["reach"].Or(design.extent.longest() * kUsualShadowReach);
        return design;
    }

private:
    /// The scope within a recipe, which `user` may have called with values and colours of its own.
    Scope Enter(const Node& recipe, const Node& user, const Scope& outer) {
        AllowKeys(recipe, "a model", {kRecipeKeys, kStyleKeys});
        // `palette.yaml` at the root of the content folder thus becomes an input of any model read
        // here, and a change to it has them baked again.
        Node names = WithIncludes(job.Include(Node::Scalar("palette", recipe), ".yaml"), 0);
        names = names.MergedWith(WithIncludes(recipe, 0));
        // The caller's values are merged in before resolving, so values computed from them follow
        // the caller's numbers.
        const Node values = ResolvedValues(names["values"].MergedWith(user["with"]));
        const Node style = Only(recipe, kStyleKeys).Substituted(values);
        // Colours and style come down from the outer scope, but values and stamps do not: a recipe
        // sees its own, its includes', the palette's and the values that `with` hands it.
        return {outer.colors.MergedWith(names["colors"].Substituted(values)).MergedWith(user["colors"]), values,
                names["stamps"], outer.style.MergedWith(style).MergedWith(Only(user, kStyleKeys)), outer.depth + 1};
    }

    Node WithIncludes(const Node& file, int depth) {
        constexpr std::string_view kShared[] = {"colors", "values", "stamps"};
        Node names;
        for (const Node& address : OneOrMore(file["include"])) {
            if (depth > kDeepestNesting) address.Fail("this file includes itself");
            const Node included = job.Include(address, ".yaml");
            included.AllowKeys("an included file", {"include", "colors", "values", "stamps"});
            names = names.MergedWith(WithIncludes(included, depth + 1));
        }
        return names.MergedWith(Only(file, kShared));
    }

    std::vector<Instance> ReadWhole(const Node& recipe, const Scope& scope) {
        std::vector<Instance> instances = ReadEntries(recipe.Require("pieces"), scope);
        for (Instance& instance : instances) instance = Placed(instance, {.matrix = ReadPose(recipe)});
        return instances;
    }

    std::vector<Instance> ReadEntries(const Node& entries, const Scope& scope) {
        if (scope.depth > kDeepestNesting) entries.Fail("this uses itself");
        std::vector<Instance> all;
        for (const Node& entry : entries.items()) {
            // Copies of one entry stick to the entries before it, not to one another.
            const size_t earlier = all.size();
            std::vector<Instance> body;
            const Node::Entry* bodyRead = nullptr;
            for (Copy& copy : ReadCopies(entry, scope.SeedFor(entry))) {
                // Copies that share one body, told by the address of its entries, reuse the
                // instances and so the pieces; the body is read again where that address changes.
                if (!bodyRead || copy.body.entries().data() != bodyRead) body = ReadBody(copy.body, scope);
                bodyRead = copy.body.entries().data();
                if (entry["stick"]) copy.matrix = Stuck(copy.matrix, entry["stick"], std::span(all).first(earlier));
                for (const Instance& instance : body) all.push_back(Placed(instance, copy));
            }
        }
        return all;
    }

    std::vector<Instance> ReadBody(const Node& body, const Scope& outer) {
        Scope scope = outer;
        scope.style = scope.style.MergedWith(Only(body, kStyleKeys));
        if (!body["group"] && !body["use"]) return {{ReadPiece(body, scope)}};

        AllowKeys(body, "a group", {kGroupKeys, kStyleKeys, kPlacementKeys});
        scope.colors = scope.colors.MergedWith(body["colors"]);
        ++scope.depth;
        if (body["group"]) return ReadEntries(body["group"], scope);

        const Node& name = body["use"];
        // A slash tells a recipe's address, such as `./lamp`, from the name of a stamp.
        if (name.text().find('/') != std::string::npos) {
            const Node recipe = Extended(job, job.Include(name, kRecipeSuffix)).Without("variants");
            // Enter gets `outer` rather than `scope`, because it merges the body's colours and
            // style and raises the depth itself.
            scope = Enter(recipe, body, outer);
            return ReadWhole(recipe.Substituted(scope.values), scope);
        }
        const Node& stamp = scope.stamps[name.text()];
        if (!stamp) name.Fail("there is no stamp \"{0}\"; a model beside this one is \"./{0}\"", name.text());
        if (stamp.isMap()) stamp.AllowKeys("a stamp", {"values", "pieces"});
        // Merged from the widest to the nearest: the scope's values, the stamp's defaults, then
        // what the user passes in `with`.
        const Node values = ResolvedValues(scope.values.MergedWith(stamp["values"]).MergedWith(body["with"]));
        return ReadEntries((stamp.isMap() ? stamp.Require("pieces") : stamp).Substituted(values), scope);
    }

    std::shared_ptr<const Piece> ReadPiece(const Node& body, const Scope& scope) const {
        const Node& style = scope.style;
        auto piece = std::make_shared<Piece>(Piece{.source = body, .sheet = ReadSheet(body)});
        AllowKeys(body, "a piece",
                  {kPieceKeys, kStyleKeys, kPlacementKeys, piece->sheet ? Keys(kSheetKeys) : kSolidKeys});
        if (!piece->sheet) piece->field = ReadField(body, scope);
        // ReadColors sizes the mottle and the noise of coats by this extent, so it has to be set
        // first.
        piece->extent = piece->sheet ? piece->sheet->extent() : piece->field.extent();
        ReadColors(*piece, body, scope);

        piece->chain = design.skeleton.ReadChain(style["bone"]);
        piece->part = style["part"].Or("");
        piece->detail = std::max(style["detail"].Or(1.0f), 0.01f);
        // 0 stands for no number given; a given one is held to between 3 and 128.
        piece->sides = style["sides"] ? Clamp(style["sides"].AsInt(), 3, 128) : 0;
        piece->contour = {.triangles = std::max(body["tris"].Or(0), 0), .cell = style["cell"].Or(0.0f)};
        if (body["span"]) {
            // The automatic spacing depends on a piece's own shapes, so neighbours could be
            // sampled at different points and their cut edges would not meet.
            if (!style["cell"]) body["span"].Fail("a piece with a span needs a \"cell\", the same as its neighbours'");
            piece->contour.span = body["span"].AsVec2();
        }
        if (style["hide"]) piece->hidden = style["hide"].AsEnum<Faces>();
        return piece;
    }

    void ReadColors(Piece& piece, const Node& body, const Scope& scope) const {
        const Node& style = scope.style;
        const auto hasColor = [](const Shape& shape) { return shape.color || shape.effect != Shape::Effect::Add; };
        // Shapes that cut or keep need no colour. The piece needs one of its own if it is a sheet
        // or if an adding shape has none.
        if (style["color"] || piece.sheet || !std::ranges::all_of(piece.field.shapes, hasColor)) {
            if (!style["color"]) body.Fail("this piece has no \"color\"");
            piece.color = ColorRamp(style["color"], scope.colors);
        }
        piece.fade = style["fade"] ? style["fade"].AsEnum<Fade>() : piece.sheet ? Fade::length : Fade::up;
        piece.mottle = ReadBumps(style["mottle"], piece.extent, scope);
        piece.occlusion = style["occlusion"].Or(1.0f);
        piece.isFaceted = style["faceted"].Or(false);
        piece.finish = {style["material"].Or(""), style["glow"].Or(0.0f), piece.color.isTranslucent()};

        for (const Node& coat : OneOrMore(body["paint"])) {
            AllowKeys(coat, "paint", {kCoatKeys, kPlacementKeys, kSolidKeys});
            Field field{.blend = coat["blend"].Or(0.0f)};
            // AddShapes checks keys against those of a shape, which do not include `noise` and
            // `soft`, so they are taken out first.
            AddShapes(field, coat.Without("noise").Without("soft"), {}, scope);
            if (field.shapes.empty()) continue;
            field.noise = ReadBumps(coat["noise"], piece.extent, scope);
            piece.coats.push_back({field, ColorRamp(coat.Require("color"), scope.colors), coat["soft"].Or(0.0f)});
        }
    }

    Field ReadField(const Node& body, const Scope& scope) const {
        Field field{.hollow = body["hollow"].Or(0.0f)};
        // Goes past AddShapes, which would read the body's placement: ReadEntries has already
        // turned that into copies of the piece.
        AddShapeBody(field, body, {}, scope);
        if (field.shapes.empty() || field.shapes[0].effect != Shape::Effect::Add) {
            body.Fail("a piece begins with a shape that adds");
        }
        field.blend = body["blend"].Or(field.extent().longest() * kUsualBlend);
        field.noise = ReadBumps(body["noise"], field.extent(), scope);
        return field;
    }

    /// `outer` holds the pose and the settings that the entry inherits.
    void AddShapes(Field& field, const Node& entry, const Shape& outer, const Scope& scope) const {
        AllowKeys(entry, "a shape", {kShapeKeys, kPlacementKeys, kSolidKeys});
        for (const Copy& copy : ReadCopies(entry, scope.SeedFor(entry))) {
            const Node& body = copy.body;
            // Starts from the outer shape, so effect, colour, bones and blend carry down until an
            // entry sets its own; the shapes within a cut also cut. An entry with both `cut` and
            // `keep` keeps.
            Shape shape = outer;
            shape.pose = Pose(outer.pose.matrix * copy.matrix);
            shape.isOtherSide ^= copy.isOtherSide;
            shape.brightness *= copy.brightness;
            shape.blend = body["blend"].Or(shape.blend);
            if (body["cut"].Or(false)) shape.effect = Shape::Effect::Cut;
            if (body["keep"].Or(false)) shape.effect = Shape::Effect::Keep;
            if (body["color"]) shape.color = ColorRamp(body["color"], scope.colors);
            if (body["bone"]) shape.chain = design.skeleton.ReadChain(body["bone"]);
            AddShapeBody(field, body, shape, scope);
        }
    }

    void AddShapeBody(Field& field, const Node& body, Shape shape, const Scope& scope) const {
        shape.solid = ReadSolid(body);
        // A body can be a solid, a list of shapes or both; its own solid goes into the field
        // before those within.
        if (shape.solid) {
            shape.extent = shape.solid->extent.Transformed(shape.pose.matrix);
            field.shapes.push_back(shape);
        } else if (!body["shapes"]) {
            body.Fail("expected a shape, such as ball, box or tube");
        }
        for (const Node& entry : body["shapes"].items()) AddShapes(field, entry, shape, scope);
    }

    /// An amount, or a list of the amount and the size of one bump.
    static Bumps ReadBumps(const Node& node, const Extent& extent, const Scope& scope) {
        // A plain amount takes a quarter of the longest side as the bump size: 0.5 for an extent 2
        // long.
        Bumps bumps{node.isList() ? node[0].AsFloat() : node.Or(0.0f),
                    node.isList() ? node[1].AsVec3() : Vec3(extent.longest() * kUsualBumpSize),
                    scope.style["period"].Or(0.0f), scope.SeedFor({})};
        if (node && (bumps.amount < 0 || glm::any(glm::lessThanEqual(bumps.size, Vec3(0))))) {
            node.Fail("expected an amount, or [amount, size], above 0");
        }
        return bumps;
    }

    Job& job;
    Design design;
};

}  // namespace

Node Extended(Job& job, const Node& recipe) {
    Node whole = recipe;
    for (int depth = 0; whole["extends"]; ++depth) {
        if (depth > kDeepestNesting) recipe["extends"].Fail("this recipe extends itself");
        // The parent's own `extends` survives the merge, since the child's alone is removed, and
        // leads the loop one step up the chain. Variants of the ancestors are left out, while the
        // recipe's own stay.
        whole = job.Include(whole["extends"], kRecipeSuffix).Without("variants").MergedWith(whole.Without("extends"));
    }
    return whole;
}

Design ReadDesign(Job& job, const Node& recipe) {
    return DesignReader(job).Read(recipe);
}

}  // namespace bake::model
