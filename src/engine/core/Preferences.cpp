/*
 * Serves small settings from one key-value store in memory, which Open fills from a file and each
 * setter saves again. A failed load or save is logged and not passed to the caller.
 */
#include "engine/core/Preferences.h"

#include "engine/base/KeyValueFile.h"
#include "engine/base/Log.h"

namespace {

KeyValueFile preferences;

void ReportPreferencesFailure(const Files::Result& result) {
    if (!result) Log::Error("preferences: {0}", result.error);
}

void StorePreference(std::string_view key, KeyValueFile::Value value) {
    // The value is stored before the save, so it can be read back in this run even if writing
    // fails.
    preferences.values[std::string(key)] = std::move(value);
    ReportPreferencesFailure(preferences.Save());
}

}  // namespace

void Preferences::Open(const std::filesystem::path& file) {
    preferences = KeyValueFile(file);
    ReportPreferencesFailure(preferences.Load());
}

void Preferences::Close() {
    // Drops the values in memory along with the file, so later reads give their fallbacks until
    // something is set.
    preferences = KeyValueFile();
}

bool Preferences::HasKey(std::string_view key) {
    return preferences.values.contains(key);
}

int Preferences::GetInt(std::string_view key, int fallback) {
    return static_cast<int>(preferences.GetInt(key).value_or(fallback));
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) {
    return preferences.GetString(key).value_or(std::string(fallback));
}

void Preferences::SetInt(std::string_view key, int value) {
    StorePreference(key, value);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    StorePreference(key, std::string(value));
}
