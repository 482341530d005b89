/*
 * Runs the event mission screen: its day tiles, history rows, pages, tabs and the bell that flies
 * to the main menu's missions button. The frame gathers its pages by id, gives them all the same
 * event and shows one at a time, passing input on to it. Pages draw from that event in Show, so
 * the event has to be set before the page changes. Submitting on the start page starts the event
 * and leads to the overview; submitting there opens the day's mission and may hand over to the
 * overlay, whose coroutine returns to the main menu and flies the bell.
 */
#include "metagame/screens/events/UIEventMission.h"

#include "engine/animation/ParticleEmitter.h"
#include "engine/base/Log.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UiTweens.h"
#include "game/Game.h"
#include "metagame/events/EventMission.h"
#include "metagame/events/EventMissionsInfo.h"
#include "metagame/events/EventMissionsManager.h"
#include "metagame/missions/MissionConfig.h"
#include "metagame/missions/MissionReward.h"
#include "metagame/missions/MissionsManager.h"
#include "metagame/shop/Coupon.h"
#include "metagame/shop/ShopConfig.h"
#include "metagame/shop/ShopManager.h"
#include "ui/framework/MenuManager.h"
#include "ui/framework/UI.h"
#include "ui/menus/UIMainMenu.h"

REGISTER(UIEventMissionEmblem);
REGISTER(UIEventMissionDay);
REGISTER(UIEventMissionPageStart);
REGISTER(UIEventMissionPageOverview);
REGISTER(UIEventMissionPageHistoryElement);
REGISTER(UIEventMissionPageHistory);
REGISTER(UIEventMissionTab);
REGISTER(UIEventMission);
REGISTER(UIEventMissionOverlay);

namespace {

constexpr float kTabsFade = 0.35f;
constexpr float kLookChange = 0.35f;  ///< A state that comes in plays this long.

// Null without a missions manager or a config, so callers check before use.
MissionConfig* missionConfig() {
    return Game::missions ? Game::missions->missionConfig.get() : nullptr;
}

// An empty sprite hides the image's object, which is how callers clear a slot left over from an
// earlier draw.
void ShowSprite(Image* image, Resource<Sprite> sprite) {
    if (!image) return;
    image->sprite = sprite;
    image->object().SetActive(static_cast<bool>(sprite));
}

/// A cubic Bezier curve at t.
Vec2 Bezier(Vec2 from, Vec2 control1, Vec2 control2, Vec2 to, float t) {
    // The weights add up to 1: t = 0 gives from, t = 1 gives to, and t = 0.5 weighs the points
    // 1/8, 3/8, 3/8 and 1/8.
    const float u = 1 - t;
    return u * u * u * from + 3 * u * u * t * control1 + 3 * u * t * t * control2 + t * t * t * to;
}

}  // namespace

// --- Emblems and days

void UIEventMissionEmblem::SetState(EventMissionState missionState, bool instant) {
    // Brings the medal back in place of any trophy. A caller that wants the trophy must therefore
    // set it after the state, not before.
    SetTrophySprite({}, false);
    switch (missionState) {
        case EventMissionState::None:
        // A paused day looks like one without a state: the dim plate, with no mark on it.
        case EventMissionState::Paused: return Play(Look::Hide, instant);
        case EventMissionState::Started: return Play(Look::Active, instant);
        case EventMissionState::Skipped: return Play(Look::Skip, instant);
        case EventMissionState::Completed: return Play(Look::Complete, instant);
        default: Log::Error("unsupported state"); return;
    }
}

void UIEventMissionEmblem::SetTrophySprite(Resource<Sprite> sprite, bool hidden) {
    const bool isTrophy = static_cast<bool>(sprite);
    if (_spriteTrophy) {
        _spriteTrophy->object().SetActive(isTrophy);
        _spriteTrophy->sprite = sprite;
        // Black with full alpha leaves only the silhouette of a trophy not yet won.
        _spriteTrophy->color = hidden ? Color(0, 0, 0, 1) : Color(1, 1, 1, 1);
    }
    // This switches the image component, while Play switches its object; the medal is drawn only
    // when both are on.
    _spriteCompleted->SetEnabled(!isTrophy);
    ShowWonMark();
}

