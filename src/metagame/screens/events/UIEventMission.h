#pragma once

#include <array>
#include <map>
#include <vector>

#include "data/save/GameData.h"
#include "engine/animation/Tween.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "ui/framework/UIPanel.h"

class EventMission;
class EventMissionsInfo;
class ParticleEmitter;
class UIEventMission;

/// One day or the trophy of an event: an empty slot, today's ring, a cross for a missed day, or a medal once won.
class UIEventMissionEmblem : public Component {
public:
    /// As the animation states were named: "Show", "Hide", "Skip", "Active", "Complete", "Highlight".
    NESTED_ENUM(Look, Show, Hide, Skip, Active, Complete, Highlight);

    void SetState(EventMissionState missionState, bool instant);
    /// With a sprite it shows the trophy, in black while it is not won; without, the medal of a day.
    void SetTrophySprite(Resource<Sprite> sprite, bool hidden);
    void SetCompleted();
    Sequence SetCompletedAsync();
    void PlayHighlightAnim();
    Look look() const { return _look; }

    int index = 0;  ///< The day, 0 to 6.

private:
    void Play(Look look, bool instant);
    void ShowWonMark();

    Ref<Image> _spriteCompleted, _spriteTrophy;
    Ref<Object> _activeMark, _skipMark, _wonMark;
    AUTHORED(Component, index, Required(_spriteCompleted), _spriteTrophy, _activeMark, _skipMark, _wonMark)

    Look _look = Look::Hide;
    TweenHandle _tween;
};

/// One day of the event's week on the overview: its name and weekday, its reward, and whether it is today's, won or
/// missed.
class UIEventMissionDay : public Component {
public:
    NESTED_ENUM(State, Idle, Active, Claimed, Missed);

    void SetEventMission(EventMissionsInfo& eventInfo, EventMission& eventMission, int dayIndex, int rewardIndex,
                         EventMissionRewardType claimedRewardType);
    void SetState(State state, bool instant);
    State state() const { return _state; }

private:
    Ref<Image> _iconHatpin, _iconCapsule, _iconShopItem, _iconTrophy;
    Ref<Label> _textLabel, _textItem;
    Ref<Object> _iconDiscount;
    Ref<Label> _textDiscount;
    Ref<Object> _activeLook, _claimedLook, _missedLook;
    AUTHORED(Component, _iconHatpin, _iconCapsule, _iconShopItem, _iconTrophy, _textLabel, _textItem, _iconDiscount,
             _textDiscount, _activeLook, _claimedLook, _missedLook)

    State _state = State::Idle;
    TweenHandle _punch;
};

/// The base of the three pages of the event screen.
class UIEventMissionPage : public UIPanel {
public:
    NESTED_ENUM(PageId, None, Start, Overview, History);

    virtual PageId pageId() const = 0;

    UIEventMission* eventMissionsPanel = nullptr;
    EventMissionsInfo* eventInfo = nullptr;
};

/// The invitation to the next event: its title, what it promises, its first reward and its trophy.
class UIEventMissionPageStart : public UIEventMissionPage {
public:
    PageId pageId() const override { return PageId::Start; }
    void Show(bool instant = false) override;
    void OnInputAction(InputAction inputAction) override;

private:
    Ref<Label> _textTitle, _textDescription;
    Ref<Image> _iconReward, _iconTrophy;
    AUTHORED(UIEventMissionPage, _textTitle, _textDescription, _iconReward, _iconTrophy)
};

/// The running event's seven days, and the way into today's.
class UIEventMissionPageOverview : public UIEventMissionPage {
public:
    static constexpr int NUM_EVENT_DAYS = 7;

    PageId pageId() const override { return PageId::Overview; }
    void Show(bool instant = false) override;
    void OnInputAction(InputAction inputAction) override;

    bool isPlayingBellAnimation = false;
    std::span<const Ref<UIEventMissionDay>> days() const { return eventDays; }

private:
    void OnCreate() override;

