#pragma once

#include <filesystem>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Format.h"
#include "engine/base/Math.h"

/// A mistake in a content file. Its text begins with the file and line. Whoever began the load catches it.
struct ContentError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// A read-only value of a YAML file that knows where it was written. Copies share the value.
/// Asking for the wrong kind of value throws a ContentError.
class Node {
public:
    struct Entry;

    /// An absent value, as a look-up that fails gives.
    Node() = default;

    /// `name` is what errors call the file.
    static Node LoadFile(const std::filesystem::path& path, std::string_view name);
    static Node Parse(std::string_view yaml, std::string_view name = "text");

    /// Values made by code; errors about them point at `origin`.
    static Node Scalar(std::string text, const Node& origin = {});
    static Node List(std::vector<Node> items, const Node& origin = {});
    static Node Map(std::vector<Entry> entries, const Node& origin = {});

    /// Whether the value is there at all, even if empty.
    explicit operator bool() const { return data != nullptr; }
    /// Absent, or written as nothing, `~` or `null`. It reads as an empty list or map.
    bool isNull() const;
    bool isScalar() const;
    bool isList() const;
    bool isMap() const;

    std::span<const Node> items() const;
    /// In the order written.
    std::span<const Entry> entries() const;
    /// The items of a list or the entries of a map; otherwise 0.
    size_t size() const;
    /// Absent when this is not a map or lacks the key.
    const Node& operator[](std::string_view key) const;
    const Node& operator[](size_t index) const;
    const Node& Require(std::string_view key) const;
    /// Fails on any other key, calling this map `what`.
    void AllowKeys(std::string_view what, std::initializer_list<std::string_view> keys) const;

    const std::string& text() const;
    bool AsBool() const;
    /// Numbers may be sums: `2 * (1 + 0.5)`, with + - * / %, comparisons, pi, inf, sin, cos, tan and atan in degrees,
    /// sqrt, abs, floor, ceil, round, min and max.
    double AsDouble() const;
    float AsFloat() const { return static_cast<float>(AsDouble()); }
    int64_t AsInt64() const;
    int AsInt() const;
    /// One number stands for all components.
    Vec2 AsVec2() const;
    /// One number stands for all components; two leave z at `z`.
    Vec3 AsVec3(float z = 0) const;
    Vec4 AsVec4() const;
    /// `ffcc00`, `ffcc0080` (with or without "#"), `[r, g, b]`, `[r, g, b, a]`, white, black or clear.
    Color AsColor() const;
    /// A name; for flags also a list of names.
    int64_t AsEnum(const EnumInfo& info) const;
    template <NamedEnum E>
    E AsEnum() const {
        return static_cast<E>(AsEnum(DescribeEnum(E{})));
    }

    /// The value, or the fallback when it is absent.
    float Or(float fallback) const { return data ? AsFloat() : fallback; }
    int Or(int fallback) const { return data ? AsInt() : fallback; }
    bool Or(bool fallback) const { return data ? AsBool() : fallback; }
    Vec2 Or(Vec2 fallback) const { return data ? AsVec2() : fallback; }
    Vec3 Or(Vec3 fallback) const { return data ? AsVec3(fallback.z) : fallback; }
    Color Or(Color fallback) const { return data ? AsColor() : fallback; }
    std::string Or(const char* fallback) const { return data ? text() : fallback; }

    /// This value with another laid over it: maps merge key by key, anything else is replaced.
    Node MergedWith(const Node& over) const;
    /// This value with every `$name` or `${name}` of the map `values` filled in. Other names stay as they are.
    Node Substituted(const Node& values) const;
    Node Without(std::string_view key) const;

    /// "file:line".
    std::string where() const;
    std::string_view file() const;
    bool hasOrigin() const;
    /// The same for all copies of one value.
    const void* identity() const { return data.get(); }

    template <class... Args>
    [[noreturn]] void Fail(std::string_view pattern, const Args&... args) const {
        throw ContentError(where() + ": " + Format(pattern, args...));
    }

private:
    struct Data;
    friend class YamlReader;

    static Node Make(Data value, const Node& origin);
    [[noreturn]] void FailExpecting(std::string_view expected) const;
    Node SubstitutedScalar(const Node& values) const;

    std::shared_ptr<const Data> data;
};

struct Node::Entry {
    Node key;
    Node value;
};
