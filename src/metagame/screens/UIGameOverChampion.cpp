/*
 * Runs the game-over page that pays out a champion run's kudos and animates the level bar they
 * fill. Showing the page refreshes the bar from the saved total and, when progress is due, starts
 * a sequence that pays the kudos once, and once more if all letters were collected. Each payout is
 * cut into bands, one per level and then one per extra reward past the level cap, and the bar
 * widget plays fill, level-up and reset for each band in turn. The tap or button that leads on is
 * offered only when that sequence ends, or at once if there is nothing to play.
 */
#include "metagame/screens/UIGameOverChampion.h"

#include "data/GameDataId.h"
#include "data/GameDataUtil.h"
#include "data/save/SaveDataSystem.h"
#include "engine/animation/ParticleEmitter.h"
#include "engine/base/Log.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UiTweens.h"
#include "game/Game.h"
#include "game/GameInfo.h"
#include "game/audio/AudioHelper.h"
#include "metagame/missions/ChampionMissionsManager.h"
#include "metagame/missions/MissionReward.h"
#include "metagame/missions/MissionsManager.h"
#include "metagame/screens/UIGameOver.h"
#include "metagame/screens/UIGameOverResult.h"
#include "metagame/screens/pause/UIMissionElementReward.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIInventory.h"

REGISTER(UIChampionProgress);
REGISTER(UIGameOverMissionsChampion);

using namespace UIGameOverExtensions;

namespace {

constexpr int kLevelCap = 9;
constexpr float kStepSeconds = 3;  ///< To fill a whole level step, or a whole extra-reward step.
constexpr float kFirstDelay = 1;

}  // namespace

// Sets the bar without animation from the saved kudos, counting within the current band only. If a
// level starts at 100 kudos and needs 50, a total of 120 shows 20/50 and a fill of 0.4. Past the
// cap the band comes from the extra-reward config instead of the level table.
void UIChampionProgress::Refresh() {
    const int kudos = Game::save ? Game::save->GetDataById(GameDataId::kKudos) : 0;
    const float level = GameDataUtil::CalculateZabuLevel(kudos);
    GameDataUtil::ExtraKudosRewardConfig config;
    if (GameDataUtil::TryGetKudosRewardAfterZabuLevelLimit(kudos, config, kLevelCap)) {
        // Keeps the division below valid when a band is configured with no kudos needed.
        const int need = std::max(1, config.kudosNeeded);
        _progressImage->fill = float(kudos - config.kudosStart) / float(need);
        RefreshKudosProgress(kudos - config.kudosStart, config.kudosNeeded);
        RefreshExtraReward(config.reward);
    } else {
        const int whole = int(level);
        const int start = GameDataUtil::GetTotalKudosForLevel(whole);
        const int need = GameDataUtil::GetKudosForLevel(whole);
        _progressImage->fill = float(kudos - start) / float(std::max(1, need));
        RefreshKudosProgress(kudos - start, need);
        RefreshExtraReward(nullptr);
        SetNextLevel(std::min(whole + 1, kLevelCap));
    }
    _zabuLevel->ResetAnimation();
    _zabuLevel->RefreshLevel(level);
}

void UIChampionProgress::RefreshKudosProgress(int kudosHave, int kudosNeed) {
    if (_textKudosProgress) _textKudosProgress->SetFormatted("{0}/{1}", kudosHave, kudosNeed);
}

