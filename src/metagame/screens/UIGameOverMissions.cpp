/*
 * Drives the page on which the missions count a finished run, pay what they won and hand their
 * rows to the next missions. Show starts MissionProgressSequence when Initialize has armed it;
 * that runs MissionElementProgessSequence for the rows side by side and offers Continue after the
 * completed ones are through. A skip press travels from the row's signal to the popup, whose
 * answer comes back only once it has left the screen and then enters the same row sequence as Skip
 * or Suspend. In that sequence the manager and rewards change first and the row animates
 * afterwards, still bound to the old mission until it has slid out. isShowingMissionProgress keeps
 * skip presses out meanwhile.
 */
#include "metagame/screens/UIGameOverMissions.h"

#include "data/objectives/ObjectivesManager.h"
#include "data/save/SaveDataSystem.h"
#include "data/stats/StatsManager.h"
#include "engine/base/Log.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UiTweens.h"
#include "game/Game.h"
#include "game/GameInfo.h"
#include "game/audio/AudioHelper.h"
#include "metagame/missions/MissionsManager.h"
#include "metagame/screens/UIGameOver.h"
#include "metagame/screens/UIGameOverResult.h"
#include "metagame/screens/pause/UIMissionsCompleted.h"
#include "services/AdmobManager.h"
#include "services/Analytics.h"
#include "services/AnalyticsEvents.h"
#include "ui/framework/MenuManager.h"
#include "ui/framework/UI.h"
#include "ui/menus/UIMainMenu.h"

REGISTER(UIMissionElement);
REGISTER(UIMissionList);
REGISTER(UIGameOverMissionSkipPopup);
REGISTER(UIGameOverMissions);

using namespace UIGameOverExtensions;

namespace {

constexpr float kFirstRowDelay = 1;                    ///< Seconds after the page shows before the first row counts.
constexpr float kRowStagger = 0.5f;                    ///< Seconds between one row and the next.
constexpr float kBarSecondsPerShare = 2.5f;            ///< For the bar to run its full length.
constexpr float kProgressSoundSecondsPerShare = 4.0f;  ///< The ticking's clip, from an empty bar to a full one.
constexpr float kSlide = 0.3f;                         ///< Seconds for a row to leave or come back.
constexpr float kSlideDistance = 900;                  ///< Canvas units to the right, out of sight.
constexpr float kBadgeFade = 0.35f;                    ///< Seconds for a row's badge to fade as it pays.

}  // namespace

void UIMissionElement::OnCreate() {
    // A row without a game-over panel above it keeps a null _rootPanel. RefreshMission takes that
    // as being on another screen: the stamp shows at once and no skip is offered.
    if (!_rootPanel) _rootPanel = GetComponentInParent<UIGameOver>(Search::IncludeInactive);
}

float UIMissionElement::currentTarget() const {
    return _mission ? float(_mission->objective->target()) : 1.0f;
}

// Not clamped: progress 12 of a target of 10 gives 1.2. Code that turns this into a bar's fill has
// to clamp it first.
float UIMissionElement::currentMissionProgressPercent() const {
    return _mission ? float(_mission->progress()) / currentTarget() : 0.0f;
}

// The same share at the moment the run began. With a target of 10, 3 before the run and 7 now,
// this gives 0.3 and the method above 0.7; the 0.4 between them is what the run added.
float UIMissionElement::currentRunProgressPercent() const {
    return _mission ? float(_mission->preRunProgress) / currentTarget() : 0.0f;
}

// The empty-slot test must come first, as it also covers a null mission, which the other two tests
// dereference.
bool UIMissionElement::showsProgressBar() const {
    // A mission done in one go (a target of 1) has nothing to fill.
    return !isEmptySlot() && _mission->multiRun() && _mission->objective->target() >= 2;
}

