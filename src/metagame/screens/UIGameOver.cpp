/*
 * Takes the player through the pages that follow a run. Show picks the first page by game mode;
 * from there Continue leads to the waiting rewards, then to the event's or the ordinary result,
 * and Back returns to the page before. `_stateCurr` and `_statePrev` hold that path, and
 * SetMenuState changes it, either at once or as a sequence that a later change may stop. Rewards
 * won on the way fly to places beside the board, and while one is still visible it decides where
 * Continue leads and blocks Back.
 */
#include "metagame/screens/UIGameOver.h"

#include "data/GameDataId.h"
#include "data/stats/StatsManager.h"
#include "engine/base/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTweens.h"
#include "game/Game.h"
#include "game/GameInfo.h"
#include "game/audio/AudioHelper.h"
#include "game/audio/MusicManager.h"
#include "metagame/events/EventMissionsManager.h"
#include "metagame/missions/MissionReward.h"
#include "metagame/screens/UIGameOverChampion.h"
#include "metagame/screens/UIGameOverMissions.h"
#include "metagame/screens/UIGameOverResult.h"
#include "metagame/screens/UIGameOverResultEvent.h"
#include "metagame/screens/UIGameOverReward.h"
#include "metagame/screens/pause/UIEventMissionProgress.h"
#include "services/Analytics.h"
#include "ui/framework/MenuManager.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIInventory.h"
#include "ui/hud/UIHud.h"
#include "ui/hud/UIPickupOverlay.h"
#include "ui/menus/UIMainMenu.h"

REGISTER(UIGameOverHeader);
REGISTER(UIFloatingMissionReward);
REGISTER(UIGameOver);

namespace {

constexpr float kSwitchPause = 0.1f;      ///< Seconds between one page leaving and the next coming.
constexpr int kMostPickupsInFlight = 20;  ///< However much a reward pays, the effect flies no more.
constexpr float kFloatDelay = 0.15f;      ///< Before a floating reward sets off for the side.
constexpr float kFloatDuration = 0.85f;
constexpr float kCircleLap = 3;  ///< Seconds for a lap while a floating reward waits.
constexpr float kCircleRadius = 40;

}  // namespace

namespace UIGameOverExtensions {

void SetButton(UIPanelTransitionGeneric* button, bool in, bool instant) {
    if (!button) return;
    in ? button->TransitionIn(instant, {}) : button->TransitionOut(instant, {});
}

Vec2 ScreenPositionOf(Frame& frame) {
    return Vec2(frame.worldPivot());
}

}  // namespace UIGameOverExtensions

using namespace UIGameOverExtensions;

void UIGameOverHeader::OnCreate() {
    if (!_canvasGroup) _canvasGroup = GetComponent<Group>();
}

void UIGameOverHeader::SetHeaderBackground(HeaderType headerType) {
    // The match is shown after the loop because entries may share one background, and a later
    // entry of another type would hide it again.
    Object* match = nullptr;
    for (const HeaderInfo& info : headerInfos) {
        if (info.headerType != headerType) {
            if (info.background) info.background->SetActive(false);
        } else if (info.background) {
            match = info.background;
        }
    }
    if (match) match->SetActive(true);
}

void UIGameOverHeader::SetHeaderText(HeaderType headerType) {
    for (const HeaderInfo& info : headerInfos) {
        if (info.label) info.label->SetActive(info.headerType == headerType);
    }
}

void UIGameOverHeader::Show(HeaderType headerType, bool instant) {
    SetHeaderText(headerType);
    DefaultTransitionAnimation(true, instant);
}

void UIGameOverHeader::DefaultTransitionAnimation(bool show, bool instant) {
    _tween.Complete();
    Group* group = _canvasGroup;
    if (!group) return;
    if (instant) {
        IsTransitioning = false;
        group->alpha = show ? 1 : 0;
        group->SetTouchable(show);
        object().SetLocalScale(Vec3(1));
        return;
    }
    IsTransitioning = true;
    // On this path touch comes back when the fade-in ends. That fade takes 0.15 seconds, so the
    // header can be touched while it is still growing, which takes 0.35.
    group->SetTouchable(false);
    Object* self = &object();
    if (show) {
        self->SetLocalScale(Vec3(0.5f));
        group->alpha = 0;
        _tween = Tweens::Group(this)
                     .Join(Tweens::Scale(self, Vec3(1), 0.35f).WithEase(Ease::OutBack))
                     .Join(Tweens::PunchRotation(self, Vec3(0, 0, punchRotation), 1, 3, 0.5f).WithEase(Ease::OutQuad))
                     .Join(Tweens::Fade(group, 1, 0.15f).WithEase(Ease::OutQuad).OnComplete([this, group] {
                         IsTransitioning = false;
                         group->SetTouchable(true);
                     }));
    } else {
        _tween = Tweens::Group(this)
                     .Join(Tweens::Scale(self, Vec3(0.5f), 0.25f).WithEase(Ease::InOutBack))
                     .Join(Tweens::Fade(group, 0, 0.25f).WithEase(Ease::InOutQuad).OnComplete([this] {
                         IsTransitioning = false;
                     }));
    }
    _tween.Unscaled();
}

