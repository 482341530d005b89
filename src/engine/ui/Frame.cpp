/*
 * Works out the rectangle of each UI object from its parent's rectangle, and moves the object to
 * match. `SyncWithin` does the sums; `Sync` first brings the frames above up to date through
 * `rect`. `placedAt` remembers where the object was last put, so a different position means that
 * something else moved it, and that move is taken into `_position`. Setters that change the layout
 * therefore sync before they change a field, or such a move would be measured against the new
 * layout.
 */
#include "engine/ui/Frame.h"

#include "engine/base/Text.h"

REGISTER(Frame);

namespace {

struct NamedAnchor {
    std::string_view name;
    Vec2 min, max;
};

// clang-format off
const NamedAnchor kNamedAnchors[] = {
    {"top-left", {0, 1}, {0, 1}},      {"top", {0.5f, 1}, {0.5f, 1}},          {"top-right", {1, 1}, {1, 1}},
    {"left", {0, 0.5f}, {0, 0.5f}},    {"center", {0.5f, 0.5f}, {0.5f, 0.5f}}, {"right", {1, 0.5f}, {1, 0.5f}},
    {"bottom-left", {0, 0}, {0, 0}},   {"bottom", {0.5f, 0}, {0.5f, 0}},       {"bottom-right", {1, 0}, {1, 0}},
    {"fill-top", {0, 1}, {1, 1}},      {"fill-x", {0, 0.5f}, {1, 0.5f}},       {"fill-bottom", {0, 0}, {1, 0}},
    {"fill-left", {0, 0}, {0, 1}},     {"fill-y", {0.5f, 0}, {0.5f, 1}},       {"fill-right", {1, 0}, {1, 1}},
    {"fill", {0, 0}, {1, 1}},
};
// clang-format on

const NamedAnchor& FindAnchor(const Node& name) {
    std::vector<std::string_view> names;
    for (const NamedAnchor& anchor : kNamedAnchors) {
        if (anchor.name == name.text()) return anchor;
        names.push_back(anchor.name);
    }
    // `Fail` must not return, since there is no anchor to give back.
    name.Fail("there is no anchor \"{0}\"{1}", name.text(), Suggestion(name.text(), names));
}

Margins ReadMargins(std::span<const Node> values, const Node& where) {
    const size_t count = values.size();
    if (count == 0) return {};
    if (count == 3 || count > 4) where.Fail("margins are one, two or four numbers");
    // The remainder repeats short lists: one number serves all sides, and [10, 20] gives left 10,
    // top 20, right 10, bottom 20.
    return {values[0].AsFloat(), values[1 % count].AsFloat(), values[2 % count].AsFloat(), values[3 % count].AsFloat()};
}

}  // namespace

void Alignment::Load(const Node& node, const LoadContext&) {
    const bool isName = node.isScalar() && std::isalpha(static_cast<unsigned char>(node.text()[0]));
    // A name stands for the middle of its anchors: `fill-left`, from (0, 0) to (0, 1), gives (0,
    // 0.5).
    const Vec2 point = isName ? (FindAnchor(node).min + FindAnchor(node).max) / 2.0f : node.AsVec2();
    *this = {point.x, point.y};
}

Rect Margins::Inside(const Rect& rect) const {
    // y runs upwards, so the bottom margin moves the corner and the top one only takes from the
    // height.
    return {rect.x + left, rect.y + bottom, rect.width - total().x, rect.height - total().y};
}

void Margins::Load(const Node& node, const LoadContext&) {
    *this = ReadMargins(node.isList() ? node.items() : std::span(&node, 1), node);
}

Frame& Frame::Of(Object& object) {
    Frame* frame = object.GetComponent<Frame>();
    return frame ? *frame : object.AddComponent<Frame>();
}

void Frame::OnLoaded(const LoadContext& context) {
    if (place.isNull()) return;
    // `place` is emptied as it is read, so the shorthand is applied once.
    const Node written = std::exchange(place, {});
    const std::span<const Node> items = written.isList() ? written.items() : std::span(&written, 1);
    if (items.empty()) written.Fail("expected [anchor, x, y, width, height]");

    const NamedAnchor& anchor = FindAnchor(items[0]);
    const std::span<const Node> numbers = items.subspan(1);
    _anchorMin = anchor.min;
    _anchorMax = anchor.max;
    // The pivot follows the anchor unless content gives one, so `top-right` measures from the
    // parent's corner to the frame's own.
    if (!context.node["pivot"]) _pivot.Load(items[0], context);

    if (anchor.name == "fill") {
        const Margins margins = ReadMargins(numbers, written);
        // Margins become a negative size. With left 30, the others 10 and a centred pivot, the
        // size is (-40, -20) and the position (30, 10) + (-20, -10) = (10, 0).
        _size = -margins.total();
        _position = Vec2(margins.left, margins.bottom) + _size * pivot();
        return;
    }
    if (numbers.size() % 2 != 0 || numbers.size() > 4) written.Fail("expected [anchor, x, y, width, height]");
    if (numbers.size() >= 2) _position = {numbers[0].AsFloat(), numbers[1].AsFloat()};
    if (numbers.size() == 4) _size = {numbers[2].AsFloat(), numbers[3].AsFloat()};
}

void Frame::OnCloned(const Component& original, const CloneMap&) {
    // Without this the clone's first `Sync` would take its object's position for a starting offset
    // and add it to `_position` again.
    placedAt = static_cast<const Frame&>(original).placedAt;
}

