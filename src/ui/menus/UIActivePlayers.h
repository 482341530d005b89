#pragma once

#include "engine/animation/Tween.h"
#include "engine/base/DateTime.h"
#include "engine/ui/Label.h"
#include "platform/Network.h"
#include "ui/framework/UIWidget.h"

/// How many people play now, or today; it shows only from ten on, and ghost runners run only then.
class UIActivePlayers : public UIWidget {
public:
    NESTED_ENUM(QueryID, PlayersToday, PlayersLastMinutes);

    struct Query {
        QueryID queryId = QueryID::PlayersToday;
        std::string path;    ///< Of the number in the answer, such as "rows[0].metricValues[0].value".
        std::string key;     ///< The query service's key; its address with "/query?id=" and the key is the uri.
        std::string format;  ///< When the term has no translation.
        std::string locTerm;
        AUTHORED_STRUCT(queryId, path, key, format, locTerm)
    };

    static constexpr int minimumPlayers = 10;
    static inline bool isPlayerCountAvailable = false;  ///< The last look found enough players.

    const Query* TryGetQuery(QueryID id) const;
    float secondsSinceLastRetrievedData() const;
    /// The number at `path` in a JSON answer; none when the answer is no JSON object. A missing value is 0.
    static std::optional<int> ReadCount(std::string_view answer, std::string_view path);

protected:
    void ShowInternal(bool instant) override;

private:
    void OnCreate() override;
    void Start() override;
    Sequence FetchSequence();
    Sequence Fetch(const Query& query);

    Ref<Label> textLabel;
    AUTHORED(UIWidget, textLabel)

    std::vector<Query> queries;

    bool isRetrievingData = false, shouldUpdateLoca = false;
    int activePlayerCount = 0, activePlayerShown = 0;
    DateTime timeLastRetrievedData;
    TweenHandle counting;
};