void UIFloatingMissionReward::OnEnable() {
    // Visibility is read from the alpha, so a widget that has just been enabled counts as hidden
    // until SetVisible.
    if (_canvasGroup) _canvasGroup->alpha = 0;
}

bool UIFloatingMissionReward::isVisible() const {
    return _canvasGroup && _canvasGroup->alpha > 0;
}

void UIFloatingMissionReward::PlaceAt(Vec2 screenPosition) {
    Frame* parent = frame().parentFrame();
    const std::optional<Vec2> local = parent ? parent->ScreenToLocal(screenPosition) : std::optional(screenPosition);
    if (local) object().SetLocalPosition(Vec3(*local, 0));
}

// Widgets are used again, so whatever an earlier reward left is cleared: its moves, its scale, its
// trail and the endless circle of `_root`. The alpha is not touched; SetVisible brings the widget
// in. The reward must not be null.
void UIFloatingMissionReward::Initialize(std::shared_ptr<MissionReward> reward, Vec2 screenPosition) {
    missionReward = std::move(reward);
    if (_particleTrail) _particleTrail->SetActive(false);
    _move.Kill();
    _grow.Kill();
    _circle.Kill();
    object().SetLocalScale(Vec3(1));
    PlaceAt(screenPosition);
    _root->object().SetLocalPosition(Vec3(0));
    // A reward that has its icon is taken as settled, and its id and amount are not determined
    // again.
    if (!missionReward->icon) missionReward->TryDetermineReward();
    if (_icon) _icon->sprite = missionReward->icon;
}

void UIFloatingMissionReward::SetVisible(bool visible) {
    _fade.Kill();
    _fade = Tweens::Fade(_canvasGroup.get(), visible ? 1 : 0, 0.15f).Unscaled();
    if (_particleTrail) _particleTrail->SetActive(true);
}

Sequence UIFloatingMissionReward::MoveToPosition(Vec2 screenPosition, float delay, float scale) {
    _move.Kill();
    _grow.Kill();
    _circle.Kill();
    Object* root = &_root->object();
    // Two moves add up: the widget travels to its place while `_root` rises inside it to the top
    // of the circle. This one has no delay; with the 0.15 seconds that the travel is given, it
    // ends at 0.85 and the travel at 1.0, so the circle can begin there.
    Tweens::LocalMove(root, Vec3(0, kCircleRadius, 0), kFloatDuration).WithEase(Ease::InOutQuad).Unscaled();
    Frame* parent = frame().parentFrame();
    const std::optional<Vec2> local = parent ? parent->ScreenToLocal(screenPosition) : std::optional(screenPosition);
    _move = Tweens::LocalMove(&object(), Vec3(local.value_or(Vec2(object().localPosition())), 0), kFloatDuration)
                .WithEase(Ease::InOutQuad)
                .WithDelay(delay)
                .Unscaled();
    _grow = Tweens::Scale(&object(), Vec3(scale, scale, 1), kFloatDuration)
                .WithEase(Ease::InOutQuad)
                .WithDelay(delay)
                .Unscaled();
    co_await _move;
    // Round the four points at a steady pace, without end, until it is next moved.
    _circle = Tweens::Custom(root, kCircleLap,
                             [root](Tweens::Step step, float t) {
                                 if (step != Tweens::Step::Apply) return;
                                 // The quarter turn starts the lap where the move above left
                                 // `_root`: t = 0 gives 90 degrees, (0, 40), and t = 0.5 gives (0,
                                 // -40). The end of a lap meets its start, so the loop shows no
                                 // jump.
                                 const float angle = (t + 0.25f) * 2 * kPi;
                                 root->SetLocalPosition(Vec3(std::cos(angle), std::sin(angle), 0) * kCircleRadius);
                             })
                  .WithEase(Ease::Linear)
                  .WithLoops(-1)
                  .Unscaled();
}

