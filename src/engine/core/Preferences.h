#pragma once

#include <filesystem>
#include <string>
#include <string_view>

/// The few values that belong to this installation rather than to the player's saves. Every change is written at once.
class Preferences {
public:
    /// Reads the file that holds them. Until then, and again after `Close`, they live in memory only.
    static void Open(const std::filesystem::path& file);
    static void Close();

    static bool HasKey(std::string_view key);
    static int GetInt(std::string_view key, int fallback = 0);
    static std::string GetString(std::string_view key, std::string_view fallback = {});

    static void SetInt(std::string_view key, int value);
    static void SetString(std::string_view key, std::string_view value);
};
