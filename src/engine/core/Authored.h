#pragma once

#include "engine/base/Log.h"
#include "engine/base/Shutdown.h"
#include "engine/core/Fields.h"

/// A member function that content may call by name. It takes nothing, or one value of any authored type.
struct Method {
    std::string_view name;
    /// Loads the argument, which throws when it is wrong, and makes the call unless `self` is null.
    void (*call)(Authored* self, const Node& argument, const LoadContext& context);
};

/// What components and records share: content makes them by name and fills their fields.
class Authored : public Referent {
public:
    std::string_view typeName() const;
    /// Whether its class, a base or an interface is that of `typeid(T*)`.
    bool IsA(const std::type_info& pointerType) const;

    Fields fields();
    std::vector<Method> methods();

    /// Runs when every field in the file has been loaded, to refuse a bad combination by `context.node.Fail(...)`.
    /// A clone does not get it, so what a component works out from its fields belongs in OnCreate.
    virtual void OnLoaded(const LoadContext&) {}
    /// Runs only in `zorvi-dev check`, for rules that are slow or span files. Report by Fail or Log::Error.
    virtual void Check(const LoadContext&) {}

private:
    friend struct AuthoredAccess;

    virtual void DescribeFields(Fields&) {}
    virtual void DescribeMethods(std::vector<Method>&) {}
};

/// A configuration record: a file whose one capitalised key names the type, or a value written in place.
class Record : public Authored {
public:
    /// Empty for a record written in place.
    const std::string& address() const { return _address; }

private:
    friend class Content;

    std::string _address;
};

/// The classes that can be made by name or cloned.
namespace Types {

using Factory = std::unique_ptr<Authored> (*)();

bool Register(const std::type_info& pointerType, Factory factory);
/// Null for an unknown name.
std::unique_ptr<Authored> Create(std::string_view name);
/// A fresh instance of the same class.
std::unique_ptr<Authored> CreateLike(const Authored& original);
std::vector<std::string_view> Names();

template <class T>
bool Register() {
    return Register(typeid(T*), []() -> std::unique_ptr<Authored> { return std::make_unique<T>(); });
}

}  // namespace Types

/// Lets content name a component or record. One line in the class's .cpp.
#define REGISTER(...) \
    [[maybe_unused]] static const bool JOIN_TOKENS(registered, __COUNTER__) = Types::Register<__VA_ARGS__>()

template <class Self, class Result>
void CallWithNode(Result (Self::*method)(), Authored* self, const Node& argument, const LoadContext&) {
    if (!argument.isNull()) argument.Fail("this call takes no value");
    if (self) (static_cast<Self*>(self)->*method)();
}

template <class Self, class Result, class Arg>
void CallWithNode(Result (Self::*method)(Arg), Authored* self, const Node& argument, const LoadContext& context) {
    using Plain = std::remove_cvref_t<Arg>;
    if (!argument) context.node.Fail("this call needs a value");
    std::conditional_t<std::same_as<Plain, std::string_view>, std::string, Plain> value{};
    LoadValue(value, argument, context);
    if (self) (static_cast<Self*>(self)->*method)(value);
}

/// Lists up to 16 methods that clicks, animation events, cues and Callbacks may name, besides those of `Base`.
#define CALLABLE(Base, ...)                                         \
    friend struct ::AuthoredAccess;                                 \
    void DescribeMethods(std::vector<Method>& callable) override {  \
        ::AuthoredAccess::DescribeMethods<Base>(*this, callable);   \
        using CallableSelf = std::remove_pointer_t<decltype(this)>; \
        CALLABLE_RESCAN(CALLABLE_EACH(__VA_ARGS__))                 \
    }

#define CALLABLE_EACH(name, ...)                                                                      \
    callable.push_back({#name, [](Authored* self, const Node& argument, const LoadContext& context) { \
                            CallWithNode(&CallableSelf::name, self, argument, context);               \
                        }});                                                                          \
    __VA_OPT__(CALLABLE_AGAIN CALLABLE_PARENTHESES(__VA_ARGS__))
#define CALLABLE_AGAIN() CALLABLE_EACH
#define CALLABLE_PARENTHESES ()
#define CALLABLE_RESCAN(...) CALLABLE_RESCAN4(CALLABLE_RESCAN4(CALLABLE_RESCAN4(CALLABLE_RESCAN4(__VA_ARGS__))))
#define CALLABLE_RESCAN4(...) CALLABLE_RESCAN1(CALLABLE_RESCAN1(CALLABLE_RESCAN1(CALLABLE_RESCAN1(__VA_ARGS__))))
#define CALLABLE_RESCAN1(...) __VA_ARGS__
