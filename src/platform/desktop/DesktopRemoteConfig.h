#pragma once

#include <filesystem>

#include "engine/base/KeyValueFile.h"
#include "platform/RemoteConfig.h"
#include "platform/ServiceHealth.h"

/// Remote values from the optional file "RemoteConfig.yaml" in the data folder, a map of keys to values. A fetch reads
/// it and activates what it says; the activated values are kept in "RemoteConfig.active.json" and stand from the next
/// start on, as a phone keeps the last values it fetched.
class DesktopRemoteConfig : public RemoteConfigService {
public:
    static constexpr std::string_view kOverrideFile = "RemoteConfig.yaml";

    DesktopRemoteConfig(std::filesystem::path folder, ServiceHealth health);

    void SetDefaults(std::map<std::string, std::string, std::less<>> values) override { defaults = std::move(values); }
    void FetchAndActivate(std::function<void(const std::string& error)> done) override;
    std::optional<std::string> GetValue(std::string_view key) const override;

private:
    std::filesystem::path overrideFile;
    ServiceHealth health;
    KeyValueFile activated;
    std::map<std::string, std::string, std::less<>> defaults;
};
