#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

/// A value that an analytics event carries; monostate is an absent text.
using AnalyticsValue = std::variant<std::monostate, std::string, int32_t, int64_t, float, double>;

struct AnalyticsParameter {
    std::string name;
    AnalyticsValue value;
};

using AnalyticsParameters = std::vector<AnalyticsParameter>;

/// The engine's own analytics: a few standard events, and custom ones by name with a dictionary of values.
class EngineAnalyticsService {
public:
    virtual ~EngineAnalyticsService() = default;
    /// `event` is the standard event's name, such as "level start"; `arguments` are its fixed arguments.
    virtual void SendStandard(std::string_view event, const AnalyticsParameters& arguments) = 0;
    virtual void SendCustom(std::string_view name, const AnalyticsParameters& data) = 0;
};

/// A mobile event-log service, which logs events by name with typed parameters once its start-up check has passed.
class EventLogService {
public:
    virtual ~EventLogService() = default;
    /// Checks what the service needs, and calls `done` with "available" or another status ON A WORKER THREAD.
    virtual void CheckDependencies(std::function<void(std::string_view status)> done) = 0;
    virtual void EnableCollection() = 0;
    virtual void LogEvent(std::string_view name, const AnalyticsParameters& parameters) = 0;
};