// Binds the row to a mission and redraws all of it; null or a dummy mission makes it an empty
// slot. The row keeps only the raw pointer and does not own the mission, so it must outlive the
// binding.
void UIMissionElement::RefreshMission(Mission* mission, bool /*instant*/) {
    _mission = mission;
    // isEmptySlot reads _mission, so the assignment has to come before this.
    const bool empty = isEmptySlot();
    // After a run the stamp waits for the completion, which first saves the mission as done.
    if (_completedStamp) _completedStamp->SetActive(!_rootPanel && !empty && mission->isCompleted());
    // Passing true is only a request: SetSkipButtonVisible still hides the button for an untried
    // mission or one that spans several runs.
    SetSkipButtonVisible(_rootPanel && !empty && !mission->isCompleted());
    if (_textDescription) _textDescription->SetText(empty ? std::string() : Description(*mission));
    const bool bar = showsProgressBar();
    if (_progressBar) _progressBar->SetActive(bar);
    if (bar) {
        // Between runs the bar shows where the mission stands; during a run, and as its game over begins, where the
        // run began, with the run's own share behind it.
        const float begin = showsProgressBeforeRun() ? currentRunProgressPercent() : currentMissionProgressPercent();
        // With a target of 10, 3 before the run and 7 now, the front fill starts at 0.3 and the
        // one behind stands at 0.7. MissionProgressSequence later moves the front one up to 0.7.
        // When the page is reached from the main menu or the result page, both stand at 0.7.
        if (_progressFill) _progressFill->fill = std::clamp(begin, 0.0f, 1.0f);
        if (_progressFillCurrentRun) {
            _progressFillCurrentRun->fill = std::clamp(currentMissionProgressPercent(), 0.0f, 1.0f);
        }
    }
    // Settled anew each time: a prize that can no longer be given shows as the capsule that replaces it.
    if (!empty) mission->reward->TryDetermineReward();
    if (_rewardIcon) {
        // The row is reused, and MissionCompleteSequence has faded this icon to nothing for the
        // previous mission. Without ending that fade and restoring the colour, the next mission's
        // badge would stay invisible. The amount below needs the same.
        Tweens::Kill(_rewardIcon.get());
        _rewardIcon->color = Color{1, 1, 1, 1};
        if (!empty) _rewardIcon->sprite = mission->reward->icon;
        _rewardIcon->object().SetActive(!empty);
    }
    if (_textRewardAmount) {
        Tweens::Kill(_textRewardAmount.get());
        _textRewardAmount->color.a = 1;
        const int amount = empty ? 0 : mission->reward->amount;
        // A single prize shows no number: 1 gives an empty text, 2 gives "X2". An empty slot
        // counts as 0 and so clears what the last mission left.
        _textRewardAmount->SetText(amount >= 2 ? Format("X{0}", amount) : std::string());
    }
    if (_dummyRootObject) _dummyRootObject->SetActive(empty);
}

std::string UIMissionElement::Description(const Mission& mission) {
    // What to do and how far it has come; a mission for one run says so on a line above, in yellow.
    std::string text = mission.localizedDescription() + "<nbsp>" + mission.objective->formattedProgress();
    if (!mission.inOneRun()) return text;
    // A missing text leaves the yellow line blank instead of failing; the description below it
    // still shows.
    const std::string* oneRun = Localization::Find("Menu/GAMEOVER_MISSION_IN_ONE_RUN");
    return "<color=#FFEE74>" + (oneRun ? *oneRun : std::string()) + "</color><br>" + text;
}

// True unless the panel before this one was the main menu or the result page. With no menu or no
// previous panel both casts give null, so the answer is true as well.
bool UIMissionElement::showsProgressBeforeRun() {
    const UIPanel* from = UI::menu ? UI::menu->previousPanel.get() : nullptr;
    return !dynamic_cast<const UIMainMenu*>(from) && !dynamic_cast<const UIGameOverResult*>(from);
}

float UIMissionElement::progressFill() const {
    return _progressFill ? _progressFill->fill : 0.0f;
}

float UIMissionElement::progressFillCurrentRun() const {
    return _progressFillCurrentRun ? _progressFillCurrentRun->fill : 0.0f;
}

void UIMissionElement::SetSkipButtonVisible(bool visible) {
    // Only a mission for one run that has been tried can be skipped; one dealt in just now must be played first.
    const bool shown = visible && _mission && _mission->tries > 0 && _mission->inOneRun();
    if (_skipButton) _skipButton->SetActive(shown);
}