void UIEventMissionEmblem::ShowWonMark() {
    // A won day's medal carries a tick, so that it never reads as an empty plate; the trophy needs none.
    const bool won = _look == Look::Complete || _look == Look::Highlight;
    // Relies on _look and on the trophy's object, so it has to run again after either of them
    // changes.
    const bool isTrophy = _spriteTrophy && _spriteTrophy->object().activeSelf();
    if (_wonMark) _wonMark->SetActive(won && !isTrophy);
}

void UIEventMissionEmblem::SetCompleted() {
    Play(Look::Complete, false);
    UI::PlaySound("UI_Event_Emblem_Show");
}

Sequence UIEventMissionEmblem::SetCompletedAsync() {
    SetCompleted();
    // Lasts as long as the punch and, like it, ignores the game's time scale, so a caller that
    // awaits this continues when the punch is over.
    co_await WaitRealSeconds(kLookChange);
}

void UIEventMissionEmblem::PlayHighlightAnim() {
    Play(Look::Highlight, false);
    UI::PlaySound("UI_Event_Emblem_Show");
}

void UIEventMissionEmblem::Play(Look look, bool instant) {
    _look = look;
    // A highlight is a won day that shines once more.
    const bool won = look == Look::Complete || look == Look::Highlight;
    // An unwon emblem gives way to a trophy that is on show; in all other cases the medal's object
    // stays on, bright if won and faint if not.
    _spriteCompleted->object().SetActive(won || _spriteTrophy == nullptr || !_spriteTrophy->object().activeSelf());
    _spriteCompleted->color = won ? Color(1, 1, 1, 1) : Color(0.35f, 0.2f, 0.07f, 0.25f);
    if (_activeMark) _activeMark->SetActive(look == Look::Active);
    if (_skipMark) _skipMark->SetActive(look == Look::Skip);
    ShowWonMark();
    // Stopped even for an instant change, or an older punch would go on scaling the emblem under
    // its new look.
    _tween.Kill();
    if (instant || look == Look::Hide) return;
    _tween =
        Tweens::PunchScale(&object(), Vec3(look == Look::Highlight ? 0.45f : 0.3f), kLookChange, 5, 0.35f).Unscaled();
}

void UIEventMissionDay::SetEventMission(EventMissionsInfo& eventInfo, EventMission& eventMission, int dayIndex,
                                        int rewardIndex, EventMissionRewardType claimedRewardType) {
    if (_textLabel) _textLabel->SetText(eventMission.localizedName());
    const int weekday = eventInfo.data ? eventInfo.data->timeStartEvent.dayOfWeek() : -1;
    // The sum isn't wrapped here: a start on weekday 3 and day index 6 ask for day 9.
    if (_textItem) _textItem->SetText(EventMissionsInfo::GetLocalizedMissionDay(dayIndex + weekday));

    // All three slots start empty and are passed to ShowSprite below, so a tile that is filled
    // again loses the icon of its previous reward.
    Resource<Sprite> hatpin, capsule, shopItem;
    bool discount = false;
    if (const std::optional<EventReward> dayReward = eventInfo.GetEventReward(dayIndex);
        dayReward && dayReward->reward) {
        const MissionReward& reward = *dayReward->reward;
        switch (dayReward->rewardType) {
            case EventMissionRewardType::Capsule: capsule = reward.iconCapsule(); break;
            case EventMissionRewardType::Item: hatpin = reward.icon; break;
            default: {
                const ShopConfig* shop = Game::shop ? Game::shop->shopConfig.get() : nullptr;
                if (const Coupon* coupon = shop ? shop->GetCoupon(reward.gameDataId) : nullptr) {
                    discount = true;
                    // The index counts from 0 and the coupon is asked from 1, so the first reward
                    // asks for 1.
                    if (_textDiscount) _textDiscount->SetText(coupon->GetFormattedDiscount(rewardIndex + 1));
                    const std::vector<ShopItem*> items = reward.couponShopItems();
                    // The first item alone decides whether the coupon's icon goes into the hatpin
                    // slot.
                    if (!items.empty() && items.front()->isHatpin()) hatpin = reward.icon;
                }
                if (reward.isRandomCapsule()) capsule = reward.iconCapsule();
                // The shop slot is the fallback, used only if neither of the other two has an
                // icon.
                if (!hatpin && !capsule) shopItem = reward.icon;
                break;
            }
        }
    }
    ShowSprite(_iconHatpin, hatpin);
    ShowSprite(_iconCapsule, capsule);
    ShowSprite(_iconShopItem, shopItem);
    // Index 6 is the seventh reward; any other passes an empty sprite and so hides the trophy.
    if (_iconTrophy) ShowSprite(_iconTrophy, rewardIndex == 6 ? eventInfo.iconTrophy : Resource<Sprite>{});

    State state = State::Idle;
    // The order matters: a missed day stays missed whatever else holds, and a day that can be
    // started shows as active even if a reward is already claimed. A missed day also loses its
    // discount badge, so the badge is set only after this.
    if (claimedRewardType == EventMissionRewardType::Missed) {
        state = State::Missed;
        discount = false;
    } else if (Game::eventMissions && Game::eventMissions->CanStartEventMission(dayIndex)) {
        state = State::Active;
    } else if (claimedRewardType != EventMissionRewardType::None) {
        state = State::Claimed;
    }
    if (_iconDiscount) _iconDiscount->SetActive(discount);
    SetState(state, true);
}

