/*
 * Hands the local defaults to the platform's remote config, starts a fetch and turns the text
 * values into switches and numbers. Getters ask the service each time, so the fetch's answer needs
 * no handling here and a value may change between two calls.
 */
#include "services/RemoteConfigManager.h"

#include <cctype>
#include <charconv>

#include "engine/base/Text.h"
#include "game/Game.h"
#include "platform/Platform.h"
#include "platform/RemoteConfig.h"

REGISTER(RemoteConfigManager);

const std::vector<std::pair<std::string_view, std::string_view>>& RemoteConfigManager::defaults() {
    static const std::vector<std::pair<std::string_view, std::string_view>> values = {
        {"disableAdMobMediation", "false"},
        {"useInAppReview", "false"},
        {"festivityHalloween", "false"},
        {"festivityChristmas", "false"},
        {"askRepeatTutorial", "0"},
        {"doubleCapsuleRewards", "false"},
        {"noPiranhasInJungleForFirstMissions", "0"}};
    return values;
}

void RemoteConfigManager::Initialize() {
    instance = this;
    Game::Register(this);
    std::map<std::string, std::string, std::less<>> values;
    for (const auto& [key, value] : defaults()) values.emplace(key, value);
    // Set before the fetch, so the getters have values while it is under way or if it fails.
    Platform::remoteConfig().SetDefaults(std::move(values));
    Platform::remoteConfig().FetchAndActivate([](const std::string&) {});
}

bool RemoteConfigManager::ToBool(std::string_view text) {
    std::string lower(Trim(text));
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "true" || lower == "yes" || lower == "on") return true;
    // The whole text must be a number: "1" and "0.5" are true, "0", "1x" and an empty text are
    // false.
    double number = 0;
    const auto [end, error] = std::from_chars(lower.data(), lower.data() + lower.size(), number);
    return error == std::errc() && end == lower.data() + lower.size() && number != 0;
}

int RemoteConfigManager::ToInt(std::string_view text) {
    const std::string_view trimmed = Trim(text);
    int64_t number = 0;
    // Reads the leading digits only: "12.7" gives 12. Text without a leading number, or one too
    // large for 64 bits, leaves 0.
    std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), number);
    // Going through unsigned keeps the low 32 bits, so 4294967297 becomes 1.
    return static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(number)));
}

bool RemoteConfigManager::GetBool(std::string_view key) const {
    return ToBool(Platform::remoteConfig().GetValue(key).value_or("false"));
}

int RemoteConfigManager::GetInt(std::string_view key) const {
    return ToInt(Platform::remoteConfig().GetValue(key).value_or("0"));
}