void UIGameOver::OnCreate() {
    UIPanel::OnCreate();
    for (UIPanel* page :
         {UI::AsPanel(missions), UI::AsPanel(missionsChampion), UI::AsPanel(results), UI::AsPanel(rewards),
          UI::AsPanel(events), UI::AsPanel(resultsEvent), UI::AsPanel(skipMissionPopup)}) {
        if (!page) continue;
        // Pages are switched on and then hidden through their own Hide, so it does not matter in
        // which state the scene holds them.
        page->object().SetActive(true);
        page->Hide(true);
    }
}

UIGameOverResult* UIGameOver::resultPage() const {
    return results;
}

void UIGameOver::OfferContinue(bool button, bool tapAnywhere, bool instant) {
    SetButton(buttonContinue, button, instant);
    canTapAnywhereToContinue = tapAnywhere;
}

void UIGameOver::LeaveProgressPage() {
    if (results) results->TryPickResultPage();
    OfferContinue(false, false);
}

UIGameOverMissionSkipPopup* UIGameOver::skipPopup() const {
    return skipMissionPopup;
}

UIPanel* UIGameOver::GetPanelForState(State state) const {
    switch (state) {
        case State::Missions: return missions;
        case State::Result: return results;
        case State::Reward: return rewards;
        case State::MissionsChampion: return missionsChampion;
        case State::EventMission: return events;
        case State::ResultEvent: return resultsEvent;
        default: return nullptr;
    }
}

void UIGameOver::Show(bool instant) {
    UIPanel::Show(instant);
    FitBoard();
    canTapAnywhereToContinue = false;
    SetButton(buttonContinue, false, true);
    SetButton(buttonBack, false, true);
    SetButton(buttonClose, false, true);
    headers->Hide(true);
    if (skipMissionPopup) skipMissionPopup->Hide(true);
    if (inventory) inventory->SetEnabled(true);
    for (UIPickupOverlay* overlay : {rewardPickupOverlayCoin.get(), rewardPickupOverlayHeart.get()}) {
        if (overlay) overlay->Show(true);
    }

    if (_isOpenForRun) {
        // Back from the settings: the run has been paid already, so only its page comes back.
        const State previous = _statePrev;
        // An instant change sets both states to the same page, and Back does nothing while they
        // are equal; hence the previous one is kept and put back.
        SetMenuState(_stateCurr, true);
        _statePrev = previous;
    } else {
        // Set before the pages are prepared, so the next Show of this run takes the branch above
        // and prepares nothing twice.
        _isOpenForRun = true;
        if (results) results->Initialize();
        if (missions) missions->Initialize();
        if (missionsChampion) missionsChampion->Initialize();
        // Read before the pages run: finishing an event day may end the event.
        isShowingEventMissionInfo = Game::eventMissions && Game::eventMissions->isEventMissionActive();
        switch (Game::activeGameMode) {
            case GameMode::Champion:
                SetMenuState(State::MissionsChampion, true);
                headers->SetHeaderBackground(UIGameOverHeader::HeaderType::Champion);
                break;
            case GameMode::DailyEvent: {
                EventMission* day = Game::eventMissions ? Game::eventMissions->activeEventMission() : nullptr;
                if (events) events->Initialize(day);
                if (resultsEvent) resultsEvent->Initialize(day);
                // Without a page for event missions the run goes straight to its result.
                SetMenuState(events ? State::EventMission : State::Result, true);
                headers->SetHeaderBackground(UIGameOverHeader::HeaderType::EventMission);
                break;
            }
            default:
                SetMenuState(State::Missions, true);
                headers->SetHeaderBackground(UIGameOverHeader::HeaderType::Missions);
                break;
        }
    }
    if (UI::hud) UI::hud->Hide(false);
    if (MusicManager* music = Game::music) music->Play(MusicManager::TrackId::Menu, false);
    if (AudioHelper* audio = Game::audio) audio->SetMuteInGameAudio(true);
}