bool UIMissionElement::isSkipButtonVisible() const {
    return _skipButton && _skipButton->activeSelf();
}

// Also puts the content back in the middle, since MoveOutSequence leaves it 900 units to the right
// and MoveInSequence starts it 900 to the left.
void UIMissionElement::SetVisible(bool visible) {
    _canvasGroup->alpha = visible ? 1 : 0;
    _content->object().SetLocalPosition(Vec3(0));
}

// Whatever action arrives counts as a press on skip. The row decides nothing itself; the page
// listens only between its Show and Hide, through RouteSkipPresses.
void UIMissionElement::OnInputAction(InputAction /*inputAction*/) {
    UI::PlayClickSoundEffect();
    onSkipMissionPressed(this);
}

Sequence UIMissionElement::MissionProgressSequence() {
    const float begin = currentRunProgressPercent();
    const float end = std::clamp(currentMissionProgressPercent(), 0.0f, 1.0f);
    // Nothing to animate: no bar, or a run that added nothing. The sequence still lets a frame
    // pass, two without a bar, so it does not finish in the frame it was called.
    if (!showsProgressBar() || !(begin < currentMissionProgressPercent())) {
        co_await NextFrame();
        if (isEmptySlot() || !showsProgressBar()) co_await NextFrame();
        co_return;
    }
    // The time follows the distance, so bars move at one speed: from 0.3 to 0.7 takes 0.4 * 2.5 =
    // 1 second.
    const float duration = (end - begin) * kBarSecondsPerShare;
    if (_progressFill) _progressFill->fill = begin;
    TweenHandle fill;
    if (_progressFill) {
        fill = Tweens::Between(this, begin, end, duration, [this](float value) { _progressFill->fill = value; })
                   .WithEase(Ease::Linear)
                   .Unscaled();
    }
    if (Game::audio) {
        // The clip starts as far in as the bar is already full: at 0.5 it begins 0.5 * 4 = 2
        // seconds in, so the sound picks up where a longer fill would have been.
        _progressSound = Game::audio->Play_2D("UI_Mission_Progress", 1, 0, begin * kProgressSoundSecondsPerShare);
    }
    co_await fill;
    // The clip outlasts the bar and has to be cut: a fill from 0.3 to 0.7 takes 1 second, while
    // 0.7 * 4 = 2.8 seconds of the clip were left. Clearing the handle makes progressSound()
    // report nothing between fills.
    _progressSound.Stop();
    _progressSound = {};
    co_await NextFrame();
}

// Only shows the payment. Giving the reward and choosing the next mission have been done by
// MissionElementProgessSequence before it calls this, while _mission still points at the finished
// mission.
Sequence UIMissionElement::MissionCompleteSequence(UIGameOver& gameOver) {
    SetSkipButtonVisible(false);
    // The stamp comes down as the badge fades and what it pays leaves it.
    if (_completedStamp) {
        _completedStamp->SetActive(true);
        _completedStamp->SetLocalScale(Vec3(2.2f));
        Tweens::Scale(_completedStamp.get(), Vec3(1), 0.3f).WithEase(Ease::OutBack).Unscaled();
    }
    UI::PlaySound("UI_Mission_Complete");
    // A shared copy, because the reward is handed on by reference across a co_await and must stay
    // alive even if the mission is given another one meanwhile.
    const std::shared_ptr<MissionReward> reward = _mission ? _mission->reward : nullptr;
    if (!reward) co_return;
    // Where the prize flies from; a row without an icon uses its own frame.
    const Vec2 from = _rewardIcon ? ScreenPositionOf(_rewardIcon->frame()) : ScreenPositionOf(frame());
    if (_rewardIcon) {
        _rewardIcon->color.a = 1;
        // Not awaited, like the stamp's tween, so the badge fades while the reward is already on
        // its way.
        Tweens::Fade(_rewardIcon.get(), 0, kBadgeFade).Unscaled();
    }
    if (_textRewardAmount) Tweens::Fade(_textRewardAmount.get(), 0, kBadgeFade).Unscaled();
    if (reward->isRandomCapsule() || reward->isSpecialReward()) {
        co_await gameOver.AddFloatingMissionReward(reward, from);
    } else {
        co_await gameOver.AddRewardOverlaySequence(*reward, from);
    }
}

