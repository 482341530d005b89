#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/base/Enum.h"
#include "engine/base/Node.h"
#include "engine/core/Ref.h"

// How content reaches the members of a class. A field may be a number, bool, string, vector, Quat (Euler angles),
// Color, Rect, Bounds, Node, ENUM, Ref, AUTHORED_STRUCT, or an optional, vector, array or map of those; a unique_ptr to
// a Record; or any type with `void Load(const Node&, const LoadContext&)`. A type of that last kind that holds a Ref
// also needs `void Remap(const CloneMap&)`.

class Authored;
class Fields;
class Object;
class TemplateBase;
class AssetBase;

/// What a walk over loaded fields is shown: each template and asset that they hold, and each record that they own.
class FieldVisitor {
public:
    virtual void Visit(const TemplateBase& field) = 0;
    virtual void Visit(const AssetBase& field) = 0;
    virtual void Visit(Authored& ownedRecord) = 0;

protected:
    ~FieldVisitor() = default;
};

/// Where a value is being loaded.
struct LoadContext {
    Object* owner = nullptr;  ///< The object from which references are looked up; none in a record.
    Node node;                ///< What content says about the component or record as a whole.
};

/// While a subtree is cloned: which copy stands for which original.
class CloneMap {
public:
    void Add(const Referent& original, Referent& copy) { copies.push_back({&original, &copy}); }
    /// Call once, between the last Add and the first Remap.
    void Seal();
    /// Turns a Ref into the subtree to the copy, and keeps any other.
    void Remap(RefBase& ref) const;

private:
    std::vector<std::pair<const Referent*, Referent*>> copies;
};

/// What can be done with a field whose type is not known.
struct FieldKind {
    const std::type_info& type;
    void (*load)(void* value, const Node& node, const LoadContext& context);
    void (*copy)(void* to, const void* from, const CloneMap& map);
    void (*describe)(void* value, Fields& fields);  ///< Lists the fields of an AUTHORED_STRUCT; nothing for others.
    void (*visit)(void* value, FieldVisitor& visitor);
};

template <class T>
struct FieldKindOf;

/// One authored member of one instance.
struct Field {
    template <class T>
    requires(!std::same_as<std::remove_const_t<T>, Field>) Field(T& member)
        : value(&member), kind(&FieldKindOf<T>::kind) {}

    /// Null when the member has another type.
    template <class T>
    T* As() const {
        return kind->type == typeid(T) ? static_cast<T*>(value) : nullptr;
    }

    void Load(const Node& node, const LoadContext& context) const { kind->load(value, node, context); }
    void Visit(FieldVisitor& visitor) const { kind->visit(value, visitor); }

    std::string_view name;
    void* value;
    const FieldKind* kind;
    bool isRequired = false;
};

/// Marks a field that content must give: `AUTHORED(Component, Required(_visuals), speed)`.
template <class T>
Field Required(T& member) {
    Field field(member);
    field.isRequired = true;
    return field;
}

/// The authored members of one instance, those of its bases first.
class Fields {
public:
    /// `names` is the text of the list that gave `members`.
    void Add(std::string_view names, std::initializer_list<Field> members);

    /// "outer.inner" reaches into a struct.
    std::optional<Field> Find(std::string_view path) const;
    /// Sets the fields that the node names. A node that is no map sets the first field that the class itself declares.
    void Load(const Node& node, const LoadContext& context, std::string_view typeName) const;
    void CopyFrom(const Fields& source, const CloneMap& map) const;

    auto begin() const { return list.begin(); }
    auto end() const { return list.end(); }

private:
    const Field& Named(const Node& key, std::string_view typeName) const;

    std::vector<Field> list;
    size_t firstOwn = 0;
};

/// Lets the engine reach what the macros declare, in whichever section of a class they stand.
struct AuthoredAccess {
    template <class T>
    static constexpr bool isStruct = requires(T& value, Fields& fields) {
        value.DescribeStruct(fields);
    };

    template <class T>
    static void DescribeStruct(T& value, Fields& fields) {
        value.DescribeStruct(fields);
    }
    template <class Base>
    static void DescribeFields(Base& self, Fields& fields) {
        self.Base::DescribeFields(fields);
    }
    template <class Base, class Methods>
    static void DescribeMethods(Base& self, Methods& methods) {
        self.Base::DescribeMethods(methods);
    }
};