// Plays one fill from wherever the bar stands up to the target, a fraction of the band. It also
// brings back the bar after ResetProgressAnim has faded it out, so the alpha is set before the
// early return: a fill to zero must still leave the bar visible.
Sequence UIChampionProgress::FillProgressAnim(float targetAmount, float duration) {
    if (_progressCanvasGroup) _progressCanvasGroup->alpha = 1;
    if (targetAmount < 0.001f) {
        _progressImage->fill = targetAmount;
        co_return;
    }
    const auto play = [](ParticleEmitter* particles) {
        if (particles) particles->Play();
    };
    const auto stop = [](ParticleEmitter* particles) {
        if (particles) particles->Stop();
    };
    Object* bar = _rtProgressBar ? &_rtProgressBar->object() : &_progressImage->object();
    play(_particlesProgressBar);
    // The tweens here run on unscaled time, so a changed game speed does not stretch them.
    co_await Tweens::Scale(bar, Vec3(1.02f, 1.2f, 1), 0.15f).WithEase(Ease::OutQuad).Unscaled();
    // The tone rises with the bar, so it starts as far into its clip as the bar is full.
    _progressSound =
        Game::audio ? Game::audio->Play_2D("UI_Champion_Progress", 1, 0, _progressImage->fill * 1.55f) : SoundHandle();
    play(_particlesProgressEdge);
    co_await Tweens::Fill(_progressImage.get(), std::clamp(targetAmount, 0.0f, 1.0f), duration)
        .WithEase(Ease::OutQuad)
        .Unscaled();
    stop(_particlesProgressBar);
    // A short fill still lasts long enough to be heard and seen.
    if (duration < 0.35f) co_await WaitSeconds(0.35f - duration);
    _progressSound.Stop();
    _progressSound = {};
    co_await WaitSeconds(0.2f);
    UI::PlaySound("UI_Champion_Progress_End");
    play(_particlesProgressBurst);
    co_await Tweens::Scale(bar, Vec3(1), 0.15f).WithDelay(0.15f).WithEase(Ease::InQuad).Unscaled();
    stop(_particlesProgressEdge);
}

Sequence UIChampionProgress::PlayLevelUpAnim(int level) {
    UI::PlaySound("UI_Champion_LevelUp");
    co_await _zabuLevel->PlayLevelUpAnim(float(level));
}

// Fades the bar out and empties it only once it is invisible, so the player does not see it drop
// from full to zero. The alpha stays at 0 until the next FillProgressAnim. Without a canvas group
// the bar is emptied at once.
Sequence UIChampionProgress::ResetProgressAnim() {
    if (!_progressCanvasGroup) {
        _progressImage->fill = 0;
        co_return;
    }
    co_await Tweens::Fade(_progressCanvasGroup.get(), 0, 0.35f)
        .WithEase(Ease::Linear)
        .OnComplete([image = _progressImage] {
            if (image) image->fill = 0;
        })
        .Unscaled();
}

void UIChampionProgress::SetNextLevel(int level) {
    if (!_textNextLevel) return;
    level = std::min(level, kLevelCap);
    // A language may put a word before the number, which then stands larger on a line of its own.
    if (const std::string* prefix = Localization::Find("Menu/CHAMPION_ZABU_LEVEL_PREFIX")) {
        _textNextLevel->SetText(Format(*prefix, Format("<line-height=25><br><size=200%>{0}", level)));
    } else {
        _textNextLevel->SetNumber(level);
    }
}

// A reward shows the prize and hides the parent of the next-level text; null does the opposite.
// The two share one place, so both must be switched together.
void UIChampionProgress::RefreshExtraReward(const std::shared_ptr<MissionReward>& reward) {
    // Past the top level the next extra reward takes the place of the next level.
    _nextLevelReward->Refresh(reward.get());
    _nextLevelReward->SetVisible(reward != nullptr);
    if (_textNextLevel && _textNextLevel->object().parent()) _textNextLevel->object().parent()->SetActive(!reward);
}

void UIChampionProgress::PlayRewardEffects() {
    _nextLevelReward->PlayEffects();
}

// Null when the reward element or its icon is absent; GiveRewardsSequence then uses the page's own
// frame as the starting point.
Frame* UIChampionProgress::rewardRt() const {
    return _nextLevelReward && _nextLevelReward->icon() ? &_nextLevelReward->icon()->frame() : nullptr;
}

void UIGameOverMissionsChampion::OnCreate() {
    UIPanel::OnCreate();
    if (!gameOverPanel) gameOverPanel = GetComponentInParent<UIGameOver>(Search::IncludeInactive);
}