Sequence UIMissionElement::MoveOutSequence() {
    const TweenHandle out =
        Tweens::Group(this)
            .Join(Tweens::LocalMove(&_content->object(), Vec3(kSlideDistance, 0, 0), kSlide).WithEase(Ease::InBack))
            .Join(Tweens::Fade(_canvasGroup.get(), 0, kSlide))
            .Unscaled();
    if (Game::audio) Game::audio->Play_2D("UI_Mission_Elem_Hide");
    co_await out;
}

Sequence UIMissionElement::MoveInSequence() {
    // The jump from the right side to the left happens while MoveOutSequence has the row at alpha
    // 0, so it is not seen. The new mission thus enters from the opposite side to where the old
    // one left.
    _content->object().SetLocalPosition(Vec3(-kSlideDistance, 0, 0));
    if (Game::audio) Game::audio->Play_2D("UI_Mission_Elem_Show");
    co_await Tweens::Group(this)
        .Join(Tweens::LocalMove(&_content->object(), Vec3(0), kSlide).WithEase(Ease::OutBack))
        .Join(Tweens::Fade(_canvasGroup.get(), 1, kSlide))
        .Unscaled();
}

// The authored rows set the count, not the missions: with two missions and three rows the third
// gets null and becomes an empty slot, and missions beyond the last row are not shown.
void UIMissionList::RefreshMissionList(std::span<Mission* const> missions, bool instant) {
    for (size_t i = 0; i < _elements.size(); ++i) {
        if (_elements[i]) _elements[i]->RefreshMission(i < missions.size() ? missions[i] : nullptr, instant);
    }
}

void UIMissionList::SetMissionElementsVisible(bool visible) {
    for (const Ref<UIMissionElement>& element : _elements) {
        if (element) element->SetVisible(visible);
    }
}

bool UIGameOverMissionSkipPopup::canPay() const {
    // Without a mission there is no price, which counts as unable to pay.
    return _mission && _mission->reward->skipCost.CanMakePayment();
}

void UIGameOverMissionSkipPopup::SetMission(Mission* mission) {
    _mission = mission;
    if (!mission) return;
    // Price and icon are both read from the reward, so it is settled before either is shown.
    mission->reward->TryDetermineReward();
    if (_textMessage) {
        _textMessage->SetText(
            Localization::Format("Menu/GAMEOVER_MISSION_SKIP_DESC",
                                 "<size=125%>" + mission->reward->skipCost.GetFormattedPrice() + "</size>"));
    }
    if (_icon) _icon->sprite = mission->reward->icon;
}

// SetMission has to come first, as the id reported below is taken from the mission it stored.
// While the popup is up, the panel's Continue gives way to its close button; Hide swaps them back.
void UIGameOverMissionSkipPopup::Show(bool instant) {
    UIPanel::Show(instant);
    // Clears an answer left from an earlier showing, which OnTransitionOutComplete would otherwise
    // raise for this one.
    _response = Response::None;
    if (_buttonSuspend) _buttonSuspend->SetActive(true);
    if (AdmobManager* ads = Game::ads; ads && !ads->isAvailableRewardedAd()) ads->RequestRewardedAd(false);
    _rootPanel->OfferContinue(false, false);
    SetButton(_rootPanel->closeButton(), true);
    const std::string missionId = _mission ? _mission->missionId : std::string();
    Analytics::Send(Analytics::EventType::SuspendMissionPresent, "missionId", missionId);
    Analytics::Send(Analytics::EventType::rewarded_available, "placement", "SkipMission");
}

void UIGameOverMissionSkipPopup::Hide(bool instant) {
    // Read before the base class hides the panel and may change it. Hiding a popup that was not
    // up, or one whose game-over panel is itself hidden, must not bring Continue back.
    const bool wasShown = isVisible;
    UIPanel::Hide(instant);
    if (!wasShown || !_rootPanel || !_rootPanel->isVisible) return;
    _rootPanel->OfferContinue(true, true, instant);
    SetButton(_rootPanel->closeButton(), false, instant);
}