Vec2 Frame::position() {
    Sync();
    return _position;
}

void Frame::SetPosition(Vec2 position) {
    Sync();
    _position = position;
    Sync();
}

void Frame::SetSize(Vec2 size) {
    if (size == _size) return;
    Sync();
    _size = size;
    // The frames below are synced as well, since their rectangles may hang on this size.
    SyncDown();
}

void Frame::SetAnchors(Vec2 min, Vec2 max) {
    if (min == _anchorMin && max == _anchorMax) return;
    Sync();
    _anchorMin = min;
    _anchorMax = max;
    SyncDown();
}

void Frame::SetPivot(Vec2 pivot) {
    Sync();
    _pivot = {pivot.x, pivot.y};
    Sync();
}

Rect Frame::rect() {
    Sync();
    return _rect;
}

void Frame::SetRectSize(Vec2 size) {
    Frame* parent = _anchorMin == _anchorMax ? nullptr : parentFrame();
    // Takes off what the anchors already span: for 300 in a parent 800 wide with anchors 0 and 1,
    // the size is -500.
    SetSize(size - (parent ? parent->rect().size() * (_anchorMax - _anchorMin) : Vec2()));
}

Rect Frame::rectInParent() {
    Sync();
    return {_rect.x + placedAt->x, _rect.y + placedAt->y, _rect.width, _rect.height};
}

void Frame::SetRectInParent(const Rect& wanted) {
    // The size goes first, because changing it can move the corner that is then corrected.
    SetRectSize(wanted.size());
    const Vec2 error = wanted.min() - rectInParent().min();
    constexpr float kCloseEnough = 1e-3f;
    if (Length(error) > kCloseEnough) SetPosition(_position + error);
}

std::array<Vec3, 4> Frame::worldCorners() {
    const Vec2 min = rect().min(), max = _rect.max();
    const auto world = [this](float x, float y) { return object().TransformPoint({x, y, 0}); };
    return {world(min.x, min.y), world(min.x, max.y), world(max.x, max.y), world(max.x, min.y)};
}

Vec3 Frame::worldPivot() {
    Sync();
    return object().TransformPoint(Vec3(_rect.min() + _rect.size() * pivot(), 0));
}

Rect Frame::screenRect() {
    // All four corners count, as a turned frame needs a larger box: a square of 100 turned by 45
    // degrees takes about 141.
    Vec2 min(kInfinity), max(-kInfinity);
    for (const Vec3& corner : worldCorners()) {
        min = glm::min(min, Vec2(corner));
        max = glm::max(max, Vec2(corner));
    }
    return {min.x, min.y, max.x - min.x, max.y - min.y};
}

std::optional<Vec2> Frame::ScreenToLocal(Vec2 pixel) {
    Sync();
    // Only the x-y part is inverted, because animations often leave the z scale at 0.
    const Mat4& world = object().matrix();
    // The first two columns are the object's x and y axes and the fourth is its position. A zero
    // determinant means that they are flattened to a line or a point, which has no inverse.
    const glm::mat2 flat{Vec2(world[0]), Vec2(world[1])};
    if (glm::determinant(flat) == 0) return std::nullopt;
    return glm::inverse(flat) * (pixel - Vec2(world[3]));
}

Frame* Frame::parentFrame() const {
    const Object* parent = object().parent();
    return parent ? parent->GetComponentInParent<Frame>(Search::IncludeInactive) : nullptr;
}

void Frame::Sync() {
    Frame* parent = parentFrame();
    SyncWithin(parent ? parent->rect() : Rect{});
}

// Take a parent from (-400, -300) to (400, 300), both anchors and the pivot at its top right,
// position (-10, -10), size (100, 50) and a centred origin. `low` is (400, 300), `atRest` is (350,
// 275), and the object goes to (340, 265), which leaves the right edge at 390.
void Frame::SyncWithin(const Rect& parent) {
    const Vec2 low = parent.min() + parent.size() * _anchorMin;
    const Vec2 span = parent.size() * (_anchorMax - _anchorMin);
    const Vec2 fullSize = span + _size;
    const Vec2 atRest = low + span * pivot() + fullSize * (Vec2(origin) - pivot());

    const Vec3 local = localPosition();
    if (!placedAt) {
        _position += Vec2(local);  // What `at` or `repeat` gave the object.
    } else if (*placedAt != Vec2(local)) {
        // Solved backwards from where the object is now, so the placing below leaves it there.
        _position = Vec2(local) - atRest;
    }
    placedAt = atRest + _position;
    if (*placedAt != Vec2(local)) SetLocalPosition(Vec3(*placedAt, local.z));

    // Compared before `_rect` is overwritten.
    const bool isResized = fullSize != _rect.size();
    _rect = {-fullSize.x * origin.x, -fullSize.y * origin.y, fullSize.x, fullSize.y};
    if (!isResized || !object().activeInHierarchy()) return;
    // Told last, when the rectangle and position are both new; a component that asks for `rect`
    // here finds no further resize, so this doesn't repeat itself.
    object().ForEachComponent<Component>([](Component& sibling) { sibling.OnRectResized(); });
}

void Frame::SyncDown() {
    object().ForEachComponentInChildren<Frame>([](Frame& frame) { frame.Sync(); });
}

Frame& FramedComponent::frame() const {
    if (!_frame) _frame = &Frame::Of(object());
    return *_frame;
}
