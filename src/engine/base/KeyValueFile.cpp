/*
 * Moves a map of integers and texts to and from a JSON object on disk. ReadKeyValues reports each
 * failure by throwing, and Load turns that into a Result after moving the file out of the way, so
 * a later Save does not overwrite it if the move succeeded.
 */
#include "engine/base/KeyValueFile.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/base/Json.h"

namespace {

constexpr size_t kKeyValueSizeLimit = size_t(4) << 20;

KeyValueFile::Values ReadKeyValues(const std::filesystem::path& path) {
    const Files::Contents contents = Files::Read(path, kKeyValueSizeLimit);
    if (!contents) throw std::runtime_error(contents.error);
    const Json json = ParseJson(contents.bytes);
    if (!json.is_object()) throw std::runtime_error("it holds no JSON object");

    KeyValueFile::Values values;
    for (const auto& [key, value] : json.items()) {
        // Fractions, booleans, null and nested values are refused, and one such value rejects the
        // whole file.
        if (value.is_number_integer()) {
            values[key] = value.get<int64_t>();
        } else if (value.is_string()) {
            values[key] = value.get<std::string>();
        } else {
            throw std::runtime_error(fmt::format("\"{}\" is neither an integer nor a text", key));
        }
    }
    return values;
}

template <class T>
std::optional<T> FindKeyValue(const KeyValueFile::Values& values, std::string_view key) {
    // The map's transparent comparison lets it search by string_view without building a string.
    const auto found = values.find(key);
    if (found == values.end() || !std::holds_alternative<T>(found->second)) return std::nullopt;
    return std::get<T>(found->second);
}

}  // namespace

Files::Result KeyValueFile::Load() {
    // Returns before the clearing, so values held only in memory survive a Load.
    if (_path.empty()) return {};
    values.clear();
    if (!Files::Exists(_path)) return {};
    try {
        // Assigned only once the whole file has been read, so a failure leaves the map empty, not
        // half filled.
        values = ReadKeyValues(_path);
        return {};
    } catch (const std::exception& error) {
        const std::filesystem::path aside = Files::SetAside(_path);
        return {fmt::format("{} is damaged ({}); it is kept as {}", _path.string(), error.what(),
                            (aside.empty() ? _path : aside).filename().string())};
    }
}

Files::Result KeyValueFile::Save() const {
    if (_path.empty()) return {};
    // Starts as an object so that an empty map is saved as {} and not as null, which Load would
    // refuse.
    Json json = Json::object();
    for (const auto& [key, value] : values) std::visit([&](const auto& held) { json[key] = held; }, value);
    return Files::Write(_path, PrintJson(json, 2) + '\n');
}

std::optional<int64_t> KeyValueFile::GetInt(std::string_view key) const {
    return FindKeyValue<int64_t>(values, key);
}

std::optional<std::string> KeyValueFile::GetString(std::string_view key) const {
    return FindKeyValue<std::string>(values, key);
}
