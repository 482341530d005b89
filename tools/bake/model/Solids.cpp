/*
 * Turns a recipe entry into a solid that answers two questions: how far a point is from its
 * surface, and what mesh covers it at a given fineness. Constructors fill the extent and thinness
 * and prepare the data for Distance, while Tessellate builds a mesh anew on each call. Balls and
 * tubes have formulas of their own; lathes and flats share Figure, which cleans and rounds an
 * outline. ReadSolid looks up the entry's key in a table of readers, and several of these reduce
 * their shape to a lathe or a flat.
 */
#include "bake/model/Solids.h"

#include "bake/model/Paths.h"

namespace bake::model {
namespace {

/// Shares of a solid's size.
constexpr float kUsualRounding = 0.1f;
// Outlines used for distances are drawn to this share of their longest side, whatever fineness a
// mesh asks for later.
constexpr float kFieldTolerance = 0.002f;

int Sides(const Fineness& fineness, float radius) {
    constexpr int kFewest = 5;
    // A count given outright wins, even one below kFewest; otherwise the radius and the tolerance
    // decide.
    return fineness.sides ? fineness.sides : std::max(CircleSteps(radius, fineness.tolerance), kFewest);
}

/// The point a share of the way round the unit circle.
Vec2 Around(float share) {
    return {std::cos(share * 2 * kPi), std::sin(share * 2 * kPi)};
}

Mesh Revolve(const Outline& profile, const std::vector<Vec2>& normals, bool isClosed, int sides) {
    Mesh mesh;
    // A closed profile repeats its first row at the end, so that the grid joins the last row to
    // the first.
    const size_t rows = profile.size() + isClosed;
    for (size_t row = 0; row < rows; ++row) {
        const Vec2 point = profile[row % profile.size()], normal = normals[row % profile.size()];
        for (int side = 0; side < sides; ++side) {
            // The half step turns flat sides rather than corners toward the axes: with 4 sides the
            // corners lie at 45 degrees, like a box's.
            const Vec2 out = Around((float(side) + 0.5f) / float(sides));
            mesh.vertices.push_back(
                {{out.y * point.x, point.y, -out.x * point.x}, {out.y * normal.x, normal.y, -out.x * normal.x}});
        }
    }
    mesh.JoinGrid(rows, sides, true);
    mesh.Orient();
    return mesh;
}

class Ball : public Solid {
public:
    explicit Ball(Vec3 halfSize) : radii(halfSize) {
        extent = {-radii, radii};
        thinness = std::min({radii.x, radii.y, radii.z});
    }

    float Distance(Vec3 point) const override {
        // Exact for a sphere: with radius 2 and a point 3 away, level is 1.5 and slope 0.75, which
        // gives 1.5 * 0.5 / 0.75 = 1. For uneven radii it is an estimate, scaled by the local
        // slope. At the centre the slope is 0, and thinness stands in for the depth.
        const float level = glm::length(point / radii), slope = glm::length(point / (radii * radii));
        return slope > 0 ? level * (level - 1) / slope : -thinness;
    }

    Mesh Tessellate(const Fineness& fineness) const override {
        const int sides = Sides(fineness, extent.longest() / 2), bands = std::max((sides + 1) / 2, 2);
        // Half a unit circle from bottom to top. Its ends are written out, so the poles lie
        // exactly on the axis, and its points serve as their own normals.
        Outline arc{{0, -1}};
        for (int i = 1; i < bands; ++i) arc.push_back(Around(float(i) / float(bands) / 2 - 0.25f));
        arc.emplace_back(0, 1);
        Mesh mesh = Revolve(arc, arc, false, sides);

        // The poles go on the odd axis out, so that a disc has a full rim and a spindle a full waist.
        const Vec3 oddness = glm::abs(glm::log(radii * radii * radii / (radii.x * radii.y * radii.z)));
        // For radii 1, 1 and 0.1 the logarithms come to about 2.3, 2.3 and 4.6, so z is chosen. On
        // a tie the first in the list wins, which leaves a sphere's poles on y.
        const int pole = std::ranges::max({1, 0, 2}, {}, [&](int axis) { return oddness[axis]; });
        for (Mesh::Vertex& vertex : mesh.vertices) {
            // Swapping two axes is a reflection and turns the triangles inside out, hence the
            // second Orient below.
            std::swap(vertex.position.y, vertex.position[pole]);
            // The unit ball is stretched by the radii, while its normals are divided by them, as
            // an ellipsoid's normals lean toward its short axes.
            vertex = {vertex.position * radii, glm::normalize(vertex.position / radii)};
        }
        mesh.Orient();
        return mesh;
    }

private:
    Vec3 radii;
};

class Tube : public Solid {
public:
    // Keeps two versions of the path: the dense one for meshes, and one thinned by 3% of the mean
    // radius, which leaves distances fewer segments to search. The fourth component of a point is
    // the tube's radius there.
    explicit Tube(Path points) : dense(std::move(points)) {
        float meanRadius = 0;
        for (Vec4& point : dense) {
            // A radius below 0 would turn the surface inside out.
            point.w = std::max(point.w, 0.0f);
            extent.Add(Extent{Vec3(point), Vec3(point)}.Grown(point.w));
            meanRadius += point.w / float(dense.size());
        }
        thinness = meanRadius * 0.7f;
        path = Thinned(dense, meanRadius * 0.03f);
        for (size_t i = 0; i + 1 < path.size(); ++i) {
            const Vec4 run = path[i + 1] - path[i];
            const float stretch = std::max(glm::length(Vec3(run)), 1e-6f);
            // Dividing by the squared length lets Nearest get the share of the run from one dot
            // product: 1 along a run of 2 gives 1 * 2 / 4 = 0.5. The floor on stretch keeps
            // coinciding points from dividing by 0.
            segments.push_back({path[i], run, Vec3(run) / (stretch * stretch), length, stretch});
            length += stretch;
        }
    }