// An instant show puts letters and rewards straight into their final state.
void UIGameOverMissionsChampion::Show(bool instant) {
    UIPanel::Show(instant);
    if (const GameInfo* info = Game::info) {
        if (_textBananas) _textBananas->SetNumber(info->bananasCollected);
        if (_textDistance) _textDistance->SetNumber(info->championScore());
        if (_textKudosStars) _textKudosStars->SetNumber(info->kudosCollected);
        if (instant) {
            _lettersZABU->SetLettersVisible(info->ZABULettersCollected);
            const std::shared_ptr<MissionReward> reward =
                Game::championMissions ? Game::championMissions->TryGetReward() : nullptr;
            _collectedKudos->Refresh(reward.get());
            if (UIMissionElementReward* letters = _lettersZABU->reward()) {
                letters->Refresh(info->hasCollectedAllZabuLetters() ? reward.get() : nullptr);
            }
        }
    }
    // Comes before the sequence starts, so the bar first shows the total without the kudos about
    // to be paid and the animation can fill on from there.
    _progress->Refresh();
    if (!gameOverPanel) return;
    gameOverPanel->header()->Show(UIGameOverHeader::HeaderType::Champion, false);
    if (shouldProgressMissions) {
        // Cleared before the sequence starts, so showing the page again does not pay and play the
        // progress a second time.
        shouldProgressMissions = false;
        if (Game::missions) Game::missions->pendingRewards.clear();
        _sequence = StartSequence(ProgressSequence());
    } else {
        gameOverPanel->OfferContinue(true, true);
    }
}

void UIGameOverMissionsChampion::Hide(bool instant) {
    UIPanel::Hide(instant);
    // An instant hide leaves the other pages alone; only an animated one hands over to the result
    // page.
    if (instant || !gameOverPanel) return;
    gameOverPanel->LeaveProgressPage();
}

// Relies on Show having checked gameOverPanel. Without a reward it goes straight to offering the
// way on.
Sequence UIGameOverMissionsChampion::ProgressSequence() {
    isShowingProgress = true;
    const std::shared_ptr<MissionReward> reward =
        Game::championMissions ? Game::championMissions->TryGetReward() : nullptr;
    if (reward) {
        co_await WaitRealSeconds(kFirstDelay);
        co_await GiveRewardsSequence(_collectedKudos, reward);
        if (Game::info && Game::info->hasCollectedAllZabuLetters()) {
            // All four letters pay the run's kudos once more.
            reward->isGiven = false;
            co_await GiveRewardsSequence(_lettersZABU->reward(), reward);
        }
    }
    gameOverPanel->OfferContinue(true, true);
    isShowingProgress = false;
}