void UIEventMissionDay::SetState(State state, bool instant) {
    _state = state;
    if (_activeLook) _activeLook->SetActive(state == State::Active);
    if (_claimedLook) _claimedLook->SetActive(state == State::Claimed);
    if (_missedLook) _missedLook->SetActive(state == State::Missed);
    // Ends a punch still running, so that two never scale the same tile at once.
    _punch.Kill();
    if (!instant) _punch = Tweens::PunchScale(&object(), Vec3(0.15f), kLookChange, 5, 0.35f).Unscaled();
}

// --- The pages

void UIEventMissionPageStart::Show(bool instant) {
    // The frame must have set eventInfo by now; without it the labels and icons keep what they
    // had.
    UIEventMissionPage::Show(instant);
    if (!eventInfo) {
        Log::Error("failed to refresh overview for current event mission");
        return;
    }
    if (_textTitle) {
        const std::string format = Localization::Get(
            "Events/EVENTMISSION_INVITE_TITLE", "<size=50%>YOU ARE INVITED TO THE</size><br><style=hlr>{0}</style> !!");
        _textTitle->SetText(Format(format, eventInfo->localizedTitle()));
    }
    if (_textDescription) {
        _textDescription->SetText(
            "<size=120%>" + Localization::Get("Events/EVENTMISSION_INVITE_DESC1", "7 days of fun and winning big!") +
            "</size><br><br>" +
            Localization::Get("Events/EVENTMISSION_INVITE_DESC2",
                              "Get <style=hlr>extra rewards</style> for each <style=hlr>daily mission</style> you "
                              "finish."));
    }
    // The first day's reward serves as the teaser; if the day or its reward is missing, the icon
    // is hidden.
    const std::optional<EventReward> first = eventInfo->GetEventReward(0);
    ShowSprite(_iconReward, first && first->reward ? first->reward->icon : Resource<Sprite>{});
    ShowSprite(_iconTrophy, eventInfo->iconTrophy);
}

void UIEventMissionPageStart::OnInputAction(InputAction inputAction) {
    UIEventMissionPage::OnInputAction(inputAction);
    if (inputAction != InputAction::Generic_Submit || !isSettled()) return;
    UI::PlayClickSoundEffect();
    EventMissionsManager* events = Game::eventMissions;
    if (!events || !eventMissionsPanel) return;
    // Before 04:00 the event starts with no day open yet: the week shows all the same.
    if (events->TryStartNextEvent()) eventMissionsPanel->hasStartedEvent = true;
    // Without an active event the overview would have nothing to draw, so the start page stays in
    // view.
    if (!events->activeEventInfo()) return;
    // Both this flag and the event must be set before ChangePage, which reads the flag to fade the
    // tabs and shows a page that draws the event.
    eventMissionsPanel->shouldShowTabs = true;
    eventMissionsPanel->SetActiveEvent(events->activeEventInfo());
    eventMissionsPanel->ChangePage(PageId::Overview, false);
}