    float Distance(Vec3 point) const override { return Nearest(point).x; }
    float Along(Vec3 point) const override { return Nearest(point).y / length; }

    Mesh Tessellate(const Fineness& fineness) const override {
        const Path spine = fineness.bends ? dense : Thinned(dense, fineness.tolerance);
        // The widest point sets the number of sides for the whole tube, since the rings must match
        // to join into one grid.
        const int sides = Sides(fineness, std::ranges::max(spine, {}, [](Vec4 point) { return point.w; }).w);
        const int last = int(spine.size()) - 1;
        Mesh mesh;
        Vec3 across;
        for (int i = 0; i <= last; ++i) {
            // Sums the directions into and out of the point, so a ring stands midway in a bend. At
            // either end one of them is a point's heading to itself, which is 0.
            const Vec4 run =
                Heading(spine[std::max(i - 1, 0)], spine[i]) + Heading(spine[i], spine[std::min(i + 1, last)]);
            const Vec3 ahead = Normalized(Vec3(run));
            // Carrying the previous ring's direction over keeps the tube from twisting. It is 0 at
            // the first ring, or if it falls along the path; then an axis that is not nearly
            // parallel to the path takes its place.
            across = Normalized(ProjectOnPlane(across, ahead));
            if (across == Vec3()) across = Normalized(ProjectOnPlane(std::abs(ahead.z) < 0.9f ? kBack : kUp, ahead));

            // `lean` is the angle of the ring's normals toward the tube's end.
            const auto addRing = [&](float lean, float normalLean) {
                for (int side = 0; side < sides; ++side) {
                    const Vec2 turn = Around(float(side) / float(sides));
                    const Vec3 out = across * turn.x + glm::cross(ahead, across) * turn.y;
                    const float width = std::max(std::cos(lean), 0.0f);
                    mesh.vertices.push_back({Vec3(spine[i]) + (out * width + ahead * std::sin(lean)) * spine[i].w,
                                             out * std::cos(normalLean) + ahead * std::sin(normalLean)});
                }
            };
            const int capRings = std::max(std::min(sides, CircleSteps(spine[i].w, fineness.tolerance)) / 4, 1);
            const float capStep = kPi / 2 / float(capRings);
            // With 3 cap rings the start adds leans of -90, -60 and -30 degrees before the ring at
            // 0, and the end mirrors them after it. The order matters, as the grid joins rings in
            // the order they were added.
            for (int ring = capRings; i == 0 && ring > 0; --ring) addRing(-capStep * ring, -capStep * ring);
            // Normals tilt toward the end where the tube narrows: a radius that shrinks by 1 over
            // a length of 1 leans them 45 degrees.
            addRing(0, std::atan2(-run.w, glm::length(Vec3(run))));
            for (int ring = 1; i == last && ring <= capRings; ++ring) addRing(capStep * ring, capStep * ring);
        }
        mesh.JoinGrid(mesh.vertices.size() / sides, sides, true);
        mesh.Orient();
        return mesh;
    }

private:
    struct Segment {
        Vec4 from, run;
        Vec3 projector;
        float start, length;
    };

    static Vec4 Heading(Vec4 from, Vec4 to) { return (to - from) / std::max(glm::length(Vec3(to - from)), 1e-6f); }

