#pragma once

class AdvertService;
class ConsentService;
class EngineAnalyticsService;
class EventLogService;
class GameService;
class NetworkService;
class NotificationService;
class RemoteConfigService;
class SystemShell;

/// The phone's services as this machine gives them, each made on first use from the settings and kept until
/// shutdown.
namespace Platform {

EngineAnalyticsService& engineAnalytics();
EventLogService& eventLog();
GameService& gameService();
AdvertService& adverts();
ConsentService& consent();
NotificationService& notifications();
RemoteConfigService& remoteConfig();
NetworkService& network();
SystemShell& system();

/// Once a frame, also while paused: hands over the answers that are due and moves the services' clocks.
void Update(float realDeltaTime);

}  // namespace Platform
