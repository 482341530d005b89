/*
 * Answers memory queries by reading the kernel's report anew on each call, so nothing is cached.
 * Both getters go through AskFor, which turns a missing figure into a logged error and 0, and
 * Start takes a total above 0 as the sign that it works.
 */
#include "game/dev/JavaNativePlugin.h"

#include <fstream>
#include <sstream>

REGISTER(JavaNativePlugin);

namespace {

/// A line of the kernel's memory report, such as "MemAvailable:   123456 kB", in bytes; nullopt when it is missing.
std::optional<int64_t> ReadMemoryFigure(std::string_view name) {
    constexpr int64_t kBytesPerKilobyte = 1024;
    std::ifstream report("/proc/meminfo");
    std::string line;
    while (std::getline(report, line)) {
        // The colon must follow the name directly, so a longer name that begins the same way does
        // not match; the size test keeps the index in range.
        if (!line.starts_with(name) || line.size() <= name.size() || line[name.size()] != ':') continue;
        std::istringstream fields(line.substr(name.size() + 1));
        int64_t kilobytes = 0;
        // Extraction skips the padding and stops before the unit: "2048 kB" gives 2048 * 1024 =
        // 2097152.
        if (fields >> kilobytes) return kilobytes * kBytesPerKilobyte;
    }
    return std::nullopt;
}

int64_t AskFor(std::string_view figure, std::string_view operation) {
    if (const auto bytes = ReadMemoryFigure(figure)) return *bytes;
    Log::Error("JavaNativePlugin.{0} - the system did not report {1}", operation, figure);
    return 0;
}

}  // namespace

void JavaNativePlugin::Start() {
    Log::Info("JavaNativePlugin.Start called");
    const int64_t available = GetAvailableMemory(), total = GetTotalMemory();
    Log::Info("Available memory: {0} Total memory: {1}", available, total);
    _isInitialized = total > 0;
    Log::Info("JavaNativePlugin.Start completed");
}

int64_t JavaNativePlugin::GetAvailableMemory() const {
    return AskFor("MemAvailable", "GetAvailableMemory");
}

int64_t JavaNativePlugin::GetTotalMemory() const {
    return AskFor("MemTotal", "GetTotalMemory");
}
