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
    return Format(
        R"({{"totals":[{{"metricValues":[{{"value":"{0}"}}]}}],"rows":[{{"metricValues":[{{"value":"{0}"}}]}}]}})",
        players);
}

std::future<WebRequest::Answer> ActivePlayersQuery::Ask(bool isToday) {
    const ServiceSettings& settings = ServiceSettings::current();
    auto promise = std::make_shared<std::promise<WebRequest::Answer>>();
    std::future<WebRequest::Answer> future = promise->get_future();
    Get(isToday ? settings.activePlayersTodayKey : settings.activePlayersNowKey, [promise](HttpAnswer answer) {
        promise->set_value({answer.isSuccess(), answer.status, std::move(answer.body), std::move(answer.error)});
    });
    return future;
}

void ActivePlayersQuery::Get(std::string_view queryKey, NetworkService::Done done) {
    const std::string uri = Uri(queryKey);
    if (!uri.empty()) return Platform::network().Get(uri, std::move(done));
    const auto& service = static_cast<const DesktopGameService&>(Platform::gameService());
    const int players = static_cast<int>(service.rivals().size());
    Answers::Later([done, players] { done({200, LocalAnswer(players), {}}); });
}
