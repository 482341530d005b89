#pragma once

#include "services/GameServicesFeatures.h"
#include "ui/framework/UIPanel.h"

class Image;
class Label;

/// The leaderboards as the game services keep them: ten players around the local one, for one board and one span of
/// time at a time. Left and right change the board, the middle button the span, and back closes it.
class UILeaderboard : public UIPanel {
public:
    using LeaderboardGlobalId = GameServicesFeatures::LeaderboardGlobalId;
    using TimeScope = GameServicesFeatures::LeaderboardTimeScope;

    /// One line of the list.
    struct Row {
        Ref<Object> root;
        Ref<Label> rank, name, value;
        Ref<Image> avatar, highlight;
        AUTHORED_STRUCT(Required(root), Required(rank), Required(name), Required(value), avatar, highlight)
    };

    void Open(LeaderboardGlobalId id, TimeScope timeScope);
    void OnInputAction(InputAction inputAction) override;

private:
    void OnCreate() override;
    void Refresh();
    void Fill(const std::vector<ServiceScore>& scores, const ServiceScore* localScore, bool success);

    Ref<Label> _title, _scope, _message;
    std::vector<Row> rows;
    AUTHORED(UIPanel, Required(_title), Required(_scope), _message, rows)

    LeaderboardGlobalId board = LeaderboardGlobalId::DISTANCE;
    TimeScope scope = TimeScope::AllTime;
    int request = 0;  ///< Which load the rows wait for.
};