void UIEventMissionPageOverview::OnCreate() {
    UIEventMissionPage::OnCreate();
    // The authored list must hold one tile per day with no gaps, as a tile's place in it is its
    // day index.
    const bool whole = eventDays.size() == NUM_EVENT_DAYS &&
                       std::ranges::all_of(eventDays, [](const Ref<UIEventMissionDay>& day) { return bool(day); });
    if (whole) return;
    Log::Error("missing reference(s)");
    eventDays.clear();
    for (UIEventMissionDay* day : object().GetComponentsInChildren<UIEventMissionDay>(Search::IncludeInactive)) {
        // Rebuilt in the order the children are found, inactive ones included; tiles beyond the
        // week are ignored. With too few, Show skips the days that have no tile.
        if (eventDays.size() < NUM_EVENT_DAYS) eventDays.emplace_back(day);
    }
}

void UIEventMissionPageOverview::Show(bool instant) {
    UIEventMissionPage::Show(instant);
    // Lowered on each showing, or the page would go on ignoring input after a bell flight.
    isPlayingBellAnimation = false;
    if (eventInfo) {
        if (_textTitle) _textTitle->SetText(eventInfo->localizedTitle());
        MissionConfig* config = missionConfig();
        // Bounded by the event's own list as well, which may hold fewer missions than the week has
        // days.
        for (int index = 0; index < NUM_EVENT_DAYS && index < int(eventInfo->eventMissionIds.size()); ++index) {
            EventMission* mission =
                config ? config->GetEventMissionById(eventInfo->eventMissionIds[size_t(index)]) : nullptr;
            UIEventMissionDay* day = size_t(index) < eventDays.size() ? eventDays[size_t(index)].get() : nullptr;
            if (mission && day) {
                day->SetEventMission(*eventInfo, *mission, index, eventInfo->GetRewardIndex(index),
                                     eventInfo->GetRewardedType(index));
            }
        }
    } else {
        Log::Error("failed to refresh overview for current event mission");
    }
    const EventMissionsManager* events = Game::eventMissions;
    const bool canPlay = events && events->canPlayEventMission();
    const bool isFinished = events && events->activeEventInfo() && events->activeEventInfo()->isFinished();
    if (buttonPlay) buttonPlay->SetActive(canPlay);
    // Offered while the event is unfinished but nothing can be played right now. A finished event
    // gets neither this nor the play button.
    if (buttonReturn) buttonReturn->SetActive(!canPlay && events && events->activeEventInfo() && !isFinished);
    if (buttonReplay) buttonReplay->SetActive(false);
    if (iconReplay) iconReplay->SetActive(false);
    if (buttonPause) buttonPause->SetActive(events && events->isEventMissionActive());
}

void UIEventMissionPageOverview::OnInputAction(InputAction inputAction) {
    UIEventMissionPage::OnInputAction(inputAction);
    // While the bell flies the page takes no input, so a second submit can't start another flight
    // or close a second menu.
    if (!isSettled() || isPlayingBellAnimation) return;
    switch (inputAction) {
        case InputAction::Generic_Submit: {
            UI::PlayClickSoundEffect();
            EventMissionsManager* events = Game::eventMissions;
            const bool startedHere = eventMissionsPanel && eventMissionsPanel->hasStartedEvent;
            bool start = startedHere;
            if (events && !events->isEventMissionActive()) {
                // Asked even when the event was started here: that is what opens today's day.
                const bool started = events->TryStartNextEventMission();
                // An event started in this visit is reason enough for the bell: with startedHere
                // true and no day open yet, start is still true.
                start = startedHere || started;
            }
            auto* menu = UI::TryGetPanel<UIMainMenu>();
            auto* overlay = UI::TryGetPanel<UIEventMissionOverlay>();
            // The bell needs a button to land on and an idle overlay. If either is missing, the
            // screen just closes.
            if (start && menu && menu->missionsButtonFrame() && overlay && !overlay->isVisible) {
                isPlayingBellAnimation = true;
                overlay->PlayEventStartSequence(Vec2(buttonPlayIcon->worldPivot()),
                                                Vec2(menu->missionsButtonFrame()->worldPivot()));
                // Leaves without GoBack, because the flight itself returns to the main menu once
                // the bell has popped up.
                return;
            }
            UI::menu->GoBack();
            return;
        }
        case InputAction::Generic_Back:
        case InputAction::Generic_Exit:
            UI::PlayBackSoundEffect();
            UI::menu->GoBack();
            return;
        case InputAction::Generic_Cancel:
            UI::PlayClickSoundEffect();
            // Pauses the event before leaving, whereas going back leaves it running.
            if (Game::eventMissions) Game::eventMissions->PauseActiveEvent();
            UI::menu->GoBack();
            return;
        default: return;
    }
}