    /// The distance to the surface, and how far along the tube that is.
    Vec2 Nearest(Vec3 point) const {
        Vec2 best{kInfinity, 0};
        for (const Segment& segment : segments) {
            const float t = glm::clamp(glm::dot(point - Vec3(segment.from), segment.projector), 0.0f, 1.0f);
            const Vec4 core = segment.from + segment.run * t;
            // The radius is interpolated along the segment, and the smallest distance to the
            // surface wins, not to the core, so a thick segment can beat a thin one whose core is
            // nearer.
            const float distance = glm::distance(point, Vec3(core)) - core.w;
            if (distance < best.x) best = {distance, segment.start + segment.length * t};
        }
        return best;
    }

    Path dense, path;
    std::vector<Segment> segments;
    float length = 0;
};

/// An outline as it is written: corners to round, or points to draw a curve through.
struct Figure {
    Figure(Outline corners, bool closed, const Node& node)
        : points(std::move(corners)), isClosed(closed), isSmooth(node["smooth"].Or(false)) {
        // Repeated corners have no direction between them, so they go, and so does a last point
        // that merely closes the loop.
        points.erase(std::unique(points.begin(), points.end()), points.end());
        if (isClosed && points.front() == points.back()) points.pop_back();
        if (SignedArea(points) == 0) node.Fail("this outline encloses nothing");
        // Outlines end up with positive area however they were written, so the code that draws
        // them meets one winding.
        if (SignedArea(points) < 0) std::ranges::reverse(points);
        for (const Vec2& point : points) extent.Add(Vec3(point, 0));
    }

    /// Even a sharp corner gets a trace of a bevel, to part the normals of its two sides.
    void SetRounding(const Node& node, float thickness) {
        rounding = Clamp(node["round"].Or(thickness * kUsualRounding), thickness * 0.004f, extent.longest());
    }

    Outline Drawn(float tolerance) const {
        // SetRounding has to come first for an outline with corners; a smooth one ignores the
        // rounding. The cap on tolerance keeps a coarse setting from flattening a narrow curve.
        return isSmooth ? SmoothOutline(points, isClosed, std::min(tolerance, narrowest() / 8))
                        : RoundCorners(points, isClosed, rounding, tolerance);
    }
    float narrowest() const { return std::min(extent.size().x, extent.size().y); }

    Outline points;
    bool isClosed, isSmooth;
    Extent extent;
    float rounding = 0;
};

/// A profile of radius and height, turned about the y axis.
class Lathe : public Solid {
public:
    Lathe(Outline profile, bool isClosed, const Node& node) : figure(std::move(profile), isClosed, node) {
        figure.SetRounding(node, figure.narrowest());
        outline = figure.Drawn(figure.extent.longest() * kFieldTolerance);
        // The x of a profile is a radius, so it reaches equally far along x and z to both sides.
        for (const Vec2& point : outline)
            extent.Add(Extent{{-point.x, point.y, -point.x}, {point.x, point.y, point.x}});
        thinness = figure.narrowest() / 2;
    }

    float Distance(Vec3 point) const override {
        // Turning about y makes the field flat: distance from the axis and height are enough, and
        // the outline answers for them.
        return OutlineDistance(outline, figure.isClosed, {glm::length(Vec2(point.x, point.z)), point.y});
    }

    Mesh Tessellate(const Fineness& fineness) const override {
        const Outline profile = figure.Drawn(fineness.tolerance);
        return Revolve(profile, OutwardNormals(profile, figure.isClosed), figure.isClosed,
                       Sides(fineness, extent.max.x));
    }

private:
    Figure figure;
    Outline outline;
};

/// An outline in the x-y plane, given depth and a rounded edge.
class Flat : public Solid {
public:
    Flat(Outline corners, float depth, const Node& node) : figure(std::move(corners), true, node) {
        const float thickness = std::min(figure.narrowest(), depth);
        figure.SetRounding(node, thickness);
        // Staying just under half the thickness leaves a wall between the two bevels. At thickness
        // 1, a rounding of 2 is cut to 0.499.
        bevel = std::min(figure.rounding, thickness * 0.499f);
        outline = figure.Drawn(figure.extent.longest() * kFieldTolerance);
        for (const Vec2& point : outline) extent.Add(Extent{{point, -depth / 2}, {point, depth / 2}});
        thinness = thickness / 2;
    }