// Pays the reward, then replays the gain band by band. The reward is taken by value so that the
// coroutine keeps it alive across its waits.
Sequence UIGameOverMissionsChampion::GiveRewardsSequence(UIMissionElementReward* elem,
                                                         std::shared_ptr<MissionReward> kudosReward) {
    // Read before the reward is given, because the loop below adds the amount itself.
    int total = Game::save->GetDataById(GameDataId::kKudos);
    int add = kudosReward->amount;
    kudosReward->TryGiveReward();
    if (elem) elem->PlayEffects();
    UI::PlaySound("UI_Champion_Complete");
    if (elem) {
        co_await gameOverPanel->AddRewardOverlaySequence(*kudosReward, ScreenPositionOf(elem->icon()->frame()));
    }
    // Turns a stretch of kudos into a fill target and a duration in proportion to it. From 120 to
    // 140 in a band that starts at 100 and needs 50, the target is 0.8 and the time 20/50 of 3
    // seconds, or 1.2 seconds.
    const auto fill = [&](int from, int to, int start, int need) {
        Log::Info("Progress Kudos from {0} to {1}.", from, to);
        return _progress->FillProgressAnim(float(to - start) / float(need),
                                           float(to - from) / float(need) * kStepSeconds);
    };
    // Spends the kudos on the band from start to start + need, as far as they go; true when they ran out in it.
    const auto spend = [&](int start, int need) {
        const bool runsOut = total + add < start + need;
        const int step = runsOut ? add : start + need - total;
        total += step;
        add -= step;
        _progress->RefreshKudosProgress(total - start, need);
        return runsOut;
    };
    while (true) {
        // Taken before any spending, so it tells whether this pass began at the cap, not whether
        // it reached it.
        const bool capped = GameDataUtil::CalculateZabuLevel(total) >= kLevelCap;
        if (!capped) {
            const float level = GameDataUtil::CalculateZabuLevel(total);
            const int whole = int(level);
            const int start = GameDataUtil::GetTotalKudosForLevel(whole);
            const int need = std::max(1, GameDataUtil::GetKudosForLevel(whole));
            // Kept because spend moves the total on, while the fill still needs the old value.
            const int from = total;
            const bool ranOut = spend(start, need);
            co_await fill(from, total, start, need);
            if (ranOut) co_return;
            // The total now stands on the end of the band, so this gives the level just reached,
            // whose band the text shows next.
            const int reached = int(GameDataUtil::CalculateZabuLevel(total));
            co_await _progress->PlayLevelUpAnim(reached);
            co_await _progress->ResetProgressAnim();
            const int nextStart = GameDataUtil::GetTotalKudosForLevel(reached);
            _progress->RefreshKudosProgress(total - nextStart, std::max(1, GameDataUtil::GetKudosForLevel(reached)));
            _progress->SetNextLevel(std::min(reached + 1, kLevelCap));
        }
        GameDataUtil::ExtraKudosRewardConfig entry;
        // Fails while the total is still below the extra rewards, and the loop then goes on to the
        // next level. A pass that has just reached the cap carries on here with the kudos left
        // over.
        if (!GameDataUtil::TryGetKudosRewardAfterZabuLevelLimit(total, entry, kLevelCap)) {
            if (capped) co_return;  // No rewards are configured past the top.
            continue;
        }
        const int start = entry.kudosStart;
        const int need = std::max(1, entry.kudosNeeded);
        _progress->RefreshKudosProgress(total - start, need);
        _progress->RefreshExtraReward(entry.reward);
        const int from = total;
        const bool ranOut = spend(start, need);
        co_await fill(from, total, start, need);
        if (ranOut) co_return;

        _progress->PlayRewardEffects();
        UI::PlaySound("UI_Champion_ExtraReward");
        const std::shared_ptr<MissionReward>& prize = entry.reward;
        const Vec2 rewardFrom =
            _progress->rewardRt() ? ScreenPositionOf(*_progress->rewardRt()) : ScreenPositionOf(frame());
        // Capsules and special rewards are drawn now but only float to the side of the screen,
        // where they wait for the reward page. Other prizes are given on the spot and fly in as an
        // overlay.
        if (prize && (prize->isRandomCapsule() || prize->isSpecialReward())) {
            std::shared_ptr<MissionReward> drawn =
                prize->PickRandomReward(MissionReward::RandomRewardType::Burst, false);
            if (drawn) {
                drawn->canUpgradeToAlwaysCoins = true;
                co_await gameOverPanel->AddFloatingMissionReward(drawn, rewardFrom);
            }
        } else if (prize) {
            prize->TryGiveReward();
            co_await gameOverPanel->AddRewardOverlaySequence(*prize, rewardFrom);
        }
        GameDataUtil::ExtraKudosRewardConfig next;
        if (GameDataUtil::TryGetKudosRewardAfterZabuLevelLimit(total + add, next, kLevelCap)) {
            co_await _progress->ResetProgressAnim();
            _progress->RefreshKudosProgress(total - next.kudosStart, next.kudosNeeded);
            _progress->RefreshExtraReward(next.reward);
        }
        if (add <= 0) co_return;
    }
}
