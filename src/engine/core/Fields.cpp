/*
 * Loads, finds and copies the members of a class through type-erased fields. Each Add pairs a
 * batch of members with the names in the macro's text; loading then matches the keys of a node to
 * those names, and copying pairs two lists by position. Fields point into the instance that listed
 * them, so they must not outlive it. The rest resolves references to scene objects and reads the
 * plain value types.
 */
#include "engine/core/Fields.h"

#include <algorithm>

#include "engine/base/Text.h"
#include "engine/core/Component.h"

void CloneMap::Seal() {
    std::ranges::sort(copies);
}

void CloneMap::Remap(RefBase& ref) const {
    const Referent* original = ref.referent();
    // The binary search relies on Seal having sorted the pairs. A Ref that is null or points
    // outside the cloned subtree finds no match and stays as it is.
    const auto found = std::ranges::lower_bound(copies, original, {}, &decltype(copies)::value_type::first);
    if (found != copies.end() && found->first == original) ref.PointAt(found->second);
}

void Fields::Add(std::string_view names, std::initializer_list<Field> members) {
    // Bases add their fields first, so the last Add leaves this at the most derived batch. After a
    // base with two fields and a class with three it is 2.
    firstOwn = list.size();
    list.insert(list.end(), members);
    for (size_t i = firstOwn; i < list.size(); ++i) {
        const size_t comma = std::min(names.find(','), names.size());
        std::string_view name = names.substr(0, comma);
        // `Required(_visuals)` is cut to `_visuals`. A name without parentheses, as AUTHORED_AS
        // may give, comes through whole, since npos + 1 wraps to 0.
        if (list[i].isRequired) name = name.substr(0, name.find(')')).substr(name.find('(') + 1);
        list[i].name = Trim(name);
        // The last name has no comma after it, so the length is capped to take just what is left.
        names.remove_prefix(std::min(comma + 1, names.size()));
    }
}

std::optional<Field> Fields::Find(std::string_view path) const {
    const size_t dot = path.find('.');
    const auto found = std::ranges::find(list, path.substr(0, dot), &Field::name);
    if (found == list.end()) return std::nullopt;
    if (dot == path.npos) return *found;
    Fields inner;
    // A field that is no struct describes nothing, so the search inside it comes back empty.
    found->kind->describe(found->value, inner);
    return inner.Find(path.substr(dot + 1));
}

const Field& Fields::Named(const Node& key, std::string_view typeName) const {
    // The empty key stands for a lone value, as it does where one has been merged with a map.
    if (key.text().empty()) {
        if (list.empty()) key.Fail("{0} has no fields", typeName);
        return list[firstOwn];
    }
    if (const auto field = std::ranges::find(list, key.text(), &Field::name); field != list.end()) return *field;
    std::vector<std::string_view> names;
    for (const Field& known : list) names.push_back(known.name);
    key.Fail("{0} has no field \"{1}\"{2}", typeName, key.text(), Suggestion(key.text(), names));
}

void Fields::Load(const Node& node, const LoadContext& context, std::string_view typeName) const {
    if (!node.isMap() && !node.isNull()) Named(Node::Scalar("", node), typeName).Load(node, context);
    if (node.isMap()) {
        for (const auto& [key, value] : node.entries()) Named(key, typeName).Load(value, context);
    }
    const Node& lone = node.isMap() ? node[""] : node;
    for (size_t i = 0; i < list.size(); ++i) {
        // A lone value counts as given for the first own field. With `Required(_visuals), speed`,
        // a plain `Body` passes, while `{speed: 2}` fails. A null value counts as missing.
        const bool given = !node[list[i].name].isNull() || (i == firstOwn && !lone.isNull());
        if (list[i].isRequired && !given) node.Fail("{0} needs its field \"{1}\"", typeName, list[i].name);
    }
}

void Fields::CopyFrom(const Fields& source, const CloneMap& map) const {
    // The copy functions cast untyped pointers by the kind in this list, so both lists must
    // describe the same class.
    for (size_t i = 0; i < list.size(); ++i) list[i].kind->copy(list[i].value, source.list[i].value, map);
}

Referent* FindIn(Object& object, const std::type_info& pointerType) {
    if (TypeName(pointerType) == "Object") return &object;
    for (Component* component : object.components()) {
        if (component->IsA(pointerType)) return component;
    }
    return nullptr;
}

Referent* ResolveReference(const Node& path, const LoadContext& context, const std::type_info& pointerType) {
    // Null is accepted before the owner is checked, so a record may hold an empty reference but
    // not a path.
    if (path.isNull()) return nullptr;
    if (!context.owner) path.Fail("a record cannot refer to an object of the scene");
    Referent* found = FindIn(context.owner->Locate(path), pointerType);
    if (!found) path.Fail("\"{0}\" has no {1}", path.text(), TypeName(pointerType));
    return found;
}

void LoadPlain(bool& value, const Node& node) {
    value = node.AsBool();
}
void LoadPlain(int& value, const Node& node) {
    value = node.AsInt();
}
void LoadPlain(int64_t& value, const Node& node) {
    value = node.AsInt64();
}
void LoadPlain(float& value, const Node& node) {
    value = node.AsFloat();
}
void LoadPlain(double& value, const Node& node) {
    value = node.AsDouble();
}
void LoadPlain(std::string& value, const Node& node) {
    value = node.isNull() ? "" : node.text();
}
void LoadPlain(Vec2& value, const Node& node) {
    value = node.AsVec2();
}
void LoadPlain(Vec3& value, const Node& node) {
    value = node.AsVec3(value.z);
}
void LoadPlain(Vec4& value, const Node& node) {
    value = node.AsVec4();
}
void LoadPlain(Quat& value, const Node& node) {
    value = node.isScalar() ? Euler(0, 0, node.AsFloat()) : Euler(node.AsVec3());
}
void LoadPlain(Color& value, const Node& node) {
    value = node.AsColor();
}
void LoadPlain(Node& value, const Node& node) {
    value = node;
}

void LoadPlain(Rect& value, const Node& node) {
    const Vec4 numbers = node.AsVec4();
    value = {numbers.x, numbers.y, numbers.z, numbers.w};
}

void LoadPlain(Bounds& value, const Node& node) {
    node.AllowKeys("a box", {"center", "size"});
    // Half the size is stored: `size: [2, 4, 6]` is kept as [1, 2, 3]. A missing key falls back on
    // what the value already had.
    value = {node["center"].Or(value.center), node["size"].Or(value.size()) / 2.0f};
}

void LayerMask::Load(const Node& node, const LoadContext&) {
    if (node.isScalar()) {
        *this = node.text() == "all" ? kAllLayers : LayerMask(node.AsEnum<Layer>());
        return;
    }
    // A list replaces the earlier mask instead of adding to it, so an empty list selects no layer.
    bits = 0;
    for (const Node& layer : node.items()) *this = *this | layer.AsEnum<Layer>();
}