void UIGameOver::SetMenuState(State state, bool instant) {
    Log::Info("UI Game Over - {0}", EnumName(state));
    if (!instant) {
        // A change still in its pause is dropped, so its page never comes up on top of the new
        // one. `_stateCurr` is then still the page that was leaving, and the new sequence starts
        // from it.
        _switch.Stop();
        _switch = StartSequence(SwitchSequence(state));
        return;
    }
    // The others first: a page that hides takes Continue with it.
    for (State other : {State::Missions, State::Result, State::Reward, State::MissionsChampion, State::EventMission,
                        State::ResultEvent}) {
        if (other == state) continue;
        if (UIPanel* page = GetPanelForState(other)) page->Hide(true);
    }
    if (UIPanel* page = GetPanelForState(state)) page->Show(true);
    _statePrev = _stateCurr = state;
}

Sequence UIGameOver::SwitchSequence(State state) {
    UI::PlaySound("UI_GameOver_Switch");
    if (UIPanel* current = GetPanelForState(_stateCurr)) current->Hide(false);
    co_await WaitRealSeconds(kSwitchPause);
    // The reward page is passed over here. From Missions through Reward to Result, `_statePrev`
    // stays Missions, so Back from Result leads to Missions and not to the rewards.
    if (_stateCurr != State::Reward) _statePrev = _stateCurr;
    _stateCurr = state;
    if (UIPanel* next = GetPanelForState(state)) next->Show(false);
}

bool UIGameOver::isShowingProgress() const {
    return (missions && missions->isShowingMissionProgress) || (events && events->isShowingMissionProgress) ||
           (missionsChampion && missionsChampion->isShowingProgress);
}

void UIGameOver::OnInputAction(InputAction inputAction) {
    UIPanel::OnInputAction(inputAction);
    if (!isVisible || isShowingProgress()) return;
    switch (inputAction) {
        case InputAction::InGame_Continue: {
            // A second press during the switch would otherwise start another one. A tap anywhere
            // arrives here too and so needs the button to exist.
            if (_switch.isRunning() || !buttonContinue) return;
            UI::PlayClickSoundEffect();
            // Waiting rewards come first: after an event run with one still floating, Continue
            // leads to Reward, and to ResultEvent only when none is visible any more.
            const State target = hasFloatingRewards()        ? State::Reward
                                 : isShowingEventMissionInfo ? State::ResultEvent
                                                             : State::Result;
            SetMenuState(GetPanelForState(target) ? target : State::Result, false);
            return;
        }
        case InputAction::InGame_Home:
            UI::PlayBackSoundEffect();
            LeaveForNextRun();
            Game::Restart(true);
            UI::menu->GoTo<UIMainMenu>(true, true);
            return;
        case InputAction::Generic_Back:
            if (skipMissionPopup && skipMissionPopup->isVisible) return skipMissionPopup->OnInputAction(inputAction);
            // Back is refused while rewards float or open and while a page moves. Equal states
            // mean that there is no earlier page.
            if (hasFloatingRewards() || (rewards && rewards->isOpeningRewards) || isAnySubMenuTransitioning() ||
                _statePrev == _stateCurr || _switch.isRunning()) {
                return;
            }
            UI::PlayClickSoundEffect();
            // Unless it starts from Reward, the switch exchanges the two states, so a second Back
            // returns to the page just left.
            SetMenuState(_statePrev, false);
            return;
        default: return;
    }
}

void UIGameOver::OnClickAnywhere() {
    if (!isSettled()) return;
    // Noted even when tapping does not continue, so that a page can tell that the player has
    // tapped.
    hasTappedAnywhere = true;
    if (canTapAnywhereToContinue) OnInputAction(InputAction::InGame_Continue);
}

bool UIGameOver::hasFloatingRewards() const {
    for (const Ref<UIFloatingMissionReward>& widget : floatingMissionRewards) {
        if (widget && widget->isVisible()) return true;
    }
    return false;
}

bool UIGameOver::isAnySubMenuTransitioning() const {
    if (isTransitioning()) return true;
    for (UIPanel* page :
         {UI::AsPanel(missions), UI::AsPanel(missionsChampion), UI::AsPanel(results), UI::AsPanel(rewards)}) {
        if (page && page->isTransitioning()) return true;
    }
    return false;
}

void UIGameOver::UpdateVisible(float dt) {
    UIPanel::UpdateVisible(dt);
    FitBoard();
}

void UIGameOver::FitBoard() {
    Object& board = floatingRewardsBeside->object();
    // Room is kept on both sides: 1000 wide with 150 each leaves 700, and a board of 800 is scaled
    // to 0.875. It is never enlarged, and at 0.5 it stops shrinking even if that eats into the
    // room.
    const float across = Frame::Of(object()).rect().width - 2 * floatingRewardRoom;
    const float scale = std::clamp(across / floatingRewardsBeside->rect().width, 0.5f, 1.0f);
    if (board.localScale() != Vec3(scale, scale, 1)) board.SetLocalScale(Vec3(scale, scale, 1));
}

