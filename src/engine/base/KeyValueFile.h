#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/base/Files.h"

/// Integers and texts by key, kept in a small JSON file.
class KeyValueFile {
public:
    using Value = std::variant<int64_t, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;

    /// With an empty path the values live in memory only.
    explicit KeyValueFile(std::filesystem::path path = {}) : _path(std::move(path)) {}

    /// Takes the file's values in place of those held. A missing file has none; a damaged one is reported and set
    /// aside, and has none either.
    Files::Result Load();
    Files::Result Save() const;

    /// Nothing when the key is missing or holds the other kind of value.
    std::optional<int64_t> GetInt(std::string_view key) const;
    std::optional<std::string> GetString(std::string_view key) const;

    Values values;

private:
    std::filesystem::path _path;
};