// Records the answer and starts hiding; nothing is charged or skipped here.
// OnTransitionOutComplete raises the answer afterwards, and the listener set in
// HandleSkipMissionButtonPress takes the payment.
void UIGameOverMissionSkipPopup::OnInputAction(InputAction inputAction) {
    UIPanel::OnInputAction(inputAction);
    if (!isSettled()) return;
    switch (inputAction) {
        case InputAction::Generic_Submit:
            UI::PlayClickSoundEffect();
            if (!canPay()) {
                // Nothing is paid and the popup stays open, but the tap is answered: what is missing, and the free way.
                if (_textMessage && _mission) {
                    _textMessage->SetText(Localization::Format(
                        "Menu/GAMEOVER_MISSION_SKIP_CANNOT_PAY",
                        "<size=125%>" + _mission->reward->skipCost.GetFormattedPrice() + "</size>"));
                }
                return;
            }
            _response = Response::SkipMission;
            Hide(false);
            Analytics::Send(Analytics::EventType::SuspendMissionPurchased, "missionId",
                            _mission ? _mission->missionId : std::string());
            return;
        case InputAction::Generic_Back:
        case InputAction::Generic_Cancel:
            UI::PlayBackSoundEffect();
            _response = Response::None;
            // A cancel gives no answer, so the listener waiting for this press is dropped instead
            // of lingering until the popup is next used.
            onResponse.DisconnectAll();
            Hide(false);
            return;
        case InputAction::InGame_Suspend:
            UI::PlayClickSoundEffect();
            _response = Response::SuspendMission;
            Hide(false);
            return;
        default: return;
    }
}

void UIGameOverMissionSkipPopup::OnTransitionOutComplete() {
    UIPanel::OnTransitionOutComplete();
    // Taken and cleared in one step before the signal goes out, so an answer is raised once, even
    // if a listener opens the popup again or it hides a second time.
    const Response response = std::exchange(_response, Response::None);
    if (response != Response::None) onResponse(response);
}

void UIGameOverMissions::OnCreate() {
    UIPanel::OnCreate();
    if (!gameOverPanel) gameOverPanel = GetComponentInParent<UIGameOver>(Search::IncludeInactive);
}

void UIGameOverMissionSkipPopup::OnCreate() {
    UIPanel::OnCreate();
    if (!_rootPanel) _rootPanel = GetComponentInParent<UIGameOver>(Search::IncludeInactive);
}

void UIGameOverMissions::Start() {
    if (Game::missions) _missionList->RefreshMissionList(Game::missions->activeMissions(), true);
}

void UIGameOverMissions::RouteSkipPresses(bool route) {
    for (const Ref<UIMissionElement>& row : _missionList->elements()) {
        if (!row) continue;
        // Disconnecting first makes repeated calls harmless: a second Show would otherwise add a
        // second connection, and one press would be handled twice.
        row->onSkipMissionPressed.Disconnect(this);
        if (route)
            row->onSkipMissionPressed.Connect(
                this, [this](UIMissionElement* pressed) { HandleSkipMissionButtonPress(pressed); });
    }
}

bool UIGameOverMissions::isAllCompletedVisible() const {
    return missionsCompleted && missionsCompleted->isVisible;
}

void UIGameOverMissions::ShowAllCompleted(bool visible, bool instant) {
    if (!missionsCompleted) return;
    if (visible) {
        missionsCompleted->Show(instant);
    } else {
        missionsCompleted->Hide(instant);
    }
}