// Turns a slot number into a screen position and a scale. Places are filled from the top down,
// column by column outwards from the board, in the right room first and then in the left.
UIGameOver::Parking UIGameOver::floatingRewardParking(int slot) const {
    const float unit = Canvas::scale();
    const Rect area = floatingMissionRewardTargetSide->screenRect();
    const Rect board = floatingRewardsBeside->screenRect();
    const float gap = floatingRewardGap * unit;
    // A waiting reward covers itself and the circle it rounds.
    const UIFloatingMissionReward* model =
        floatingMissionRewards.empty() ? nullptr : floatingMissionRewards.front().get();
    // The rects above are in screen units, so widths and gaps from the layout are multiplied by
    // the canvas scale: a reward 120 wide at scale 2 reaches (120 + 80) * 2 = 400.
    const float reach = ((model ? model->frame().rect().width : 0) + 2 * kCircleRadius) * unit;
    // The back and close buttons stand in the bottom left corner, wherever their transitions have them.
    float leftBottom = area.y;
    for (const UIPanelTransitionGeneric* button : {buttonBack.get(), buttonClose.get()}) {
        const Object* parent = button ? button->object().parent() : nullptr;
        if (!parent) continue;
        const Rect rect = Frame::Of(button->object()).rectInParent();
        leftBottom = std::max(leftBottom, parent->TransformPoint(Vec3(0, rect.max().y, 0)).y);
    }
    struct Room {
        float outer, inner, bottom, top;  ///< Across from the screen's edge to the board's.
        float width() const { return std::abs(inner - outer); }
    };
    const Room rooms[] = {{area.max().x, board.max().x, area.y, area.max().y},
                          {area.x, board.x, leftBottom, area.max().y}};
    // One size for all of them: their own, or what the narrower room leaves.
    const float scale = std::clamp((std::min(rooms[0].width(), rooms[1].width()) - 2 * gap) / reach, 0.25f, 1.0f);
    // With a reach of 400, a gap of 20 and a narrower room of 260, the scale is (260 - 40) / 400 =
    // 0.55 and the step 400 * 0.55 + 20 = 240.
    const float step = reach * scale + gap;
    // A number of places needs as many steps and one more gap: at a step of 240 and a gap of 20, a
    // length of 1100 holds 1080 / 240, so 4. Even a room that is too small counts as one place.
    const auto fits = [step, gap](float length) { return std::max(int((length - gap) / step), 1); };
    int places = 0;
    for (const Room& room : rooms) places += fits(room.width()) * fits(room.top - room.bottom);
    // Beyond all the room there is, they share places.
    slot %= std::max(places, 1);
    for (const Room& room : rooms) {
        const int columns = fits(room.width()), rows = fits(room.top - room.bottom);
        // Slots beyond this room go on to the next with the places here taken off. With 4 places
        // on the right and 3 on the left, slot 5 becomes 1 on the left, the second from the top.
        if (slot >= columns * rows) {
            slot -= columns * rows;
            continue;
        }
        // The columns stand in the middle of the room, the first beside the board, so that a reward waiting alone
        // keeps by the board however wide the room beside it is.
        const float inwards = room.inner > room.outer ? 1 : -1;
        // The first column stands half the spare width away from the board. A room of 600 with 2
        // columns at a step of 240 puts them 180 and 420 from the board, which leaves 180 at the
        // screen's edge.
        const float first = room.inner - inwards * (room.width() - float(columns - 1) * step) / 2;
        const float x = first - inwards * float(slot / rows) * step;
        const float y = room.top - gap - reach * scale / 2 - float(slot % rows) * step;
        return {{x, y}, scale};
    }
    // Not reached for a slot of 0 or more: the remainder has brought it below the number of
    // places.
    return {Vec2(area.max().x, area.max().y), scale};
}

int UIGameOver::FreeParkingSlot(const UIFloatingMissionReward& taker) const {
    for (int slot = 0;; ++slot) {
        const bool held = std::ranges::any_of(floatingMissionRewards, [&](const Ref<UIFloatingMissionReward>& widget) {
            // A number is held as long as the widget has its reward, even before it can be seen.
            // The taker's own old number does not stand in its way.
            return widget && widget.get() != &taker && widget->missionReward && widget->parkingSlot == slot;
        });
        if (!held) return slot;
    }
}

