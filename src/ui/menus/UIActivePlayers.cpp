/*
 * Fetches a count of players and presents it in a label that runs to the new number. Showing the
 * widget starts FetchSequence when the last good answer is over 300 seconds old or the language
 * has changed. The sequence asks for the last minutes first, and for today only if the count is
 * still below the minimum. At its end it sets the shared availability flag and shows or hides the
 * widget by the same limit.
 */
#include "ui/menus/UIActivePlayers.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "engine/base/Json.h"
#include "engine/base/Text.h"
#include "engine/ui/Localization.h"
#include "platform/desktop/ServiceSettings.h"
#include "services/ActivePlayersQuery.h"

REGISTER(UIActivePlayers);

AT_SHUTDOWN {
    UIActivePlayers::isPlayerCountAvailable = false;
}

namespace {

constexpr float kSecondsBetweenLooks = 300;

std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number that fits: "12" gives 12, while "12a", an empty text or a
    // value too large for an int gives none.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

const UIActivePlayers::Query* UIActivePlayers::TryGetQuery(QueryID id) const {
    for (const Query& query : queries) {
        if (query.queryId == id) return &query;
    }
    return nullptr;
}

float UIActivePlayers::secondsSinceLastRetrievedData() const {
    // Infinity exceeds the waiting time, so the first showing fetches.
    if (timeLastRetrievedData.isNever()) return kInfinity;
    return float(std::chrono::duration<double>(WallClock::UtcNow() - timeLastRetrievedData).count());
}

std::optional<int> UIActivePlayers::ReadCount(std::string_view answer, std::string_view path) {
    Json json;
    try {
        json = ParseJson(answer);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    // None and 0 differ for the caller: Fetch keeps its old count on none, but takes 0 as a new
    // count.
    if (!json.is_object()) return std::nullopt;
    const Json* at = &json;
    // Steps such as "rows[0]" and "value", split at the dots.
    for (std::string_view step : Split(path, '.')) {
        const size_t bracket = step.find('[');
        const std::string key(step.substr(0, bracket));
        // Must come before the lookup: on a const JSON object, operator[] with a missing key is
        // undefined behaviour.
        if (!at->is_object() || !at->contains(key)) return 0;
        at = &(*at)[key];
        while (bracket != std::string_view::npos && step.size() > bracket) {
            const size_t close = step.find(']', bracket);
            if (close == std::string_view::npos) return 0;
            const std::optional<int> index = ParseInt(step.substr(bracket + 1, close - bracket - 1));
            if (!index || !at->is_array() || *index < 0 || size_t(*index) >= at->size()) return 0;
            at = &(*at)[size_t(*index)];
            step = step.substr(close + 1);
            if (step.empty() || step[0] != '[') break;
        }
    }
    // Both 42 and "42" give 42. A fraction such as 4.5, or text that is no whole number, gives 0.
    if (at->is_number_integer()) return at->get<int>();
    if (at->is_string()) return ParseInt(at->get<std::string>()).value_or(0);
    return 0;
}

void UIActivePlayers::OnCreate() {
    UIWidget::OnCreate();
    const ServiceSettings& settings = ServiceSettings::current();
    queries = {
        {QueryID::PlayersToday, "totals[0].metricValues[0].value", settings.activePlayersTodayKey,
         "{0}<br><size=50%># Players today</size>", "Menu/MAINMENU_ACTIVE_PLAYERS_TODAY"},
        {QueryID::PlayersLastMinutes, "rows[0].metricValues[0].value", settings.activePlayersNowKey,
         "{0}<br><size=50%># Players<br>right now</size>", "Menu/MAINMENU_ACTIVE_PLAYERS_NOW"},
    };
}

void UIActivePlayers::Start() {
    // Only marks the text as outdated. The next showing fetches again even within the 300 seconds,
    // because the label is written at the end of that sequence.
    Localization::changed().Connect(this, [this] { shouldUpdateLoca = true; });
}

void UIActivePlayers::ShowInternal(bool instant) {
    if (!isRetrievingData && (secondsSinceLastRetrievedData() > kSecondsBetweenLooks || shouldUpdateLoca)) {
        StartSequence(FetchSequence());
    }
    // A count already known to be high enough shows at once, while a fetch may still run.
    // Otherwise the widget stays away until the sequence decides.
    if (activePlayerCount >= minimumPlayers) UIWidget::ShowInternal(instant);
}

Sequence UIActivePlayers::FetchSequence() {
    const Query* shown = nullptr;
    if (const Query* now = TryGetQuery(QueryID::PlayersLastMinutes)) {
        shown = now;
        co_await Fetch(*now);
    }
    if (const Query* today = TryGetQuery(QueryID::PlayersToday); today && activePlayerCount < minimumPlayers) {
        shown = today;
        co_await Fetch(*today);
    }
    shouldUpdateLoca = false;
    if (!shown) co_return;

    std::string format = shown->format;
    if (const std::string* translation = Localization::Find(shown->locTerm)) {
        format = *translation;
    } else {
        Log::Error("unable to find translation ({0})", shown->locTerm);
    }
    // A tenth of a second for each player of difference, up to one second: 20 to 23 takes 0.3, 0
    // to 40 takes 1.
    const float duration = std::min(std::abs(float(activePlayerCount - activePlayerShown)) * 0.1f, 1.0f);
    counting.Kill();
    if (textLabel) {
        // The format is captured by value, since the tween outlives this sequence's locals.
        counting = Tweens::Between(textLabel.get(), activePlayerShown, activePlayerCount, duration,
                                   [label = textLabel.get(), format](int count) { label->SetFormatted(format, count); })
                       .WithEase(Ease::OutQuad);
    }
    activePlayerShown = activePlayerCount;
    isPlayerCountAvailable = activePlayerCount >= minimumPlayers;
    // Calls the base version on purpose: after a failed fetch the override above could start the
    // next fetch straight away.
    isPlayerCountAvailable ? UIWidget::ShowInternal(false) : Hide(false);
}

Sequence UIActivePlayers::Fetch(const Query& query) {
    isRetrievingData = true;
    // The callback shares ownership of this slot, so a reply that comes after the sequence has
    // been stopped still has somewhere valid to write.
    auto answer = std::make_shared<std::optional<HttpAnswer>>();
    ActivePlayersQuery::Get(query.key, [answer](HttpAnswer reply) { *answer = std::move(reply); });
    const std::optional<HttpAnswer>* arrived = answer.get();
    co_await WaitUntil([arrived] { return arrived->has_value(); });
    // An answer that is no JSON counts as a failed request: the last count stands.
    const HttpAnswer& reply = **answer;
    if (const std::optional<int> count = reply.isSuccess() ? ReadCount(reply.body, query.path) : std::nullopt) {
        activePlayerCount = *count;
        // Set on success only, so a failed request is tried again at the next showing.
        timeLastRetrievedData = WallClock::UtcNow();
        Log::Info("succesfully retrieved active player count ({0}): ({1})", query.queryId, *count);
    }
    isRetrievingData = false;
}