// Has two courses. Armed by Initialize, it plays the run's progress, and Continue waits for
// MissionProgressSequence to offer it; on a later visit it just shows the rows as they stand and
// offers Continue at once.
void UIGameOverMissions::Show(bool instant) {
    UIPanel::Show(instant);
    if (Game::info) {
        if (_textBananas) _textBananas->SetNumber(Game::info->bananasCollected);
        if (_textDistance) _textDistance->SetFormatted("{0} m", Game::info->distanceTraveledTotal());
    }
    if (Game::missions) {
        // The rows stamp what the run has won from the start: it is saved before they show it, so that a game that
        // ends now finds it won, and pays it, at the next start.
        if (shouldProgressMissions) Game::missions->Save();
        _missionList->RefreshMissionList(Game::missions->activeMissions(), instant);
    }
    RouteSkipPresses(true);
    gameOverPanel->header()->Show(UIGameOverHeader::HeaderType::Missions, false);
    if (!shouldProgressMissions) {
        gameOverPanel->OfferContinue(true, true);
        return;
    }
    // Used up here, so coming back to the page does not count and pay the same run again.
    shouldProgressMissions = false;
    // Must happen before the sequence starts, since the rows add the prizes they draw to this
    // list.
    if (Game::missions) Game::missions->pendingRewards.clear();
    _missionList->SetMissionElementsVisible(true);
    _progress = StartSequence(MissionProgressSequence());
    if (missionsCompleted) {
        missionsCompleted->SetActive(true);
        // Hidden at once to start from a known state, then shown only if no mission is left. The
        // row sequences look at its visibility to decide whether to bring it in or take it away.
        missionsCompleted->Hide(true);
        if (Game::missions && Game::missions->hasCompletedAllMissions()) missionsCompleted->Show(true);
    }
}

void UIGameOverMissions::Hide(bool instant) {
    UIPanel::Hide(instant);
    RouteSkipPresses(false);
    // An instant hide only clears the page; LeaveProgressPage follows just a hide that plays out.
    if (instant || !gameOverPanel) return;
    gameOverPanel->LeaveProgressPage();
}

Sequence UIGameOverMissions::MissionProgressSequence() {
    isShowingMissionProgress = true;
    co_await WaitRealSeconds(kFirstRowDelay);
    // Only rows that complete a mission are waited for. A row that merely fills its bar, or deals
    // a new mission into an empty slot, does not hold back Continue.
    std::vector<SequenceHandle> completing;
    const auto rows = _missionList->elements();
    for (size_t i = 0; i < rows.size(); ++i) {
        UIMissionElement* row = rows[i];
        if (!row || !row->mission()) continue;
        Mission* mission = row->mission();
        const MissionProgressType type =
            mission->isCompleted() ? MissionProgressType::Complete : MissionProgressType::None;
        SequenceHandle handle =
            StartSequence(MissionElementProgessSequence(mission, row, float(i) * kRowStagger, type));
        if (type == MissionProgressType::Complete) completing.push_back(handle);
    }
    for (const SequenceHandle& handle : completing) co_await handle;
    gameOverPanel->OfferContinue(true, true);
    _missionList->SetMissionElementsVisible(true);
    isShowingMissionProgress = false;
}