UIFloatingMissionReward* UIGameOver::TakeFloatingWidget() {
    // Taken means visible, or set off this frame: two rows that finish together must not share one.
    for (const Ref<UIFloatingMissionReward>& widget : floatingMissionRewards) {
        if (widget && !widget->isVisible() && !widget->missionReward) return widget;
    }
    if (floatingMissionRewards.empty() || !floatingMissionRewards.front()) return nullptr;
    const UIFloatingMissionReward& first = *floatingMissionRewards.front();
    UIFloatingMissionReward& copy = Clone(first, first.object().parent());
    copy.missionReward.reset();
    floatingMissionRewards.emplace_back(&copy);
    return &copy;
}

Sequence UIGameOver::AddFloatingMissionReward(std::shared_ptr<MissionReward> reward, Vec2 screenPosition) {
    if (!reward) {
        Log::Error("invalid mission reward");
        co_return;
    }
    if (results) results->ResetResultPage();
    UIFloatingMissionReward* widget = TakeFloatingWidget();
    if (!widget) co_return;
    widget->object().SetActive(true);
    // The number and the reward are set before the first wait, so a second reward started in the
    // same frame finds this widget and this place taken.
    widget->parkingSlot = FreeParkingSlot(*widget);
    widget->Initialize(reward, screenPosition);
    co_await NextFrame();
    widget->SetVisible(true);
    UI::PlaySound("UI_Mission_Reward_Float");
    const Parking parking = floatingRewardParking(widget->parkingSlot);
    co_await widget->MoveToPosition(parking.position, kFloatDelay, parking.scale);
}

Sequence UIGameOver::AddRewardOverlaySequence(const GameDataTransaction& reward, Vec2 screenPosition) {
    UIPickupOverlay* overlay = nullptr;
    if (reward.gameDataId == GameDataId::kBanana) {
        overlay = rewardPickupOverlayBanana ? rewardPickupOverlayBanana.get() : UI::pickupOverlay.get();
    } else if (reward.gameDataId == GameDataId::kCoin) {
        overlay = rewardPickupOverlayCoin;
    } else if (reward.gameDataId == GameDataId::kHeart) {
        overlay = rewardPickupOverlayHeart;
    } else if (reward.gameDataId == GameDataId::kKudos) {
        overlay = rewardPickupOverlayKudos ? rewardPickupOverlayKudos.get() : UI::pickupOverlay_kudos.get();
    }
    if (!overlay) co_return;
    overlay->AddPickup(screenPosition, std::min(reward.amount, kMostPickupsInFlight));
    // The overlay gets a frame to begin, so that the wait below does not take it for finished at
    // once.
    co_await NextFrame();
    co_await WaitWhile([overlay] { return overlay->isPlaying(); });
}

void UIGameOver::Hide(bool instant) {
    UIPanel::Hide(instant);
    if (inventory) inventory->SetEnabled(false);
    // A switch in its pause would otherwise show its page after the screen has gone.
    _switch.Stop();
    // An instant hide ends here, with the sound left muted and no milestone sent.
    if (instant) return;
    if (AudioHelper* audio = Game::audio) audio->SetMuteInGameAudio(false);
    if (Game::stats && Game::info) {
        using Analytics::EventType;
        constexpr std::pair<int, EventType> kMilestones[] = {{5000, EventType::CollectBanana_5000},
                                                             {1000, EventType::CollectBanana_1000},
                                                             {500, EventType::CollectBanana_500},
                                                             {200, EventType::CollectBanana_200},
                                                             {100, EventType::CollectBanana_100}};
        const int before = Game::info->bananaTotalStartRun;
        const int now = Game::stats->GetStatCount(StatId::BananasTotal);
        for (const auto& [threshold, event] : kMilestones) {
            // Sends each mark that this run crossed. From 180 to 520 bananas that is 500 and 200,
            // not 100; reaching a mark exactly counts, starting on it does not.
            if (before < threshold && threshold <= now) Analytics::Send(event);
        }
    }
    Log::Info("UI Game Over - Hide");
}

void UIGameOver::OnTransitionOutComplete() {
    UIPanel::OnTransitionOutComplete();
    // The page stays up while the screen goes out with it. `_stateCurr` is kept, and the next Show
    // of the same run brings that page back.
    if (UIPanel* page = GetPanelForState(_stateCurr)) page->Hide(true);
}
