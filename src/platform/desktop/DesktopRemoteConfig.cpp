/*
 * Serves configuration values from two layers, the activated ones first and the defaults behind
 * them. FetchAndActivate reads the override file in a later answer, compares each value with its
 * default, and replaces the activated set as a whole before saving it. The constructor loads the
 * saved set back. Defaults have to be set before that answer runs, or there is nothing to compare
 * with.
 */
#include "platform/desktop/DesktopRemoteConfig.h"

#include <charconv>
#include <cmath>

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Node.h"
#include "platform/Answers.h"

namespace {

/// Whether the value reads as the same kind as the default: a flag, a whole number, a number, or any text.
bool IsOfTheSameKind(std::string_view value, std::string_view fallback) {
    const auto isFlag = [](std::string_view text) { return text == "true" || text == "false"; };
    // The whole text must be used up: "12" passes, while "12x", "+5" and a number too large for 64
    // bits do not.
    const auto isWhole = [](std::string_view text) {
        int64_t number = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        return error == std::errc() && end == text.data() + text.size();
    };
    // The parser also accepts "inf" and "nan", so finiteness is tested separately.
    const auto isNumber = [](std::string_view text) {
        double number = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        return error == std::errc() && end == text.data() + text.size() && std::isfinite(number);
    };
    // The narrowest kind that fits the default decides. A default of "1.5" accepts "2", but a
    // default of "2" refuses "1.5"; a default that is plain text accepts anything.
    if (isFlag(fallback)) return isFlag(value);
    if (isWhole(fallback)) return isWhole(value);
    if (isNumber(fallback)) return isNumber(value);
    return true;
}

}  // namespace

DesktopRemoteConfig::DesktopRemoteConfig(std::filesystem::path folder, ServiceHealth health)
    : overrideFile(folder / kOverrideFile), health(health), activated(folder / "RemoteConfig.active.json") {
    if (const Files::Result loaded = activated.Load(); !loaded) Log::Error("remote configuration: {0}", loaded.error);
}

void DesktopRemoteConfig::FetchAndActivate(std::function<void(const std::string& error)> done) {
    Answers::Later([this, done] {
        if (health != ServiceHealth::Working) {
            return done(health == ServiceHealth::Failing ? "the remote configuration is set to fail (services.yaml)"
                                                         : "the remote configuration is not available");
        }
        // Collected apart from the activated values, so that an error halfway through the file
        // leaves those untouched.
        KeyValueFile::Values fetched;
        // A missing file is no error: the fetched set stays empty, replaces the earlier values,
        // and every key falls back to its default.
        if (Files::Exists(overrideFile)) {
            try {
                const Node root = Node::LoadFile(overrideFile, overrideFile.string());
                if (!root.isNull() && !root.isMap()) root.Fail("holds a map of keys to values");
                for (const auto& [key, value] : root.entries()) {
                    if (!value.isScalar()) value.Fail("\"{0}\" needs one value", key.text());
                    const auto fallback = defaults.find(key.text());
                    // A key without a default is taken as it stands.
                    if (fallback != defaults.end() && !IsOfTheSameKind(value.text(), fallback->second)) {
                        Log::Error(
                            "{0}: \"{1}\" needs a value like its default \"{2}\", not \"{3}\"; it keeps "
                            "the default",
                            value.where(), key.text(), fallback->second, value.text());
                        // Leaving the key out also drops a value activated for it earlier, so
                        // GetValue returns the default.
                        continue;
                    }
                    fetched[key.text()] = value.text();
                }
            } catch (const std::exception& error) {
                Log::Error("{0}; the remote configuration keeps its earlier values", error.what());
                return done(error.what());
            }
        }
        activated.values = std::move(fetched);
        // If saving fails the new values still hold for this run, and the caller is told of
        // success.
        if (const Files::Result saved = activated.Save(); !saved) Log::Error("remote configuration: {0}", saved.error);
        done({});
    });
}

// Gives nothing when neither layer knows the key, which differs from a key whose value is empty.
std::optional<std::string> DesktopRemoteConfig::GetValue(std::string_view key) const {
    if (auto value = activated.GetString(key)) return value;
    const auto found = defaults.find(key);
    if (found != defaults.end()) return found->second;
    return std::nullopt;
}
