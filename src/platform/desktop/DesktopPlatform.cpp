/*
 * Builds each desktop service the first time it is asked for and owns it until shutdown. The
 * accessors of Platform fill their slots in one shared Services object from the settings and the
 * data folder, and return the same object from then on. Platform::Update runs the answers that are
 * due, then steps the adverts and the notifications if they have been built.
 */
#include <memory>

#include "engine/base/Log.h"
#include "engine/base/Shutdown.h"
#include "engine/content/Content.h"
#include "engine/core/Application.h"
#include "platform/Answers.h"
#include "platform/Platform.h"
#include "platform/desktop/DesktopAdverts.h"
#include "platform/desktop/DesktopAnalytics.h"
#include "platform/desktop/DesktopGameService.h"
#include "platform/desktop/DesktopNetwork.h"
#include "platform/desktop/DesktopNotifications.h"
#include "platform/desktop/DesktopRemoteConfig.h"
#include "platform/desktop/DesktopSystem.h"
#include "platform/desktop/ServiceSettings.h"

namespace {

constexpr std::string_view kRivals = "services/rivals";

// An empty slot means that nobody has asked for the service yet. Assigning an empty object at
// shutdown destroys the services in the order of their declaration.
struct Services {
    std::unique_ptr<DesktopEngineAnalytics> engineAnalytics;
    std::unique_ptr<DesktopEventLog> eventLog;
    std::unique_ptr<DesktopGameService> gameService;
    std::unique_ptr<DesktopAdverts> adverts;
    std::unique_ptr<DesktopConsent> consent;
    std::unique_ptr<DesktopNotifications> notifications;
    std::unique_ptr<DesktopRemoteConfig> remoteConfig;
    std::unique_ptr<DesktopNetwork> network;
    std::unique_ptr<DesktopSystem> system;
};

// No lock guards the slots, so the accessors belong on one thread.
Services services;

AT_SHUTDOWN {
    // The network's threads may still post; they are stopped before the answers are dropped.
    services = {};
    Answers::Clear();
}

const ServiceSettings& settings() {
    return ServiceSettings::current();
}

std::filesystem::path Folder() {
    return Application::dataFolder();
}

/// The service, made on first use. Its arguments are worked out only then: the services are asked for every frame.
#define MAKE(held, ...) (held ? *held : *(held = std::make_unique<decltype(held)::element_type>(__VA_ARGS__)))

// The pointer goes straight to DesktopGameService, for which null means a leaderboard without
// rivals.
const GameServiceRivals* RivalsContent() {
    return Content::Load<GameServiceRivals>(kRivals);
}

}  // namespace

EngineAnalyticsService& Platform::engineAnalytics() {
    return MAKE(services.engineAnalytics, Folder() / "Analytics", settings().analyticsFileBytes, settings().analytics);
}

// Uses the same folder, size limit and health setting as engineAnalytics, so a change to one of
// these settings reaches both.
EventLogService& Platform::eventLog() {
    return MAKE(services.eventLog, Folder() / "Analytics", settings().analyticsFileBytes, settings().analytics);
}

GameService& Platform::gameService() {
    if (!services.gameService) {
        services.gameService = std::make_unique<DesktopGameService>(Folder() / "GameServices.json", RivalsContent(),
                                                                    settings().playerName, settings().gameServices);
    }
    return *services.gameService;
}

AdvertService& Platform::adverts() {
    return MAKE(services.adverts, settings().adverts, settings().advertFill, settings().advertSeconds);
}

ConsentService& Platform::consent() {
    return MAKE(services.consent, Folder() / "Consent.json", settings().consent, settings().consentRequired);
}

NotificationService& Platform::notifications() {
    return MAKE(services.notifications, Folder() / "Notifications.json", settings().notifications);
}

// Gets the folder itself, because it keeps two files there.
RemoteConfigService& Platform::remoteConfig() {
    return MAKE(services.remoteConfig, Folder(), settings().remoteConfig);
}

NetworkService& Platform::network() {
    return MAKE(services.network, settings().network, settings().httpTimeoutSeconds, settings().httpAnswerBytes);
}

// The sharing setting governs Share alone; addresses are opened whatever it says.
SystemShell& Platform::system() {
    return MAKE(services.system, Folder() / "Shared", settings().sharing);
}

// The answers come first, so a service that one of their callbacks builds is already stepped in
// the same frame. The slots are tested directly because an accessor would build the service.
// Notifications left from an earlier run are thus delivered only once something has called
// notifications().
void Platform::Update(float realDeltaTime) {
    Answers::RunDue();
    if (services.adverts) services.adverts->Update(realDeltaTime);
    if (services.notifications) services.notifications->Update();
}