void UIEventMissionPageHistoryElement::SetEventInfo(EventMissionsInfo& eventInfo) {
    // One emblem for each day, plus a last one for the trophy.
    constexpr size_t kEmblems = EventMissionsInfo::kDays + 1;
    const bool whole = elements.size() == kEmblems &&
                       std::ranges::all_of(elements, [](const Ref<UIEventMissionEmblem>& e) { return bool(e); });
    if (!whole) {
        Log::Error("missing reference(s)");
        elements.clear();
        for (UIEventMissionEmblem* emblem :
             object().GetComponentsInChildren<UIEventMissionEmblem>(Search::IncludeInactive)) {
            if (elements.size() < kEmblems) elements.emplace_back(emblem);
        }
    }
    if (!eventInfo.isStarted()) {
        // The history page reads this active state to tell whether any row is showing.
        object().SetActive(false);
        return;
    }
    object().SetActive(true);
    if (textTitle) textTitle->SetText(eventInfo.localizedTitle());
    // The last emblem is kept out of the loop even when the list is short: five emblems fill days
    // 0 to 3 at most and leave index 4 for the trophy.
    for (size_t day = 0; day + 1 < elements.size() && day < EventMissionsInfo::kDays; ++day) {
        if (elements[day]) elements[day]->SetState(eventInfo.GetMissionState(int(day)), true);
    }
    if (!elements.empty() && elements.back()) {
        // Comes first because SetState clears the trophy that the next line sets. The trophy stays
        // a silhouette until the event is finished.
        elements.back()->SetState(EventMissionState::None, true);
        elements.back()->SetTrophySprite(eventInfo.iconTrophy, !eventInfo.isFinished());
    }
}

void UIEventMissionPageHistory::Show(bool instant) {
    UIEventMissionPage::Show(instant);
    if (scrollRect) scrollRect->SetVerticalPosition(1);
    MissionConfig* config = missionConfig();
    if (!config) return;
    bool anyRow = false;
    for (size_t i = 0; i < config->events.size(); ++i) {
        if (UIEventMissionPageHistoryElement* row = GetListElement(int(i))) {
            row->SetEventInfo(config->events[i]);
            // Rows of events that haven't started hide themselves and don't count, so the empty
            // notice shows when no event has begun.
            anyRow = anyRow || row->object().activeSelf();
        }
    }
    if (_textEmpty) _textEmpty->SetActive(!anyRow);
}

// Returns the row at index, cloning the first row if the list is too short. One call adds at most
// one row, so indexes have to be asked in rising order: with one row, asking for 1 adds the
// second.
UIEventMissionPageHistoryElement* UIEventMissionPageHistory::GetListElement(int index, Object* parent) {
    if (index < 0) return nullptr;
    if (size_t(index) < elements.size()) return elements[size_t(index)];
    // The first row is the template; without it no row can be made and the caller gets null.
    if (elements.empty() || !elements.front()) return nullptr;
    const UIEventMissionPageHistoryElement& first = *elements.front();
    UIEventMissionPageHistoryElement& copy = Clone(first, parent ? parent : first.object().parent());
    copy.object().SetName(first.object().name());
    elements.emplace_back(&copy);
    return &copy;
}

// --- The frame

