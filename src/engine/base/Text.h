#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

std::string_view Trim(std::string_view text);
/// The trimmed, non-empty pieces between the separators.
std::vector<std::string_view> Split(std::string_view text, char separator);
/// ` (did you mean "speed"?)` when one of the names is close to the unknown one; otherwise empty.
std::string Suggestion(std::string_view unknown, std::span<const std::string_view> names);

/// FNV-1a: the same on every machine and in every run. Pass an earlier hash to go on from it.
constexpr uint64_t HashText(std::string_view text, uint64_t hash = 0xcbf29ce484222325) {
    for (const char c : text) hash = (hash ^ static_cast<uint8_t>(c)) * 0x100000001b3;
    return hash;
}

struct TextHasher {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

/// A map whose `find` and `contains` take a string_view without copying it.
template <class T>
using TextMap = std::unordered_map<std::string, T, TextHasher, std::equal_to<>>;