/// Lists what content may set on a component or record, besides what `Base` lists. Cloning copies just these.
#define AUTHORED(Base, ...)                                  \
    friend struct ::AuthoredAccess;                          \
    void DescribeFields(Fields& list) override {             \
        ::AuthoredAccess::DescribeFields<Base>(*this, list); \
        DescribeOwnFields(list);                             \
    }                                                        \
    void DescribeOwnFields(Fields& authoredFields) {         \
        authoredFields.Add(#__VA_ARGS__, {__VA_ARGS__});     \
    }

/// For members that content knows by other names: `AUTHORED_AS(Component, "size, pivot", _size, _pivot)`.
#define AUTHORED_AS(Base, names, ...)                        \
    friend struct ::AuthoredAccess;                          \
    void DescribeFields(Fields& list) override {             \
        ::AuthoredAccess::DescribeFields<Base>(*this, list); \
        list.Add(names, {__VA_ARGS__});                      \
    }

/// AUTHORED for a plain struct, which stays an aggregate. A derived struct lists its base's members again.
#define AUTHORED_STRUCT(...)                             \
    friend struct ::AuthoredAccess;                      \
    void DescribeStruct(Fields& authoredFields) {        \
        authoredFields.Add(#__VA_ARGS__, {__VA_ARGS__}); \
    }

/// The name of a class as the code spells it. `pointerType` is `typeid(T*)`, which a mere declaration of T allows.
std::string_view TypeName(const std::type_info& pointerType);

template <class T>
std::string_view TypeName() {
    return TypeName(typeid(T*));
}

/// The object itself for `typeid(Object*)`, else its first component of that type, if it has one.
Referent* FindIn(Object& object, const std::type_info& pointerType);
/// The object that a path names, or with another `pointerType` than Object's its component of that type.
/// See Object::Locate. Null for a null node.
Referent* ResolveReference(const Node& path, const LoadContext& context, const std::type_info& pointerType);
/// Makes a record from `{fields}` or, for a derived type, `{TypeName: {fields}}`.
std::unique_ptr<Authored> LoadInlineRecord(const Node& node, const LoadContext& context,
                                           const std::type_info& pointerType);
std::unique_ptr<Authored> CloneRecord(const Authored& record, const CloneMap& map);

void LoadPlain(bool& value, const Node& node);
void LoadPlain(int& value, const Node& node);
void LoadPlain(int64_t& value, const Node& node);
void LoadPlain(float& value, const Node& node);
void LoadPlain(double& value, const Node& node);
void LoadPlain(std::string& value, const Node& node);
void LoadPlain(Vec2& value, const Node& node);
/// `[x, y]` keeps the z that the value had.
void LoadPlain(Vec3& value, const Node& node);
void LoadPlain(Vec4& value, const Node& node);
/// `[x, y, z]`, or one number for a turn about z.
void LoadPlain(Quat& value, const Node& node);
void LoadPlain(Color& value, const Node& node);
/// `[x, y, width, height]`.
void LoadPlain(Rect& value, const Node& node);
/// `{center:, size:}`.
void LoadPlain(Bounds& value, const Node& node);
void LoadPlain(Node& value, const Node& node);

template <class T, template <class...> class Family>
inline constexpr bool kIsKindOf = false;
template <class... Args, template <class...> class Family>
inline constexpr bool kIsKindOf<Family<Args...>, Family> = true;

template <class T>
concept MapField = requires {
    typename T::mapped_type;
};
template <class T>
concept ArrayField = std::same_as<T, std::array<typename T::value_type, std::tuple_size<T>::value>>;

template <class T>
void LoadValue(T& value, const Node& node, const LoadContext& context);

template <class T>
void LoadValue(Ref<T>& ref, const Node& node, const LoadContext& context) {
    ref.PointAt(ResolveReference(node, context, typeid(T*)));
}

template <class T>
void LoadValue(std::unique_ptr<T>& record, const Node& node, const LoadContext& context) {
    record.reset(static_cast<T*>(LoadInlineRecord(node, context, typeid(T*)).release()));
}

/// Fills a struct from its fields, whether or not it has a Load of its own.
template <class T>
void LoadStruct(T& value, const Node& node, const LoadContext& context) {
    Fields fields;
    AuthoredAccess::DescribeStruct(value, fields);
    fields.Load(node, context, TypeName<T>());
}

template <class T>
void LoadValue(T& value, const Node& node, const LoadContext& context) {
    if constexpr (requires { value.Load(node, context); }) {
        value.Load(node, context);
    } else if constexpr (AuthoredAccess::isStruct<T>) {
        LoadStruct(value, node, context);
    } else if constexpr (std::is_enum_v<T>) {
        static_assert(NamedEnum<T>, "declare an authored enumeration with ENUM");
        value = node.AsEnum<T>();
    } else if constexpr (kIsKindOf<T, std::optional>) {
        value.reset();
        if (!node.isNull()) LoadValue(value.emplace(), node, context);
    } else if constexpr (kIsKindOf<T, std::vector>) {
        value.clear();
        value.resize(node.items().size());
        for (size_t i = 0; i < value.size(); ++i) LoadValue(value[i], node[i], context);
    } else if constexpr (ArrayField<T>) {
        if (node.items().size() != value.size()) node.Fail("expected a list of {0} values", value.size());
        for (size_t i = 0; i < value.size(); ++i) LoadValue(value[i], node[i], context);
    } else if constexpr (MapField<T>) {
        value.clear();
        for (const Node::Entry& entry : node.entries()) {
            typename T::key_type key{};
            LoadValue(key, entry.key, context);
            LoadValue(value[key], entry.value, context);
        }
    } else {
        LoadPlain(value, node);
    }
}

/// Shows the visitor what a loaded value holds, through its containers and structs.
template <class T>
void VisitValue(T& value, FieldVisitor& visitor) {
    if constexpr (requires { value.ShowTo(visitor); }) {
        value.ShowTo(visitor);
    } else if constexpr (kIsKindOf<T, std::unique_ptr>) {
        if (value) visitor.Visit(static_cast<Authored&>(*value));
    } else if constexpr (AuthoredAccess::isStruct<T>) {
        Fields fields;
        AuthoredAccess::DescribeStruct(value, fields);
        for (const Field& field : fields) field.Visit(visitor);
    } else if constexpr (kIsKindOf<T, std::optional>) {
        if (value) VisitValue(*value, visitor);
    } else if constexpr (kIsKindOf<T, std::vector> || ArrayField<T>) {
        if constexpr (!std::same_as<typename T::value_type, bool>) {
            for (auto& item : value) VisitValue(item, visitor);
        }
    } else if constexpr (MapField<T>) {
        for (auto& entry : value) VisitValue(entry.second, visitor);
    }
}

template <class T>
void CopyValue(T& to, const T& from, const CloneMap& map) {
    if constexpr (requires { to.Remap(map); }) {
        to = from;
        to.Remap(map);
    } else if constexpr (kIsKindOf<T, Ref>) {
        to = from;
        map.Remap(to);
    } else if constexpr (kIsKindOf<T, std::unique_ptr>) {
        to.reset(from ? static_cast<typename T::pointer>(CloneRecord(*from, map).release()) : nullptr);
    } else if constexpr (AuthoredAccess::isStruct<T>) {
        // A struct with its own Load may hold more than its fields.
        if constexpr (requires(Node node, LoadContext context) { to.Load(node, context); }) to = from;
        Fields toFields, fromFields;
        AuthoredAccess::DescribeStruct(to, toFields);
        AuthoredAccess::DescribeStruct(const_cast<T&>(from), fromFields);
        toFields.CopyFrom(fromFields, map);
    } else if constexpr (kIsKindOf<T, std::optional>) {
        to.reset();
        if (from) CopyValue(to.emplace(), *from, map);
    } else if constexpr (kIsKindOf<T, std::vector> || ArrayField<T>) {
        if constexpr (!ArrayField<T>) to.resize(from.size());
        for (size_t i = 0; i < from.size(); ++i) CopyValue(to[i], from[i], map);
    } else if constexpr (MapField<T>) {
        to.clear();
        for (const auto& [key, value] : from) CopyValue(to[key], value, map);
    } else {
        to = from;
    }
}

template <class T>
struct FieldKindOf {
    static void Load(void* value, const Node& node, const LoadContext& context) {
        LoadValue(*static_cast<T*>(value), node, context);
    }

    static void Copy(void* to, const void* from, const CloneMap& map) {
        CopyValue(*static_cast<T*>(to), *static_cast<const T*>(from), map);
    }

    static void Describe([[maybe_unused]] void* value, [[maybe_unused]] Fields& fields) {
        if constexpr (AuthoredAccess::isStruct<T>) AuthoredAccess::DescribeStruct(*static_cast<T*>(value), fields);
    }

    static void Visit(void* value, FieldVisitor& visitor) { VisitValue(*static_cast<T*>(value), visitor); }

    static constexpr FieldKind kind{typeid(T), &Load, &Copy, &Describe, &Visit};
};