void UIEventMission::OnCreate() {
    UIPanel::OnCreate();
    for (Object* child : pagesParent->children()) {
        auto* page = child->GetComponent<UIEventMissionPage>();
        if (!page) continue;
        _pages[page->pageId()] = page;
        // Lets a page reach back to the frame, to change page or to see whether the event was
        // started in this visit.
        page->eventMissionsPanel = this;
        // Switched on whatever its authored state, then hidden through its own Hide, so that all
        // pages begin hidden in the same way.
        child->SetActive(true);
        page->Hide(true);
    }
    for (Object* child : tabsToggleGroup->children()) {
        auto* tab = child->GetComponent<UIEventMissionTab>();
        if (!tab) continue;
        _tabs[tab->pageId] = tab;
        tab->toggle->changed.Connect(this, [this, tab](bool isOn) { OnTogglePageTab(*tab, isOn); });
    }
}

void UIEventMission::Show(bool instant) {
    UIPanel::Show(instant);
    // Counts for one visit only: a start made in an earlier visit must not trigger the bell again.
    hasStartedEvent = false;
    tabsCanvasGroup->alpha = 0;
    // The history is what remains when no event is running or available. A running event leads to
    // the overview, an available one to its invitation.
    PageId page = PageId::History;
    EventMissionsManager* events = Game::eventMissions;
    if (events && events->activeEventInfo()) {
        shouldShowTabs = true;
        SetActiveEvent(events->activeEventInfo());
        page = PageId::Overview;
    } else {
        shouldShowTabs = false;
        if (EventMissionsInfo* next = events ? events->TryGetNextAvailableEvent() : nullptr) {
            SetActiveEvent(next);
            page = PageId::Start;
        }
    }
    // Instant also gets past the check for a page already in view, so reopening the screen draws
    // the page anew.
    ChangePage(page, true);
}

// Only hands over the data; a page already in view doesn't redraw until its next Show.
void UIEventMission::SetActiveEvent(EventMissionsInfo* eventInfo) {
    for (auto& [id, page] : _pages) {
        if (page) page->eventInfo = eventInfo;
    }
}

UIEventMissionPage* UIEventMission::GetPage(PageId pageId) const {
    const auto found = _pages.find(pageId);
    return found != _pages.end() ? found->second.get() : nullptr;
}

void UIEventMission::ChangePage(PageId pageId, bool instant) {
    UIEventMissionPage* target = GetPage(pageId);
    if (!instant && target && target->isVisible) return;
    // Must run while currentPage still names the old page. In an instant change to the same page
    // this hides it just before it is shown again.
    if (UIEventMissionPage* current = GetPage(currentPage)) current->Hide(instant);
    if (!target) return;
    // Set before the tabs are updated: if selecting a tab raises its toggle's signal,
    // OnTogglePageTab finds the page already current and ignores it.
    currentPage = pageId;
    target->Show(instant);
    SetSelectedTab(pageId);
}

void UIEventMission::SetSelectedTab(PageId pageId) {
    _tabsFade.Kill();
    _tabsFade = Tweens::Fade(tabsCanvasGroup.get(), shouldShowTabs ? 1 : 0, kTabsFade).Unscaled();
    // Takes effect at once rather than after the fade, so tabs that are fading out can't be
    // pressed.
    tabsCanvasGroup->interactable = shouldShowTabs;
    for (auto& [id, tab] : _tabs) {
        if (tab) tab->SetSelected(id == pageId);
    }
}

// Called for every change of a tab's toggle. One going off is ignored, since the one going on
// brings the page change.
void UIEventMission::OnTogglePageTab(UIEventMissionTab& tab, bool isOn) {
    // The group settles its toggles as it starts, while the screen is still hidden.
    if (!isVisible || !isOn || tab.pageId == currentPage) return;
    UI::PlayTickSoundEffect();
    ChangePage(tab.pageId, false);
}

void UIEventMission::OnInputAction(InputAction inputAction) {
    UIPanel::OnInputAction(inputAction);
    if (!isActiveScreen()) return;
    if (inputAction == InputAction::Generic_Back || inputAction == InputAction::Generic_Exit) {
        // The overview answers its own back button; this is the one of the frame, or the key.
        if (UIEventMissionPage* page = GetPage(currentPage); page && page->pageId() == PageId::Overview) {
            // The page calls GoBack itself, so returning here keeps one press from closing two
            // menus. While the bell flies the page ignores the press, and so does the frame.
            return page->OnInputAction(inputAction);
        }
        UI::PlayBackSoundEffect();
        UI::menu->GoBack();
        return;
    }
    // Everything else is for the page in view.
    if (UIEventMissionPage* page = GetPage(currentPage)) page->OnInputAction(inputAction);
}

