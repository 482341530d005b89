#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

/// Values by key that the game's makers can change without a new version, with local defaults.
class RemoteConfigService {
public:
    virtual ~RemoteConfigService() = default;

    /// Each value as text: "true", "0", "12".
    virtual void SetDefaults(std::map<std::string, std::string, std::less<>> defaults) = 0;
    /// Fetches the newest values and makes them current; they also stand at the next start until then.
    virtual void FetchAndActivate(std::function<void(const std::string& error)> done) = 0;
    /// The activated value, else the default, else none.
    virtual std::optional<std::string> GetValue(std::string_view key) const = 0;
};