    float Distance(Vec3 point) const override {
        // Measures from a core shrunk by the bevel, then takes the bevel off again, which rounds
        // the edge. With bevel 0.1, a point 0.3 outside the outline and 0.3 beyond the face gives
        // 0.4 and 0.4, so about 0.566 - 0.1 = 0.466. Inside the core the nearer of the two limits
        // counts.
        const Vec2 past = Vec2(PlaneDistance(point), std::abs(point.z) - extent.max.z) + bevel;
        return glm::length(glm::max(past, 0.0f)) + std::min(std::max(past.x, past.y), 0.0f) - bevel;
    }

    Mesh Tessellate(const Fineness& fineness) const override {
        const Outline rim = figure.Drawn(fineness.tolerance);
        const std::vector<Vec2> normals = OutwardNormals(rim, true);
        const int steps = std::max(RoundToInt(float(CircleSteps(bevel, fineness.tolerance)) / 4), 1);
        Mesh mesh;
        for (const int face : {-1, 1}) {
            for (int step = 0; step <= steps; ++step) {
                // The rings run from the face at -z over its bevel to the wall, then over the
                // other bevel to the face at +z. Leans go from -90 to 0 degrees on the first side
                // and from 0 to 90 on the second; the wall is the gap between the two sets.
                const Vec2 lean = Around(float(face < 0 ? step - steps : step) / float(steps) / 4);
                for (size_t i = 0; i < rim.size(); ++i) {
                    // The core lies one bevel inside the rim and the face, so a lean of 0 comes
                    // back out to the rim itself.
                    const Vec3 core(rim[i] - normals[i] * bevel, float(face) * (extent.max.z - bevel));
                    const Vec3 normal(normals[i] * lean.x, lean.y);
                    mesh.vertices.push_back({core + normal * bevel, normal});
                }
            }
        }
        mesh.JoinGrid(2 * (steps + 1), rim.size(), true);
        // The first ring starts at vertex 0 and the last one here. Both match the rim point for
        // point, so one triangulation closes both faces. They face opposite ways with the same
        // winding, which is why Orient follows.
        const uint32_t back = uint32_t(mesh.vertices.size() - rim.size());
        for (const auto [a, b, c] : Triangulate(rim)) {
            mesh.triangles.push_back({{a, b, c}});
            mesh.triangles.push_back({{back + a, back + b, back + c}});
        }
        mesh.Orient();
        return mesh;
    }

protected:
    virtual float PlaneDistance(Vec2 point) const { return OutlineDistance(outline, true, point); }

    Figure figure;

private:
    Outline outline;
    float bevel = 0;
};

/// A flat rectangle, with a quicker field.
class Box : public Flat {
public:
    // The corner radius may not exceed either half side, or the inner rectangle that PlaneDistance
    // measures from would have a negative size.
    Box(Vec3 half, const Node& node)
        : Flat({{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}}, half.z * 2, node),
          corner(std::min({figure.rounding, half.x, half.y})) {}

private:
    float PlaneDistance(Vec2 point) const override {
        // The same shrink and regrow as in Flat, applied to the rectangle's corners. By symmetry
        // one quadrant is enough, and no outline has to be searched.
        const Vec2 past = glm::abs(point) - Vec2(extent.max) + corner;
        return glm::length(glm::max(past, 0.0f)) + std::min(std::max(past.x, past.y), 0.0f) - corner;
    }

