/*
 * Takes each report through one synchronous path: the event manager correlates it with recent ones
 * and fills a queue, the back ends that backendType admits read that queue in turn, and the queue
 * is then emptied. The back ends and the manager are shared by all callers and exist only between
 * Initialize and shutdown; a report outside that span is logged and dropped. Each back end decides
 * by event type what it withholds, reshapes or passes on, so an event can reach one service and
 * not the other.
 */
#include "services/Analytics.h"

#include "engine/base/Log.h"
#include "engine/base/Shutdown.h"
#include "platform/Platform.h"
#include "services/AnalyticsEventManager.h"

namespace {

std::vector<std::unique_ptr<Analytics::IAnalytics>> backEnds;
std::unique_ptr<AnalyticsEventManager> manager;

AT_SHUTDOWN {
    backEnds.clear();
    manager.reset();
    Analytics::backendType = Analytics::BackendType::All;
}

// Values of other types pass through unchanged; an int32_t 7 comes back as an int64_t 7.
AnalyticsValue Widened(const AnalyticsValue& value) {
    if (const auto* number = std::get_if<int32_t>(&value)) return int64_t(*number);
    if (const auto* number = std::get_if<float>(&value)) return double(*number);
    return value;
}

using Type = Analytics::EventType;

}  // namespace

// Built from the virtual dictionary, so an event class that overrides only that one gets a
// matching array.
AnalyticsParameters Analytics::IEvent::GetAsParametersArray() const {
    AnalyticsParameters parameters = GetAsParametersDictionary();
    for (AnalyticsParameter& parameter : parameters) parameter.value = Widened(parameter.value);
    return parameters;
}

Analytics::SimpleEvent1::SimpleEvent1(EventType type, std::string key, std::string value)
    : valueType(ValueType::String), type(type), key(std::move(key)), value(std::move(value)) {}

Analytics::SimpleEvent1::SimpleEvent1(EventType type, std::string key, int64_t value)
    : valueType(ValueType::Long), type(type), key(std::move(key)), value(value) {}

Analytics::SimpleEvent1::SimpleEvent1(EventType type, std::string key, double value)
    : valueType(ValueType::Double), type(type), key(std::move(key)), value(value) {}

// Clearing first keeps a second call from doubling the back ends. The new manager starts with an
// empty window, so earlier reports have no effect on later ones.
void Analytics::Initialize() {
    backEnds.clear();
    backEnds.push_back(std::make_unique<EngineAnalytics>(Platform::engineAnalytics()));
    backEnds.push_back(std::make_unique<EventLogAnalytics>(Platform::eventLog()));
    for (const auto& backEnd : backEnds) backEnd->Initialize();
    manager = std::make_unique<AnalyticsEventManager>();
}

const std::vector<std::unique_ptr<Analytics::IAnalytics>>& Analytics::analyticsBackEnds() {
    return backEnds;
}

AnalyticsEventManager* Analytics::eventManager() {
    return manager.get();
}

void Analytics::EventTriggered(std::shared_ptr<IEvent> e) {
    // Only where the game has not booted, as in a test of one part of it.
    if (!manager) return Log::Info("analytics: {0} was reported before start-up", EnumName(e->Type()));
    manager->ProcessEvents(std::move(e));
    for (const auto& backEnd : backEnds) {
        if (backendType != BackendType::All && backendType != backEnd->BackendType()) continue;
        for (const auto& queued : manager->GetEventsToSend()) backEnd->Send(*queued);
    }
    // Has to wait until each back end has read the queue, and has to happen, or these events would
    // go out again with the next report. A back end that the filter skipped does not get them
    // later.
    manager->ClearEventsToSend();
}

void Analytics::Send(EventType type) {
    EventTriggered(std::make_shared<SimpleEvent>(type));
}

void Analytics::Send(EventType type, std::string key, std::string value) {
    EventTriggered(std::make_shared<SimpleEvent1>(type, std::move(key), std::move(value)));
}

// There is no overload for fractions: a call with 2.5 would convert to 2, so report such a value
// as a SimpleEvent1 built with a double.
void Analytics::Send(EventType type, std::string key, int64_t value) {
    EventTriggered(std::make_shared<SimpleEvent1>(type, std::move(key), value));
}

void EngineAnalytics::Send(const Analytics::IEvent& e) {
    const auto premium = [](std::string_view key) { return AnalyticsParameter{std::string(key), "premium"}; };
    const AnalyticsParameters acquisition = {
        premium("acquisition_type"), {"context", ""}, {"amount", 0}, {"item_id", ""}};
    switch (e.Type()) {
        case Type::GameOverMeta:
        case Type::TeleportSpawnedMeta:
        case Type::PetSpawnedMeta:
        case Type::PetTakenMeta: return;
        // This and the tutorial step send only the event's first parameter, so they must be
        // reported with at least one; a bare SimpleEvent has an empty list.
        case Type::LevelStart: return service.SendStandard("level start", {e.GetAsParametersArray().at(0)});
        case Type::TutorialStep: return service.SendStandard("tutorial step", {e.GetAsParametersArray().at(0)});
        // From here down to the default, the event's own parameters are not read and the service
        // gets fixed ones.
        case Type::UserSignup: return service.SendStandard("user sign-up", {{"authorization_network", "game centre"}});
        case Type::SocialShare:
            return service.SendStandard("social share", {{"share_type", "image"}, {"social_network", "none"}});
        case Type::SocialAccept:
            return service.SendStandard("social share accepted", {{"share_type", "image"}, {"social_network", "none"}});
        case Type::StoreOpened: return service.SendStandard("store opened", {premium("store_type")});
        case Type::StoreItemClicked:
            return service.SendStandard("store item click", {premium("store_type"), {"item_id", ""}});
        case Type::ItemAcquired: return service.SendStandard("item acquired", acquisition);
        case Type::ItemSpent: return service.SendStandard("item spent", acquisition);
        case Type::AdOffer: return service.SendStandard("ad offer", {{"rewarded", 0}});
        case Type::AdStart: return service.SendStandard("ad start", {{"rewarded", 0}});
        case Type::AdComplete: return service.SendStandard("ad complete", {{"rewarded", 0}});
        case Type::AdSkip: return service.SendStandard("ad skip", {{"rewarded", 0}});
        case Type::PostAdAction: return service.SendStandard("post ad action", {{"rewarded", 0}});
        default: service.SendCustom(EnumName(e.Type()), e.GetAsParametersDictionary());
    }
}

void EventLogAnalytics::Initialize() {
    service.CheckDependencies([this](std::string_view status) {
        if (status != "available") {
            Log::Error("analytics: the event log cannot start ({0}); it stays off until the game restarts", status);
            return;
        }
        // Collection is enabled before the flag is set, so a Send on another thread that sees true
        // finds it already on.
        service.EnableCollection();
        initialized = true;
    });
}

void EventLogAnalytics::Send(const Analytics::IEvent& e) {
    // Reports made before the check passes are lost to this service, not held back, because
    // EventTriggered empties the queue whether or not they were logged.
    if (!initialized) return;
    switch (e.Type()) {
        case Type::GameOverMeta:
        case Type::SocialShare:
        case Type::TeleportSpawnedMeta:
        case Type::PetSpawnedMeta:
        case Type::PetTakenMeta: return;
        default: service.LogEvent(EnumName(e.Type()), e.GetAsParametersArray());
    }
}
