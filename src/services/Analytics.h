#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AnalyticsServices.h"
#include "services/AnalyticsEventType.h"

class AnalyticsEventManager;

/// Where game code reports what the player does. Each report is correlated with the recent ones and then sent, with
/// whatever it gave rise to, to both back ends.
namespace Analytics {

using EventType = AnalyticsEventType;

ENUM(BackendType, All, EventLogAnalytics, EngineAnalytics);

/// An event as the back ends see it. Both forms hold the same names in the same order; the array widens 32-bit
/// numbers to 64 bits.
class IEvent {
public:
    virtual ~IEvent() = default;
    virtual EventType Type() const = 0;
    virtual AnalyticsParameters GetAsParametersArray() const;
    virtual AnalyticsParameters GetAsParametersDictionary() const { return {}; }
};

/// A name and nothing else.
class SimpleEvent : public IEvent {
public:
    explicit SimpleEvent(EventType type) : type(type) {}
    EventType Type() const override { return type; }

private:
    EventType type;
};

/// A name with one keyed value.
class SimpleEvent1 : public IEvent {
public:
    NESTED_ENUM(ValueType, String, Long, Double);

    SimpleEvent1(EventType type, std::string key, std::string value);
    SimpleEvent1(EventType type, std::string key, int64_t value);
    SimpleEvent1(EventType type, std::string key, double value);

    EventType Type() const override { return type; }
    AnalyticsParameters GetAsParametersDictionary() const override { return {{key, value}}; }

    ValueType valueType;

private:
    EventType type;
    std::string key;
    AnalyticsValue value;
};

class IAnalytics {
public:
    virtual ~IAnalytics() = default;
    virtual Analytics::BackendType BackendType() const = 0;
    virtual void Initialize() = 0;
    virtual void Send(const IEvent& e) = 0;
};

/// Once, at start-up, before the first report.
void Initialize();
/// Synchronous: every back end has been handed every resulting event when it returns.
void EventTriggered(std::shared_ptr<IEvent> e);
template <std::derived_from<IEvent> T, class... Args>
void Report(Args&&... args) {
    EventTriggered(std::make_shared<T>(std::forward<Args>(args)...));
}
void Send(EventType type);
void Send(EventType type, std::string key, std::string value);
void Send(EventType type, std::string key, int64_t value);

inline BackendType backendType = BackendType::All;
const std::vector<std::unique_ptr<IAnalytics>>& analyticsBackEnds();
AnalyticsEventManager* eventManager();

}  // namespace Analytics

/// The engine's own analytics: a few types become its standard events, the rest custom events with a dictionary.
class EngineAnalytics : public Analytics::IAnalytics {
public:
    explicit EngineAnalytics(EngineAnalyticsService& service) : service(service) {}
    Analytics::BackendType BackendType() const override { return Analytics::BackendType::EngineAnalytics; }
    void Initialize() override {}
    void Send(const Analytics::IEvent& e) override;

private:
    EngineAnalyticsService& service;
};

/// The mobile event log, which drops everything until its start-up check has passed.
class EventLogAnalytics : public Analytics::IAnalytics {
public:
    explicit EventLogAnalytics(EventLogService& service) : service(service) {}
    Analytics::BackendType BackendType() const override { return Analytics::BackendType::EventLogAnalytics; }
    void Initialize() override;
    void Send(const Analytics::IEvent& e) override;

    /// Written once, from false to true, by the check's worker thread.
    std::atomic<bool> initialized{false};

private:
    EventLogService& service;
};
