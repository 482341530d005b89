/*
 * Draws the player's champion record beside a friend's score and turns the champion screen's
 * buttons into changes of game mode. The score part redraws at once from what it holds, then a
 * coroutine waits for sign-in, asks for the friends' top scores and falls back to the global board
 * around the player if no rival is known. Answers land in playerScore and friendScores, which the
 * label methods read, so taps and redraws need no new request. The panel shows the scores afresh
 * each time it opens.
 */
#include "metagame/screens/champion/UIChampionOverview.h"

#include <memory>

#include "data/save/SaveDataSystem.h"
#include "engine/base/Random.h"
#include "engine/base/Text.h"
#include "game/Game.h"
#include "game/GameInfo.h"
#include "metagame/events/EventMissionsManager.h"
#include "metagame/screens/UIGameOverChampion.h"
#include "ui/framework/MenuManager.h"
#include "ui/framework/UI.h"

REGISTER(UIChampionScores);
REGISTER(UIChampionOverview);

using LeaderboardGlobalId = GameServicesFeatures::LeaderboardGlobalId;
using UserScope = GameServicesFeatures::LeaderboardUserScope;
using TimeScope = GameServicesFeatures::LeaderboardTimeScope;

namespace {

/// A name that never breaks across lines. It comes from other players, so it is shown as plain text.
std::string Unbreakable(std::string_view name) {
    std::string out;
    // Going byte by byte is enough: in UTF-8 no byte of a longer character equals a space, so no
    // character is split.
    for (const char c : name) {
        if (c == ' ') {
            out += "\u00a0";
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

void UIChampionScores::Start() {
    StartSequence(RefreshScoreData());
}

// Draws the held scores first, so the labels are filled while the new request is still under way.
void UIChampionScores::Show() {
    RefreshPlayerScore();
    RefreshRandomFriendScore();
    if (!isLoadingScores) StartSequence(RefreshScoreData());
}

void UIChampionScores::RefreshPlayerScore() {
    // No save and a record of 0 look the same: both show the dots.
    const int64_t record = Game::save ? Game::save->data.championScoreRecord : 0;
    _textScorePlayer->SetText(record != 0 ? Format("{0}", record) : std::string("..."));
}

void UIChampionScores::RefreshRandomFriendScore() {
    if (friendScores.empty()) return RefreshFriendScore(nullptr);
    friendScoreIndex = Random::looks.Range(0, int(friendScores.size()));
    RefreshFriendScore(&friendScores[size_t(friendScoreIndex)]);
}

void UIChampionScores::OnClickFriendScore() {
    // Also keeps the modulo below from dividing by zero.
    if (friendScores.empty()) return;
    // Wraps at the end: with three friends, index 2 goes to (2 + 1) % 3 = 0. A single friend is
    // simply shown again.
    friendScoreIndex = (friendScoreIndex + 1) % int(friendScores.size());
    RefreshFriendScore(&friendScores[size_t(friendScoreIndex)]);
}

// A null score means no friend to show. The caption and the name label take turns, so a score
// without a usable name still appears, under the caption.
void UIChampionScores::RefreshFriendScore(const ServiceScore* score) {
    const auto showName = [this](bool named) {
        if (_textFriendBest) _textFriendBest->object().SetActive(!named);
        if (_textPlayerName) _textPlayerName->object().SetActive(named);
    };
    if (!score) {
        showName(false);
        _textScoreFriend->SetText("...");
        return;
    }
    const std::string name = Unbreakable(score->player.alias);
    // Tests the raw alias, as the spaces in name have already become no-break ones. An alias of
    // blanks counts as no name.
    const bool named = !Trim(score->player.alias).empty();
    showName(named);
    if (named && _textPlayerName) _textPlayerName->SetText(name);
    _textScoreFriend->SetText(Format("{0}", score->value));
}

Sequence UIChampionScores::RefreshScoreData() {
    GameServicesFeatures* services = Game::gameServicesFeatures;
    if (!services || isLoadingScores) co_return;
    // The flag goes up only once signed in: a second showing meanwhile waits too, and then loads once more.
    co_await WaitUntil([services] { return services->isSignedIn(); });
    isLoadingScores = true;
    co_await LoadScores(UserScope::FriendsOnly, false);
    // A failed first request keeps the earlier friends, so the global board is asked only if the
    // list is still empty after it.
    if (friendScores.empty()) co_await LoadScores(UserScope::Global, true);
    isLoadingScores = false;
    // The record only rises: a saved 500 becomes 800 if the board says 800, but stays 500 if the
    // board says 300. The save is written only when it changed.
    if (playerScore && Game::save && playerScore->value > Game::save->data.championScoreRecord) {
        Game::save->data.championScoreRecord = playerScore->value;
        Game::save->SaveGameData();
    }
    RefreshPlayerScore();
    // Picks a new index too, since the old one may lie beyond the end of the new list.
    RefreshRandomFriendScore();
}

Sequence UIChampionScores::LoadScores(UserScope userScope, bool centeredOnPlayer) {
    GameServicesFeatures* services = Game::gameServicesFeatures;
    if (!services) co_return;
    // Shared with the callback, which can then set the flag even if this coroutine has already
    // ended.
    const auto answered = std::make_shared<bool>(false);
    auto done = [this, answered](const std::vector<ServiceScore>& scores, const ServiceScore* localScore,
                                 bool success) {
        *answered = true;
        if (!success) return;  // The last good answer stays.
        playerScore = localScore ? std::optional<ServiceScore>(*localScore) : std::nullopt;
        friendScores.clear();
        // Without the player's own id their row can't be told from the others, so the list stays
        // empty.
        if (!localScore || localScore->player.id.empty()) return;
        for (const ServiceScore& score : scores) {
            if (!score.player.id.empty() && score.player.id != localScore->player.id) friendScores.push_back(score);
        }
    };
    if (centeredOnPlayer) {
        services->LoadScoresCenteredAroundLocalUser(LeaderboardGlobalId::CHAMPION, userScope, TimeScope::AllTime,
                                                    std::move(done));
    } else {
        services->LoadTopScores(LeaderboardGlobalId::CHAMPION, userScope, TimeScope::AllTime, std::move(done));
    }
    // A failed answer ends the wait as well, because the flag is set before success is looked at.
    // The raw pointer stays valid through this coroutine's own share.
    co_await WaitUntil([flag = answered.get()] { return *flag; });
}

void UIChampionOverview::Show(bool instant) {
    UIPanel::Show(instant);
    _progress->Refresh();
    if (_highscores) _highscores->Show();
    // Start and pause exclude each other: the mode decides which one is offered.
    const bool isChampion = Game::isGameModeChampion();
    if (_buttonStart) _buttonStart->SetActive(!isChampion);
    if (_buttonPause) _buttonPause->SetActive(isChampion);
}

void UIChampionOverview::OnInputAction(InputAction inputAction) {
    // Answers whatever reaches it, as its buttons are its own.
    switch (inputAction) {
        case InputAction::Generic_Submit:
            UI::PlayClickSoundEffect();
            if (Game::eventMissions) Game::eventMissions->CancelActiveEventMission();
            Game::SetGameMode(GameMode::Champion);
            UI::menu->Clear();
            if (Game::info) Game::info->isRunStart = true;
            return;
        case InputAction::Generic_Back:
        case InputAction::Generic_Exit:
            UI::PlayBackSoundEffect();
            UI::menu->GoBack();
            return;
        // Unlike going back, which leaves the mode as it is, this ends champion mode before it
        // closes the screen.
        case InputAction::Generic_Cancel:
            UI::PlayClickSoundEffect();
            Game::SetGameMode(GameMode::Adventure);
            UI::menu->GoBack();
            return;
        case InputAction::InGame_Leaderboard: {
            UI::PlayClickSoundEffect();
            GameServicesFeatures* services = Game::gameServicesFeatures;
            if (!services) return;
            if (services->isSignedIn()) {
                services->ShowLeaderboardUI(LeaderboardGlobalId::CHAMPION, TimeScope::Today);
            } else {
                // This tap only asks for the sign-in; the board opens on a later tap, once signed
                // in.
                services->AuthenticateLocalUser();
            }
            return;
        }
        default: return;
    }
}
