/*
 * Gives authored objects their class names, type tests and creation by name, even where a class is
 * only declared. A type given as `typeid(T*)` is reduced to the mangled name of T, which
 * comparisons use. Registration files a factory under the readable name, and both creation and
 * cloning find it there.
 */
#include "engine/core/Authored.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>

namespace {

// A header often only declares the class that its Ref or Asset names, so a dynamic_cast cannot be written there.
// Classes are therefore compared by their mangled names, and bases are read from the compiler's type records.

std::string_view MangledPointee(const std::type_info& pointerType) {
    const std::string_view name = pointerType.name();
    // `P4Door` and `PK4Door`, a pointer to const, both give `4Door`, as typeid of the class itself
    // does. The view reaches the end of the string, so its data is still zero-terminated for the
    // demangler.
    return name.substr(name.starts_with("PK") ? 2 : 1);
}

bool DerivesFrom(const std::type_info& type, std::string_view mangledBase) {
    if (type.name() == mangledBase) return true;
    if (const auto* single = dynamic_cast<const abi::__si_class_type_info*>(&type)) {
        return DerivesFrom(*single->__base_type, mangledBase);
    }
    const auto* several = dynamic_cast<const abi::__vmi_class_type_info*>(&type);
    if (!several) return false;
    const abi::__base_class_type_info* bases = several->__base_info;
    return std::any_of(bases, bases + several->__base_count,
                       [&](const auto& base) { return DerivesFrom(*base.__base_type, mangledBase); });
}

std::string_view ReadableName(std::string_view mangled) {
    static std::map<std::string_view, std::string> names;
    // Map nodes do not move, so a returned view stays valid when later names are added.
    std::string& name = names[mangled];
    if (name.empty()) {
        char* demangled = abi::__cxa_demangle(mangled.data(), nullptr, nullptr, nullptr);
        name = demangled ? demangled : mangled;
        std::free(demangled);
        // The search for a scope stops at the first `<`: `game::Slot<ui::Icon>` becomes
        // `Slot<ui::Icon>`, not `Icon>`.
        if (const size_t scope = name.rfind("::", name.find('<')); scope != name.npos) name.erase(0, scope + 2);
    }
    return name;
}

struct RegisteredType {
    std::string_view mangled;
    Types::Factory factory;
};

// Built on first use, because registrations run during static initialisation, whose order across
// source files is not fixed.
std::map<std::string_view, RegisteredType>& RegisteredTypes() {
    static std::map<std::string_view, RegisteredType> types;
    return types;
}

}  // namespace

std::string_view TypeName(const std::type_info& pointerType) {
    return ReadableName(MangledPointee(pointerType));
}
std::string_view Authored::typeName() const {
    return ReadableName(typeid(*this).name());
}
bool Authored::IsA(const std::type_info& pointerType) const {
    return DerivesFrom(typeid(*this), MangledPointee(pointerType));
}

Fields Authored::fields() {
    Fields list;
    DescribeFields(list);
    return list;
}

std::vector<Method> Authored::methods() {
    std::vector<Method> list;
    DescribeMethods(list);
    return list;
}

bool Types::Register(const std::type_info& pointerType, Factory factory) {
    const RegisteredType type{MangledPointee(pointerType), factory};
    const auto entry = RegisteredTypes().emplace(TypeName(pointerType), type).first;
    // An earlier entry is kept by emplace. Registering one class twice passes, but `a::Door` and
    // `b::Door` would both be `Door`.
    if (entry->second.mangled != type.mangled) Abort("two classes are registered as {0}", entry->first);
    return true;
}

std::unique_ptr<Authored> Types::Create(std::string_view name) {
    const auto found = RegisteredTypes().find(name);
    return found == RegisteredTypes().end() ? nullptr : found->second.factory();
}

std::unique_ptr<Authored> Types::CreateLike(const Authored& original) {
    static std::unordered_map<const std::type_info*, Factory> factories;
    // Null until the class is first cloned, so the search by name is made once for each class.
    Factory& factory = factories[&typeid(original)];
    if (!factory) {
        const auto found = RegisteredTypes().find(original.typeName());
        if (found == RegisteredTypes().end()) Abort("{0} cannot be cloned: it lacks a REGISTER", original.typeName());
        factory = found->second.factory;
    }
    return factory();
}

std::vector<std::string_view> Types::Names() {
    std::vector<std::string_view> names;
    for (const auto& [name, type] : RegisteredTypes()) names.push_back(name);
    return names;
}

std::unique_ptr<Authored> CloneRecord(const Authored& record, const CloneMap& map) {
    std::unique_ptr<Authored> copy = Types::CreateLike(record);
    // Both lists come from the same class, so fields pair up by position. Listing them takes a
    // non-const object, though the source is only read.
    copy->fields().CopyFrom(const_cast<Authored&>(record).fields(), map);
    return copy;
}