// --- The bell

void UIEventMissionOverlay::PlayEventStartSequence(Vec2 start, Vec2 end) {
    isPlaying = true;
    Show(false);
    // Stops an earlier flight, so that only one coroutine moves the bell.
    tween.Stop();
    tween = StartSequence(BellFlight(start, end));
}

Sequence UIEventMissionOverlay::BellFlight(Vec2 start, Vec2 end) {
    Frame* parent = _iconBell->frame().parentFrame();
    // The points come in screen space but the bell moves in its parent's. Without a parent, or if
    // the conversion fails, they are used as they are.
    const auto local = [parent](Vec2 screen) {
        return parent ? parent->ScreenToLocal(screen).value_or(screen) : screen;
    };
    const Vec2 from = local(start), to = local(end);
    const Vec2 up(0, 1), right(1, 0);
    Object* bell = &_iconBell->object();
    // Invisible while it is put in place, so the bell doesn't flash where the last flight ended.
    _iconBell->color.a = 0;
    if (_particleTrail) {
        // Emptied before the move, or old particles would remain at the end of the last flight.
        _particleTrail->StopAndClear();
        _particleTrail->object().SetLocalPosition(Vec3(from, 0));
    }
    bell->SetLocalPosition(Vec3(from, 0));
    bell->SetLocalScale(Vec3(1));

    // Not awaited, so the 0.15 second fade runs during the 0.35 second punch that follows.
    Tweens::Fade(_iconBell.get(), 1, 0.15f).Unscaled();
    co_await Tweens::PunchScale(bell, Vec3(1.2f), 0.35f, 5, 0.35f).Unscaled();
    if (_particleTrail) {
        _particleTrail->Clear();
        _particleTrail->Play();
    }
    // Returns to the main menu before the flight, so that the target button is in view when the
    // bell comes down.
    if (auto* mainMenu = UI::TryGetPanel<UIMainMenu>()) UI::menu->GoBack(mainMenu);

    // Up above the button, then down onto it.
    const Vec2 top = to + 150.0f * up;
    const std::array legs{std::array{from, from + 10.0f * up, top + 100.0f * right, top},
                          std::array{top, top - 100.0f * right, to + 10.0f * up, to}};
    for (const auto& leg : legs) {
        // Each leg takes one second and is awaited, so the second starts where the first ended.
        // The easing slows the bell at both ends of a leg, and so at the top as well.
        co_await Tweens::Custom(bell, 1,
                                [this, bell, leg](Tweens::Step step, float t) {
                                    if (step != Tweens::Step::Apply) return;
                                    const Vec3 at(Bezier(leg[0], leg[1], leg[2], leg[3], t), 0);
                                    bell->SetLocalPosition(at);
                                    if (_particleTrail) _particleTrail->object().SetLocalPosition(at);
                                })
            .WithEase(Ease::InOutQuad)
            .Unscaled();
    }
    // Looked up again, as the panel may have changed during the waits since the last lookup. The
    // button takes its event look just as the bell lands.
    if (auto* mainMenu = UI::TryGetPanel<UIMainMenu>()) {
        mainMenu->ChangeMissionButtonStyle(UIMainMenu::MissionButtonStyle::EventMissions, false);
    }
    UI::PlaySound("UI_Event_Start");
    co_await Tweens::PunchScale(bell, Vec3(1.2f), 0.35f, 5, 0.35f).Unscaled();
    if (_particleTrail) _particleTrail->Stop();
    // Comes last, after the landing punch, and also lowers isPlaying.
    Hide(false);
}

void UIEventMissionOverlay::Hide(bool instant) {
    UIPanel::Hide(instant);
    // Lowered here rather than in the flight, so hiding the overlay by any route clears it.
    isPlaying = false;
}
