#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

/// The names and values of an enumeration, read from the text of its declaration.
class EnumInfo {
public:
    struct Entry {
        std::string_view name;
        int64_t value;
    };

    EnumInfo(std::string_view name, std::string_view declaration, bool isFlags);

    /// The first name with this value. Empty when there is none.
    std::string_view NameOf(int64_t value) const;
    /// Like NameOf, but joins flags with ", " and gives the number where there is no name.
    std::string ToString(int64_t value) const;
    std::optional<int64_t> Find(std::string_view name) const;

    std::string_view name;
    bool isFlags;
    std::vector<Entry> entries;
};

#define ENUM_WITH_INFO(linkage, isFlags, Name, ...)               \
    enum class Name { __VA_ARGS__ };                              \
    [[maybe_unused]] linkage const EnumInfo& DescribeEnum(Name) { \
        static const EnumInfo info(#Name, #__VA_ARGS__, isFlags); \
        return info;                                              \
    }                                                             \
    [[maybe_unused]] linkage constexpr bool IsFlagSet(Name) {     \
        return isFlags;                                           \
    }

/// Declares an `enum class` that content, saves and the log can name: `ENUM(GameMode, Adventure, Champion = 4);`.
/// A value may be a number, `1 << n`, an earlier name, or several of those joined by `|`.
#define ENUM(Name, ...) ENUM_WITH_INFO(inline, false, Name, __VA_ARGS__) static_assert(true)
/// An ENUM of bits, with `|`, `&`, `^` and `~`. Content lists the bits to set: `[Ground, Solid]`.
#define FLAGS(Name, ...) ENUM_WITH_INFO(inline, true, Name, __VA_ARGS__) static_assert(true)
/// The same two, inside a class.
#define NESTED_ENUM(Name, ...) ENUM_WITH_INFO(friend, false, Name, __VA_ARGS__) static_assert(true)
#define NESTED_FLAGS(Name, ...) ENUM_WITH_INFO(friend, true, Name, __VA_ARGS__) static_assert(true)

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E value) {
    DescribeEnum(value);
};
template <class E>
concept FlagEnum = std::is_enum_v<E> && IsFlagSet(E{});

template <NamedEnum E>
std::string_view EnumName(E value) {
    return DescribeEnum(value).NameOf(static_cast<int64_t>(value));
}

template <NamedEnum E>
std::optional<E> ParseEnum(std::string_view name) {
    const auto value = DescribeEnum(E{}).Find(name);
    return value ? std::optional(static_cast<E>(*value)) : std::nullopt;
}

/// Every declared value, in order.
template <NamedEnum E>
std::span<const E> EnumValues() {
    static const std::vector<E> values = [] {
        std::vector<E> list;
        for (const EnumInfo::Entry& entry : DescribeEnum(E{}).entries) list.push_back(static_cast<E>(entry.value));
        return list;
    }();
    return values;
}

// clang-format off
template <FlagEnum E> constexpr E operator|(E a, E b) { return static_cast<E>(static_cast<int>(a) | static_cast<int>(b)); }
template <FlagEnum E> constexpr E operator&(E a, E b) { return static_cast<E>(static_cast<int>(a) & static_cast<int>(b)); }
template <FlagEnum E> constexpr E operator^(E a, E b) { return static_cast<E>(static_cast<int>(a) ^ static_cast<int>(b)); }
template <FlagEnum E> constexpr E operator~(E a) { return static_cast<E>(~static_cast<int>(a)); }
template <FlagEnum E> constexpr E& operator|=(E& a, E b) { return a = a | b; }
template <FlagEnum E> constexpr E& operator&=(E& a, E b) { return a = a & b; }
template <FlagEnum E> constexpr bool HasAll(E flags, E mask) { return (flags & mask) == mask; }
template <FlagEnum E> constexpr bool HasAny(E flags, E mask) { return (flags & mask) != E{}; }
// clang-format on
