/*
 * Writes analytics events as JSON lines, each with its time, name and parameters, into files that
 * move aside at a byte limit. Both services hand their events to a JsonLinesFile, which opens its
 * file at the first event and counts the bytes in it. The engine's service writes only while its
 * health is Working. The event log drops events until collection is enabled; its check runs on a
 * thread of its own, and a mutex guards the flag and the writes.
 */
#include "platform/desktop/DesktopAnalytics.h"

#include <nlohmann/json.hpp>

#include "engine/base/DateTime.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"

namespace {

Json ToJson(const AnalyticsValue& value) {
    return std::visit(
        [](const auto& held) -> Json {
            // An empty value becomes null, so the parameter's name still appears on the line.
            if constexpr (std::is_same_v<std::decay_t<decltype(held)>, std::monostate>) {
                return nullptr;
            } else {
                return held;
            }
        },
        value);
}

}  // namespace

JsonLinesFile::JsonLinesFile(std::filesystem::path path, size_t byteLimit)
    : _path(std::move(path)), byteLimit(byteLimit) {}

std::filesystem::path JsonLinesFile::oldPath() const {
    std::filesystem::path old = _path;
    return old.replace_extension(".old.jsonl");
}

// Counting starts from the size already on disk, so the limit holds across runs; a file not there
// yet counts as 0. A failed open is tried again at the next Append but logged only once.
void JsonLinesFile::Open() {
    std::error_code error;
    std::filesystem::create_directories(_path.parent_path(), error);
    const auto size = std::filesystem::file_size(_path, error);
    bytes = error ? 0 : static_cast<size_t>(size);
    stream.open(_path, std::ios::binary | std::ios::app);
    if (!stream && !std::exchange(hasFailed, true)) Log::Error("analytics: {0} cannot be written", _path.string());
}

void JsonLinesFile::Append(std::string_view name, const AnalyticsParameters& parameters, std::string_view kind) {
    Json line = Json::object();
    line["time"] = WallClock::UtcNow().ToString();
    line[std::string(kind)] = name;
    Json values = Json::object();
    for (const AnalyticsParameter& parameter : parameters) values[parameter.name] = ToJson(parameter.value);
    line["parameters"] = std::move(values);
    const std::string text = PrintJson(line) + "\n";

    if (!stream.is_open()) Open();
    // With a limit of 1000, 950 bytes held and a line of 80, the sum of 1030 moves the file aside
    // first. An empty file stays, or it would replace the old one with nothing.
    if (bytes > 0 && bytes + text.size() > byteLimit) {
        stream.close();
        std::error_code error;
        std::filesystem::rename(_path, oldPath(), error);
        if (error) std::filesystem::remove(_path, error);
        Open();
    }
    if (!stream) return;
    stream << text;
    stream.flush();
    bytes += text.size();
}

DesktopEngineAnalytics::DesktopEngineAnalytics(const std::filesystem::path& folder, size_t byteLimit,
                                               ServiceHealth health)
    : file(folder / "engine.jsonl", byteLimit), health(health) {}

void DesktopEngineAnalytics::SendStandard(std::string_view event, const AnalyticsParameters& arguments) {
    if (health == ServiceHealth::Working) file.Append(event, arguments, "standard");
}

void DesktopEngineAnalytics::SendCustom(std::string_view name, const AnalyticsParameters& data) {
    if (health == ServiceHealth::Working) file.Append(name, data, "event");
}

DesktopEventLog::DesktopEventLog(const std::filesystem::path& folder, size_t byteLimit, ServiceHealth health)
    : file(folder / "eventlog.jsonl", byteLimit), health(health) {}

DesktopEventLog::~DesktopEventLog() {
    // The thread uses this object's members, and destroying a std::thread that is still joinable
    // ends the program.
    if (check.joinable()) check.join();
}

void DesktopEventLog::CheckDependencies(std::function<void(std::string_view status)> done) {
    if (check.joinable()) check.join();
    // The answer is given on this thread, not the caller's. A second check waits for the first, so
    // done must not start one itself.
    check = std::thread([this, done = std::move(done)] {
        if (health == ServiceHealth::Unavailable) return done("missing");
        if (health == ServiceHealth::Failing) return done("failed");
        std::error_code error;
        std::filesystem::create_directories(file.path().parent_path(), error);
        done(error ? "unwritable" : "available");
    });
}

void DesktopEventLog::EnableCollection() {
    const std::scoped_lock lock(mutex);
    isCollecting = true;
}

void DesktopEventLog::LogEvent(std::string_view name, const AnalyticsParameters& parameters) {
    const std::scoped_lock lock(mutex);
    if (isCollecting) file.Append(name, parameters, "event");
}