// Takes one row from its old mission to its next. A mission that is completed, or skipped, is paid
// and replaced; a suspended one is replaced without pay; a dummy gives way once the manager can
// pick a new mission; otherwise the row only fills its bar. Completion is tested first, so a
// completed mission is paid even when the call says Suspend.
Sequence UIGameOverMissions::MissionElementProgessSequence(Mission* mission, UIMissionElement* missionElement,
                                                           float addedDelay, MissionProgressType progressType) {
    MissionsManager* manager = Game::missions;
    // A row with nothing to show skips its stagger and goes straight on.
    const bool hasSomethingToShow =
        (mission->inOneRun() && mission->isCompleted()) || (mission->multiRun() && mission->hasProgress());
    if (addedDelay > 0 && hasSomethingToShow) co_await WaitRealSeconds(addedDelay);
    co_await missionElement->MissionProgressSequence();

    if (mission->isCompleted() || progressType == MissionProgressType::Skip) {
        // A skipped mission counts towards these objectives just like one that was played to the
        // end.
        if (Game::objectives) {
            if (mission->level == SceneId::Level_Treetops) {
                Game::objectives->Progress(ObjectiveEvent::Mission_Complete_Treetops, 1);
            }
            Game::objectives->Progress(ObjectiveEvent::Mission_Complete, 1);
        }
        SendAnalyticsEvents(*mission, progressType);
        // Stays true for an ordinary prize, and also when no replacement can be drawn, in which
        // case the mission's own reward is tried.
        bool payNow = true;
        mission->reward->TryDetermineReward();
        // A capsule, or a prize that can't be given, is exchanged for a random draw. A drawn
        // coupon is paid right away; other draws are not given here but wait in pendingRewards,
        // where the coupon is listed too.
        if (mission->reward->isRandomCapsule() || !mission->reward->canGiveReward()) {
            std::shared_ptr<MissionReward> drawn =
                mission->reward->PickRandomReward(MissionReward::RandomRewardType::All, false);
            if (drawn) {
                payNow = drawn->isCoupon();
                drawn->isDummy = mission->reward->isDummy;
                const MissionReward::RewardType tier = drawn->rewardType;
                // Stored on the mission because MissionCompleteSequence reads the reward from
                // there, and so shows what was drawn.
                mission->reward = drawn;
                if (manager) manager->pendingRewards.push_back(drawn);
                if (Game::objectives) {
                    Game::objectives->Progress(ObjectiveEvent::Capsule_Opened, 1);
                    Game::objectives->Progress(
                        tier == MissionReward::RewardType::Bronze   ? ObjectiveEvent::Capsule_Opened_Bronze
                        : tier == MissionReward::RewardType::Silver ? ObjectiveEvent::Capsule_Opened_Silver
                                                                    : ObjectiveEvent::Capsule_Opened_Gold,
                        1);
                }
            }
        }
        // Paid and counted, and saved, before the row shows it won: a game that ends on this screen keeps it.
        if (payNow) mission->reward->TryGiveReward();
        // Settled before the row animates, but the row keeps showing the old mission, which must
        // therefore stay valid until RefreshMission below. Types other than Skip are passed on as
        // Complete. Without a manager, next is null and the row ends as an empty slot.
        Mission* next = manager ? manager->NextMission(mission, progressType == MissionProgressType::Skip
                                                                    ? MissionProgressType::Skip
                                                                    : MissionProgressType::Complete)
                                : nullptr;
        co_await missionElement->MissionCompleteSequence(*gameOverPanel);
        co_await missionElement->MoveOutSequence();
        // The swap falls between the two slides, while the row is out of sight.
        missionElement->RefreshMission(next, true);
        co_await missionElement->MoveInSequence();
    } else if (progressType == MissionProgressType::Suspend) {
        SendAnalyticsEvents(*mission, progressType);
        Mission* next = manager ? manager->NextMission(mission, MissionProgressType::Suspend) : nullptr;
        co_await missionElement->MoveOutSequence();
        missionElement->RefreshMission(next, true);
        co_await missionElement->MoveInSequence();
    } else if (mission->isDummy() && manager && manager->CanPickNewMission(mission)) {
        // The notice that all missions are done no longer holds once a new one is dealt, so it has
        // to be gone before the row moves.
        if (isAllCompletedVisible()) {
            ShowAllCompleted(false, false);
            co_await WaitWhile([this] { return isAllCompletedVisible(); });
        }
        co_await missionElement->MoveOutSequence();
        missionElement->RefreshMission(manager->NextMission(mission, MissionProgressType::None), true);
        co_await missionElement->MoveInSequence();
    }
    // Rows end at different times and each asks this; the visibility test keeps a second one from
    // showing the panel again.
    if (!isAllCompletedVisible() && manager && manager->hasCompletedAllMissions()) ShowAllCompleted(true, false);
}

