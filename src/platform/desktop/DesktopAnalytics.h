#pragma once

#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "platform/AnalyticsServices.h"
#include "platform/ServiceHealth.h"

/// A file of JSON lines that never grows past its limit: when it would, it moves aside as "<name>.old.jsonl",
/// replacing the one there, and begins anew.
class JsonLinesFile {
public:
    JsonLinesFile(std::filesystem::path path, size_t byteLimit);

    void Append(std::string_view name, const AnalyticsParameters& parameters, std::string_view kind);
    const std::filesystem::path& path() const { return _path; }
    std::filesystem::path oldPath() const;

private:
    void Open();

    std::filesystem::path _path;
    size_t byteLimit;
    size_t bytes = 0;
    std::ofstream stream;
    bool hasFailed = false;
};

/// The engine's analytics as the file "Analytics/engine.jsonl" in the data folder.
class DesktopEngineAnalytics : public EngineAnalyticsService {
public:
    DesktopEngineAnalytics(const std::filesystem::path& folder, size_t byteLimit, ServiceHealth health);

    void SendStandard(std::string_view event, const AnalyticsParameters& arguments) override;
    void SendCustom(std::string_view name, const AnalyticsParameters& data) override;

private:
    JsonLinesFile file;
    ServiceHealth health;
};

/// The event log as the file "Analytics/eventlog.jsonl". Its check makes sure that the file can be written.
class DesktopEventLog : public EventLogService {
public:
    DesktopEventLog(const std::filesystem::path& folder, size_t byteLimit, ServiceHealth health);
    ~DesktopEventLog() override;

    void CheckDependencies(std::function<void(std::string_view status)> done) override;
    void EnableCollection() override;
    void LogEvent(std::string_view name, const AnalyticsParameters& parameters) override;

private:
    JsonLinesFile file;
    ServiceHealth health;
    std::thread check;
    std::mutex mutex;
    bool isCollecting = false;
};