    float corner;
};

template <class Vector>
Vector Positive(Vector size, const Node& node) {
    for (int i = 0; i < size.length(); ++i) {
        // Written as a negation so that NaN fails too, along with 0, negative and infinite sizes.
        if (!(size[i] > 0 && size[i] < kInfinity)) node.Fail("sizes must be above 0");
    }
    return size;
}

Outline ReadOutline(const Node& points) {
    Outline outline;
    for (const Vec4& point : ReadPath(points)) outline.emplace_back(point);
    return outline;
}

float ReadDepth(const Node& node) {
    // Positive works on vectors, so the single number is widened to one and taken back.
    return Positive(Vec2(node.Require("depth").AsFloat()), node).x;
}

using SolidPointer = std::shared_ptr<const Solid>;

SolidPointer ReadTube(const Node& points, const Node& node) {
    constexpr int kSteps = 5;
    Path path = ReadPath(points);
    for (size_t i = 0; i < path.size(); ++i) {
        // A negative radius marks a point that has none of its own. It gets one by its place in
        // the list, not by length: with radii from 1 to 0.2, the third of five points gets 0.6.
        // The key `radius` is required only if such a point exists.
        if (path[i].w >= 0) continue;
        const Vec2 radii = node.Require("radius").AsVec2();
        path[i].w = Lerp(radii.x, radii.y, float(i) / float(path.size() - 1));
    }
    const int steps = node["smooth"].Or(true) ? kSteps : 1;
    auto tube = std::make_shared<Tube>(Spline(path, steps, node["closed"].Or(false)));
    // Thinness follows the mean radius, so single points may taper to 0, but a tube without any
    // width fails.
    Positive(Vec2(tube->thinness), points);
    return tube;
}

SolidPointer ReadLathe(const Node& points, const Node& node) {
    Outline profile = ReadOutline(points);
    const bool isClosed = node["closed"].Or(false);
    if (!isClosed) {
        // An open profile is led to the axis at both ends, which closes the solid with flat caps.
        // Where it already touches the axis, Figure drops the repeated point.
        profile.insert(profile.begin(), {0, profile.front().y});
        profile.emplace_back(0, profile.back().y);
    }
    return std::make_shared<Lathe>(profile, isClosed, node);
}

SolidPointer ReadCylinder(const Node& size, const Node& node) {
    // The size is radius and height, and halving the height centres the cylinder on the origin.
    const Vec2 corner = Positive(size.AsVec2(), size) * Vec2(1, 0.5f);
    return std::make_shared<Lathe>(Outline{{0, -corner.y}, {corner.x, -corner.y}, corner, {0, corner.y}}, false, node);
}

SolidPointer ReadCone(const Node& size, const Node& node) {
    const Vec2 base = Positive(Vec2(size.AsVec3()), size);
    // Stands on y = 0. The third number is the radius at the top; it is not checked by Positive,
    // so it may be 0. A size given as a single number is multiplied by false and so comes to a
    // point, where the two equal corners merge in Figure.
    return std::make_shared<Lathe>(Outline{{0, 0}, {base.x, 0}, {size.AsVec3().z * size.isList(), base.y}, {0, base.y}},
                                   false, node);
}

SolidPointer ReadTorus(const Node& size, const Node& node) {
    const Vec2 radii = Positive(size.AsVec2(), size);
    const float inner = radii.x - radii.y, outer = radii.x + radii.y;
    // The ring begins as a square profile, which a rounding of half its side turns into a circle.
    // A size of 2 and 0.5 spans radii from 1.5 to 2.5, rounded by 0.5.
    const Node fullyRound = Node::Map({{Node::Scalar("round"), size.isList() ? size[1] : size}}, node);
    return std::make_shared<Lathe>(Outline{{inner, -radii.y}, {outer, -radii.y}, {outer, radii.y}, {inner, radii.y}},
                                   true, fullyRound.MergedWith(node));
}

SolidPointer ReadStar(const Node& size, const Node& node) {
    const int corners = 2 * Clamp(size[0].AsInt(), 2, 64);
    Outline outline;
    for (int i = 0; i < corners; ++i) {
        // Outer and inner radii alternate, and the quarter turn puts the first point at the top: 5
        // points make 10 corners, 36 degrees apart.
        outline.push_back(Around(float(i) / float(corners) + 0.25f) * size[1 + i % 2].AsFloat());
    }
    return std::make_shared<Flat>(outline, ReadDepth(node), node);
}

SolidPointer ReadBall(const Node& radii, const Node&) {
    return std::make_shared<Ball>(Positive(radii.AsVec3(), radii));
}

SolidPointer ReadBox(const Node& size, const Node& node) {
    return std::make_shared<Box>(Positive(size.AsVec3(), size) / 2.0f, node);
}

SolidPointer ReadFlat(const Node& points, const Node& node) {
    return std::make_shared<Flat>(ReadOutline(points), ReadDepth(node), node);
}

// A reader gets the value under its key and the whole entry as well, for options such as `round`
// or `depth`.
constexpr std::pair<std::string_view, SolidPointer (*)(const Node& value, const Node& node)> kSolidReaders[] = {
    {"ball", ReadBall},   {"box", ReadBox},     {"tube", ReadTube}, {"cylinder", ReadCylinder}, {"cone", ReadCone},
    {"torus", ReadTorus}, {"lathe", ReadLathe}, {"flat", ReadFlat}, {"star", ReadStar},
};

}  // namespace

// Goes on through the whole table after a match, so that a second shape in the entry is reported
// instead of ignored. The result is null if the entry names no shape.
std::shared_ptr<const Solid> ReadSolid(const Node& node) {
    SolidPointer solid;
    for (const auto& [key, read] : kSolidReaders) {
        if (!node[key]) continue;
        if (solid) node[key].Fail("one entry holds one shape; list several under \"shapes\"");
        solid = read(node[key], node);
    }
    return solid;
}

}  // namespace bake::model
