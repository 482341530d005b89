/*
 * Asks the query service for the number of players when an address is set, and otherwise builds
 * the same JSON from the number of rivals, so that a caller can read both alike.
 */
#include "services/ActivePlayersQuery.h"

#include "engine/base/Format.h"
#include "platform/Answers.h"
#include "platform/Platform.h"
#include "platform/desktop/DesktopGameService.h"
#include "platform/desktop/ServiceSettings.h"
#include "services/SystemLinks.h"

std::string ActivePlayersQuery::Uri(std::string_view queryKey) {
    const std::string& address = ServiceSettings::current().activePlayersAddress;
    if (address.empty()) return {};
    return address + "/query?id=" + SystemLinks::Escaped(queryKey);
}

std::string ActivePlayersQuery::LocalAnswer(int players) {
    // Doubled braces stand for single ones, and {0} is used twice: 12 players give "value":"12"
    // under totals and under rows.
    return Format(
        R"({{"totals":[{{"metricValues":[{{"value":"{0}"}}]}}],"rows":[{{"metricValues":[{{"value":"{0}"}}]}}]}})",
        players);
}

void ActivePlayersQuery::Get(std::string_view queryKey, NetworkService::Done done) {
    const std::string uri = Uri(queryKey);
    if (!uri.empty()) return Platform::network().Get(uri, std::move(done));
    // The cast holds only while the platform's game service is a DesktopGameService.
    const auto& service = static_cast<const DesktopGameService&>(Platform::gameService());
    const int players = static_cast<int>(service.rivals().size());
    Answers::Later([done, players] { done({200, LocalAnswer(players), {}}); });
}