void UIGameOverMissions::SendAnalyticsEvents(const Mission& mission, MissionProgressType progressType) {
    using Analytics::EventType;
    const std::string& id = mission.missionId;
    // Three ids have events of their own; for other ids this sends nothing.
    const auto sendForFirstThree = [&id](EventType fourth, EventType fifth, EventType sixth) {
        if (id == "M-00004") Analytics::Send(fourth);
        if (id == "M-00005") Analytics::Send(fifth);
        if (id == "M-00006") Analytics::Send(sixth);
    };
    if (progressType == MissionProgressType::Skip) {
        Analytics::Report<Analytics::MissionSkippedEvent>(id);
        sendForFirstThree(EventType::MissionSkipped_4, EventType::MissionSkipped_5, EventType::MissionSkipped_6);
    }
    if (progressType == MissionProgressType::Suspend) Analytics::Send(EventType::MissionPostponed, "missionId", id);
    // A mission skipped or suspended before it was done ends here, so it sends neither a
    // completion nor a milestone.
    if (!mission.isCompleted()) return;
    Analytics::Report<Analytics::MissionCompletedEvent>(id);
    // Milestones of missions completed in all: each of the first twenty, then every tenth up to fifty.
    const int completed = Game::stats ? Game::stats->GetStatCount(StatId::Mission_Completed) : 0;
    if (completed >= 1 && completed <= 20) {
        // Relies on the events MissionsCompleted_1 to MissionsCompleted_20 having consecutive
        // values: 7 completed gives the first plus 6. Counts such as 0 or 25 match neither branch
        // and send nothing.
        Analytics::Send(EventType(int(EventType::MissionsCompleted_1) + completed - 1));
    } else if (completed == 30 || completed == 40 || completed == 50) {
        Analytics::Send(completed == 30   ? EventType::MissionsCompleted_30
                        : completed == 40 ? EventType::MissionsCompleted_40
                                          : EventType::MissionsCompleted_50);
    }
    sendForFirstThree(EventType::MissionCompleted_4, EventType::MissionCompleted_5, EventType::MissionCompleted_6);
}

Sequence UIGameOverMissions::CompleteMissionSequence(Mission* mission, UIMissionElement* missionElement,
                                                     MissionProgressType progressType) {
    // Held until the row has settled, so a skip press on another row is ignored in the meantime.
    isShowingMissionProgress = true;
    co_await MissionElementProgessSequence(mission, missionElement, 0, progressType);
    isShowingMissionProgress = false;
}

void UIGameOverMissions::HandleSkipMissionButtonPress(UIMissionElement* missionElement) {
    UIGameOverMissionSkipPopup* popup = gameOverPanel->skipPopup();
    Mission* mission = missionElement ? missionElement->mission() : nullptr;
    // A press is dropped when the row has no mission, while a row sequence that sets the flag is
    // running, or while the popup is already up.
    if (!popup || !mission || isShowingMissionProgress || popup->isVisible) return;
    // Removes a listener left from an earlier press, so that only the mission pressed last gets
    // the answer.
    popup->onResponse.Disconnect(this);
    popup->onResponse.Connect(this, [this, popup, mission,
                                     missionElement](UIGameOverMissionSkipPopup::Response response) {
        popup->onResponse.Disconnect(this);
        // The popup takes time to leave; if the row has been given another mission by then, the
        // answer no longer applies to it.
        if (missionElement->mission() != mission) return;
        switch (response) {
            case UIGameOverMissionSkipPopup::Response::SuspendMission:
                missionElement->SetSkipButtonVisible(false);
                _progress =
                    StartSequence(CompleteMissionSequence(mission, missionElement, MissionProgressType::Suspend));
                return;
            case UIGameOverMissionSkipPopup::Response::SkipMission: {
                // Copied, because the sequence started below may exchange the mission's reward,
                // and the report after it still needs the price that was paid.
                const ShopItem::Payment cost = mission->reward->skipCost;
                // Checked again at the moment of paying, as the popup's own check was made before
                // it slid away.
                if (!cost.CanMakePayment()) return;
                missionElement->SetSkipButtonVisible(false);
                // A payment is booked as a negative amount: a price of 5 adds -5. It comes before
                // the sequence starts, so the row is not skipped ahead of the charge.
                if (Game::save) Game::save->AddTransaction(GameDataTransaction(cost.gameDataId, -cost.amount));
                _progress = StartSequence(CompleteMissionSequence(mission, missionElement, MissionProgressType::Skip));
                Analytics::Report<Analytics::CCR_SpendVirtualCurrencyEvent>(cost.gameDataId, cost.amount,
                                                                            "SkipMission");
                return;
            }
            default: return;
        }
    });
    popup->SetMission(mission);
    popup->Show(false);
}