    Ref<Label> _textTitle;
    Ref<Object> buttonPlay, buttonReturn, buttonReplay, iconReplay;
    Ref<Object> buttonPause;    ///< Offered only while a day is being played: nothing else can be paused.
    Ref<Frame> buttonPlayIcon;  ///< Where the bell sets off.
    std::vector<Ref<UIEventMissionDay>> eventDays;
    AUTHORED(UIEventMissionPage, _textTitle, buttonPlay, buttonReturn, buttonReplay, iconReplay, buttonPause,
             Required(buttonPlayIcon), eventDays)
};

/// One event of the history: its title and the emblems of its seven days and its trophy.
class UIEventMissionPageHistoryElement : public Component {
public:
    void SetEventInfo(EventMissionsInfo& eventInfo);
    std::span<const Ref<UIEventMissionEmblem>> emblems() const { return elements; }

private:
    Ref<Label> textTitle;
    std::vector<Ref<UIEventMissionEmblem>> elements;  ///< The seven days, then the trophy.
    AUTHORED(Component, textTitle, elements)
};

/// A row for every event ever started.
class UIEventMissionPageHistory : public UIEventMissionPage {
public:
    PageId pageId() const override { return PageId::History; }
    void Show(bool instant = false) override;
    /// Copies the first row for an index beyond the rows there are.
    UIEventMissionPageHistoryElement* GetListElement(int index, Object* parent = nullptr);
    std::span<const Ref<UIEventMissionPageHistoryElement>> rows() const { return elements; }

private:
    Ref<ScrollView> scrollRect;
    std::vector<Ref<UIEventMissionPageHistoryElement>> elements;  ///< The first is the template of more.
    Ref<Object> _textEmpty;  ///< Says how the first event comes, while there is no row to show.
    AUTHORED(UIEventMissionPage, scrollRect, elements, _textEmpty)
};

/// A tab of the event screen's row.
class UIEventMissionTab : public Component {
public:
    void SetSelected(bool isSelected) { toggle->SetOnSilently(isSelected); }

    UIEventMissionPage::PageId pageId = UIEventMissionPage::PageId::None;
    Ref<Toggle> toggle;
    AUTHORED(Component, pageId, Required(toggle))
};

/// The events screen of the main menu: a frame of three pages, of which the running event's overview and the history
/// have tabs.
class UIEventMission : public UIPanel {
public:
    using PageId = UIEventMissionPage::PageId;

    void Show(bool instant = false) override;
    void OnInputAction(InputAction inputAction) override;
    void SetActiveEvent(EventMissionsInfo* eventInfo);
    void ChangePage(PageId pageId, bool instant);
    void SetSelectedTab(PageId pageId);
    void OnTogglePageTab(UIEventMissionTab& tab, bool isOn);

    UIEventMissionPage* GetPage(PageId pageId) const;
    PageId currentPage = PageId::None;
    bool hasStartedEvent = false;
    bool shouldShowTabs = true;

private:
    void OnCreate() override;

    Ref<Object> pagesParent, tabsToggleGroup;
    Ref<Group> tabsCanvasGroup;
    AUTHORED(UIPanel, Required(pagesParent), Required(tabsToggleGroup), Required(tabsCanvasGroup))

    std::map<PageId, Ref<UIEventMissionPage>> _pages;
    std::map<PageId, Ref<UIEventMissionTab>> _tabs;
    TweenHandle _tabsFade;
};

/// The bell that flies from the play button of a new event day to the main menu's missions button.
class UIEventMissionOverlay : public UIPanel {
public:
    void PlayEventStartSequence(Vec2 start, Vec2 end);
    void Hide(bool instant = false) override;
    bool isPlaying = false;

private:
    Sequence BellFlight(Vec2 start, Vec2 end);

    Ref<Image> _iconBell;
    Ref<ParticleEmitter> _particleTrail;
    AUTHORED(UIPanel, Required(_iconBell), _particleTrail)

    SequenceHandle tween;
};
