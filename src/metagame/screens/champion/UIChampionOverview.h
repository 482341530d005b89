#pragma once

#include <optional>
#include <vector>

#include "engine/ui/Label.h"
#include "platform/GameService.h"
#include "services/GameServicesFeatures.h"
#include "ui/framework/UIPanel.h"

class UIChampionProgress;

/// The player's champion record beside one friend's, from the game services' champion board. A tap on the friend shows
/// the next one.
class UIChampionScores : public Component {
public:
    void Show();
    void RefreshPlayerScore();
    void RefreshRandomFriendScore();
    void OnClickFriendScore();
    void RefreshFriendScore(const ServiceScore* score);

    /// The last load's answers, kept until the next one succeeds.
    std::optional<ServiceScore> playerScore;
    std::vector<ServiceScore> friendScores;
    int friendScoreIndex = 0;
    bool isLoadingScores = false;

private:
    void Start() override;
    Sequence RefreshScoreData();
    Sequence LoadScores(GameServicesFeatures::LeaderboardUserScope userScope, bool centeredOnPlayer);

    Ref<Label> _textScorePlayer, _textScoreFriend, _textFriendBest, _textPlayerName;
    AUTHORED(Component, Required(_textScorePlayer), Required(_textScoreFriend), _textFriendBest, _textPlayerName)
    CALLABLE(Component, OnClickFriendScore)
};

/// The champion screen of the main menu: Zabu's level, the champion scores, and the way into a champion run or back
/// out of champion mode.
class UIChampionOverview : public UIPanel {
public:
    void Show(bool instant = false) override;
    void OnInputAction(InputAction inputAction) override;

private:
    Ref<UIChampionProgress> _progress;
    Ref<UIChampionScores> _highscores;
    Ref<Object> _buttonStart, _buttonPause;
    AUTHORED(UIPanel, Required(_progress), _highscores, _buttonStart, _buttonPause)
};
