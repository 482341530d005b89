/*
 * Shows one page of scores for the chosen board and time span. Opening the panel or changing
 * either choice ends in Refresh, which empties the list and asks the services for scores around
 * the local player. Fill puts the answer into the rows and then asks for friends' avatars one by
 * one. Answers arrive through callbacks, and the request number tells which of them still belong
 * to what is shown.
 */
#include "services/UILeaderboard.h"

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Localization.h"
#include "foundation/SafetyExtensions.h"
#include "game/Game.h"
#include "platform/Platform.h"
#include "ui/framework/MenuManager.h"
#include "ui/framework/UI.h"

REGISTER(UILeaderboard);

namespace {

constexpr int kBoardCount = static_cast<int>(GameServicesFeatures::LeaderboardGlobalId::NumLeaderboardGlobalIds);

std::string BoardTitle(GameServicesFeatures::LeaderboardGlobalId id) {
    using enum GameServicesFeatures::LeaderboardGlobalId;
    switch (id) {
        case BANANAS: return Localization::Get("Services/LEADERBOARD_BANANAS", "BANANAS");
        case CHAMPION: return Localization::Get("Services/LEADERBOARD_CHAMPION", "CHAMPION");
        default: return Localization::Get("Services/LEADERBOARD_DISTANCE", "DISTANCE");
    }
}

std::string ScopeTitle(GameServicesFeatures::LeaderboardTimeScope scope) {
    using enum GameService::TimeScope;
    switch (scope) {
        case Today: return Localization::Get("Services/LEADERBOARD_TODAY", "TODAY");
        case Week: return Localization::Get("Services/LEADERBOARD_WEEK", "THIS WEEK");
        default: return Localization::Get("Services/LEADERBOARD_ALL_TIME", "ALL TIME");
    }
}

}  // namespace

void UILeaderboard::OnCreate() {
    UIPanel::OnCreate();
    if (GameServicesFeatures* services = GameServicesFeatures::instance) {
        // Connected once, at creation, so the services' instance must exist by then for their
        // requests to reach this panel.
        services->onShowLeaderboard = [this](LeaderboardGlobalId id, TimeScope timeScope) { Open(id, timeScope); };
    }
}

void UILeaderboard::Open(LeaderboardGlobalId id, TimeScope timeScope) {
    board = id;
    scope = timeScope;
    // A panel already on screen is only refreshed, so it is not entered in the menu twice.
    if (!isVisible) {
        if (UI::menu) {
            UI::menu->GoTo(this, false, false);
        } else {
            Show();
        }
    }
    Refresh();
}

void UILeaderboard::Refresh() {
    _title->SetText(BoardTitle(board));
    _scope->SetText(ScopeTitle(scope));
    if (_message) _message->SetText(Localization::Get("Menu/DEFAULT_WAIT", "One moment…"));
    // The old rows go at once, so they never stand under the new title while the answer is
    // awaited.
    for (Row& row : rows) SafetyExtensions::SetActiveSafe(row.root.get(), false);

    GameServicesFeatures* services = GameServicesFeatures::instance;
    if (!services) return;
    // Each load gets its own number. If the player changes the board while load 4 is out, load 5
    // begins and the answer to 4 is dropped.
    const int asked = ++request;
    services->LoadScoresCenteredAroundLocalUser(
        board, GameServicesFeatures::LeaderboardUserScope::Global, scope,
        [this, asked](const std::vector<ServiceScore>& scores, const ServiceScore* localScore, bool success) {
            if (asked == request) Fill(scores, localScore, success);
        });
}

void UILeaderboard::Fill(const std::vector<ServiceScore>& scores, const ServiceScore* localScore, bool success) {
    if (_message) {
        _message->SetText(success ? std::string()
                                  : Localization::Get("Services/LEADERBOARD_UNAVAILABLE",
                                                      "The leaderboards cannot be reached just now."));
    }
    for (size_t index = 0; index < rows.size(); ++index) {
        Row& row = rows[index];
        // Rows beyond the scores received are hidden, and scores beyond the rows are not shown:
        // with 10 rows and 7 scores the last three stay hidden. After a failure every row is
        // hidden.
        const bool shows = success && index < scores.size();
        SafetyExtensions::SetActiveSafe(row.root.get(), shows);
        if (!shows) continue;
        const ServiceScore& score = scores[index];
        // Players are compared by id, as an alias need not be unique. Without a local score no row
        // is highlighted.
        const bool isLocal = localScore && score.player.id == localScore->player.id;
        row.rank->SetNumber(score.rank);
        row.name->SetText(score.player.alias);
        row.value->SetText(board == LeaderboardGlobalId::DISTANCE ? Format("{0} m", score.value)
                                                                  : Format("{0}", score.value));
        SafetyExtensions::SetActiveSafe(row.highlight.get(), isLocal);
        // Hidden until its own picture has arrived, so a reused row does not show the previous
        // player's.
        SafetyExtensions::SetActiveSafe(row.avatar.get(), false);
        if (!score.player.isFriend || !row.avatar) continue;
        // The callback keeps the row's index and the current request number, and checks both again
        // on arrival. A late picture therefore cannot land in a row that now belongs to another
        // list.
        Platform::gameService().LoadAvatar(
            score.player.id, [this, index, asked = request](const std::string& address, const std::string& error) {
                if (asked != request || !error.empty() || address.empty() || index >= rows.size()) return;
                SafetyExtensions::SetSpriteSafe(rows[index].avatar.get(), Sprite::Find(address));
                SafetyExtensions::SetActiveSafe(rows[index].avatar.get(), true);
            });
    }
}

void UILeaderboard::OnInputAction(InputAction inputAction) {
    if (!isSettled()) return;
    switch (inputAction) {
        case InputAction::Generic_Left:
        case InputAction::Generic_Right: {
            // Left adds the count less one, which steps back without a negative remainder: with
            // three boards, from 0 it gives (0 + 2) % 3 = 2, the last one.
            const int step = inputAction == InputAction::Generic_Right ? 1 : kBoardCount - 1;
            board = static_cast<LeaderboardGlobalId>((static_cast<int>(board) + step) % kBoardCount);
            UI::PlayTickSoundEffect();
            return Refresh();
        }
        case InputAction::Generic_Submit:
            // Cycles through the values 0, 1 and 2; the 3 must match the number of time spans.
            scope = static_cast<TimeScope>((static_cast<int>(scope) + 1) % 3);
            UI::PlayTickSoundEffect();
            return Refresh();
        case InputAction::Generic_Back:
        case InputAction::Generic_Exit:
        case InputAction::Generic_Cancel:
            UI::PlayBackSoundEffect();
            // Leaves the way Open came in: through the menu if there is one, else by hiding the
            // panel directly.
            if (UI::menu) {
                UI::menu->GoBack();
            } else {
                Hide();
            }
            return;
        default: return;
    }
}
