/*
 * Drives the title screen: what its buttons look like, and where each one leads. Refresh derives
 * the looks from the save, the events, the missions and the stats, both on showing and whenever
 * the save data changes. It also notes whether a new event can start, which is announced once the
 * screen has finished arriving and is cleared on hiding. Input is dropped while something else has
 * the player's attention; otherwise an action opens another panel, asks about quitting, or marks
 * the start of a run.
 */
#include "ui/menus/UIMainMenu.h"

#include "metagame/screens/events/UIEventMission.h"

#include "data/GameDataId.h"
#include "data/GameDataUtil.h"
#include "data/save/SaveDataSystem.h"
#include "data/stats/StatsManager.h"
#include "engine/core/Application.h"
#include "foundation/SafetyExtensions.h"
#include "game/Game.h"
#include "game/GameInfo.h"
#include "level/entities/MenuProps.h"
#include "level/generation/LevelSegment.h"
#include "level/generation/LevelSegmentController.h"
#include "metagame/events/EventMissionsManager.h"
#include "metagame/missions/ChampionMissionsManager.h"
#include "metagame/screens/pause/UIMissionsPause.h"
#include "metagame/shop/screens/UIShop.h"
#include "services/AdmobManager.h"
#include "services/Analytics.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIPopup.h"
#include "ui/framework/UITrackers.h"
#include "ui/hud/UIHud.h"
#include "ui/menus/UIActivePlayers.h"
#include "ui/menus/UIDailyCoinsGiftbox.h"
#include "ui/menus/UISettings.h"

// Declarations are enough for these two: they are only named as pointer types in typeid, which
// needs no complete class.
class UIChampionOverview;
class UIQuickChange;

REGISTER(UIMainMenu);

namespace {

/// The intro scene's one prop of this kind, or the first below the level's intro segment.
template <class Prop>
Prop* FindProp() {
    // The result is null when there is no level, no intro segment, or no such prop below it.
    // Inactive objects are searched too, so a prop that is switched off is still found.
    if (Prop::instance) return Prop::instance;
    LevelSegment* intro = Game::level ? Game::level->activeLevelIntroSegment() : nullptr;
    return intro ? intro->template GetComponentInChildren<Prop>(Search::IncludeInactive) : nullptr;
}

}  // namespace

void UIMainMenu::Show(bool instant) {
    UIPanel::Show(instant);
    // The title screen stands between runs, where the run's HUD has no place: every way back here hides it, and so
    // does the first title screen, which opens over the HUD that the start-up readied.
    if (UIHud* hud = UI::hud; hud && hud->isVisible && !hud->isTransitioning()) hud->Hide(true);
    // Comes before the transition ends, because OnTransitionInComplete sends the canStartNewEvent
    // that is set here.
    Refresh();
    if (Game::eventMissions) Game::eventMissions->CheckEventProgress();
    if (activePlayers) activePlayers->Show(false);
    if (dailyGiftTapAnimation) dailyGiftTapAnimation->Hide(true);
    // The player can come back to this screen while a consent request is still under way; the two
    // flags keep a second one from starting on top of it.
    if (AdmobManager* ads = Game::ads;
        ads && ads->shouldRequestConsent() && !ads->isUpdatingConsentInfo && !ads->isRequestingConsentForm) {
        ads->RequestPrivacyConsent();
    }
    if (dailyGiftButton) dailyGiftButton->SetTarget(FindProp<DailyCoinsGiftbox>());
    // Without its prop in the scene, the mailbox's button would be an invisible patch that takes taps.
    if (mailboxButton) {
        Mailbox* mailbox = FindProp<Mailbox>();
        mailboxButton->SetTarget(mailbox);
        mailboxButton->SetActive(mailbox);
    }
}

void UIMainMenu::OnTransitionInComplete() {
    UIPanel::OnTransitionInComplete();
    // Sent after the transition, so listeners hear of a possible new event only once the title
    // screen is fully in place. It is sent in either case, with false when no event can start.
    EventMissionStartNewEvent{.canStartNewEvent = canStartNewEvent}.CallEvent();
}

void UIMainMenu::Hide(bool instant) {
    UIPanel::Hide(instant);
    // Cleared so that an old answer does not outlive the screen; the next Refresh sets it again.
    canStartNewEvent = false;
    if (activePlayers) activePlayers->Hide(false);
}

// Each button has one object for each look, and the conditions exclude one another so that exactly
// one of them is on. A new look needs a condition that keeps this true. It may run at any time, as
// it only reads the game's state and sets the looks from scratch.
void UIMainMenu::Refresh() {
    using SafetyExtensions::SetActiveSafe;
    const bool shop = GameDataUtil::isShopUnlocked();
    SetActiveSafe(shopLocked.get(), !shop);
    SetActiveSafe(shopUnlocked.get(), shop);

    const UserSettings& settings = Game::save->userSettings;
    // Both an empty string and kNone mean that a slot holds no pin. The alert shows when at least
    // one pin is equipped but the head customization is kNone: slots of "" and one real pin raise
    // it, slots of "" and kNone do not.
    const bool anyPin = std::ranges::any_of(
        settings.playerEquipedHatPins, [](const std::string& pin) { return !pin.empty() && pin != GameDataId::kNone; });
    const bool alert = settings.playerHeadCustomizationId == GameDataId::kNone && anyPin;
    SetActiveSafe(quickChangeLocked.get(), !shop);
    SetActiveSafe(quickChangeUnlocked.get(), shop && !alert);
    SetActiveSafe(quickChangeAlert.get(), shop && alert);

    const EventMissionsManager* events = Game::eventMissions;
    // An active event takes the button over from either game mode. While the start animation
    // plays, the button keeps its ordinary look, so the change does not come before the bell has
    // landed.
    if (events && events->isEventMissionActive() && !isPlayingEventStartAnim()) {
        ChangeMissionButtonStyle(MissionButtonStyle::EventMissions, true);
    } else {
        ChangeMissionButtonStyle(
            Game::isGameModeChampion() ? MissionButtonStyle::ChampionMissions : MissionButtonStyle::Default, true);
    }

    // The mailbox stays open once any event has started, even if events do not count as unlocked
    // at the moment.
    const bool mail = events && (events->hasStartedAnyEvent() || events->isEventsUnlocked());
    canStartNewEvent = events && events->canStartNewEvent();
    SetActiveSafe(mailLocked.get(), !mail);
    SetActiveSafe(mailUnlocked.get(), mail && !canStartNewEvent);
    SetActiveSafe(mailAlert.get(), mail && canStartNewEvent);

    const bool champion = Game::championMissions && Game::championMissions->isChampionModeUnlocked();
    const StatsManager* stats = Game::stats;
    // Without stats the count is taken as none, so an unlocked champion mode shows its alert. The
    // alert goes once a champion run has been completed.
    const bool hasPlayedChampion = stats && stats->GetStatCount(StatId::ChampionMode_Run_Completed) > 0;
    SetActiveSafe(championLocked.get(), !champion);
    SetActiveSafe(championUnlocked.get(), champion && hasPlayedChampion);
    SetActiveSafe(championAlert.get(), champion && !hasPlayedChampion);
}

bool UIMainMenu::isPlayingEventStartAnim() const {
    const auto* overlay = UI::TryGetPanel<UIEventMissionOverlay>();
    return overlay && overlay->isPlaying;
}

void UIMainMenu::ChangeMissionButtonStyle(MissionButtonStyle style, bool /*instant*/) {
    using SafetyExtensions::SetActiveSafe;
    SetActiveSafe(missionsDefault.get(), style == MissionButtonStyle::Default);
    SetActiveSafe(missionsEvents.get(), style == MissionButtonStyle::EventMissions);
    SetActiveSafe(missionsChampion.get(), style == MissionButtonStyle::ChampionMissions);
}

void UIMainMenu::OnGiftboxStateChange(const DailyGiftboxStateChangeEvent& event) {
    if (!dailyGiftTapAnimation) return;
    // The hint to tap belongs to a box that has appeared and is still closed. Any other state
    // hides it, and so does a gift that cannot be given now.
    const bool waiting = event.state == GiftboxState::Show || event.state == GiftboxState::Idle;
    dailyGiftTapAnimation->SetVisible(waiting && GameDataUtil::canGiveDailyGiftbox(), false);
}

void UIMainMenu::AskToQuit() {
    PopupParams question;
    if (UISpriteDatabase* sprites = UI::spriteDatabase()) question.icon = sprites->GetSprite("Icon_Home");
    question.SetMessageLocTerm("Menu/QUIT_POPUP_ASK");
    question.SetButtonLocTerm("Menu/DEFAULT_YES");
    question.SetButton2LocTerm("Menu/DEFAULT_NO");
    // Leaving the popup with the back action counts as a No, so pressing back twice does not quit
    // the game.
    question.buttonBackResponse = PopupResponse::Cancel;
    // A desktop game has no background to go to: it closes.
    question.callback = [](PopupResponse response) {
        if (response == PopupResponse::Accept) Application::Quit();
    };
    if (UI::popupGeneric) UI::popupGeneric->Show(std::move(question));
}

void UIMainMenu::OnInputAction(InputAction inputAction) {
    // Taps are ignored while another screen is in front, while the event animation plays, and, by
    // the next line, while the consent form is open. Without this a tap meant for one of those
    // could start a run.
    if (!isActiveScreen() || isPlayingEventStartAnim()) return;
    if (const AdmobManager* ads = Game::ads; ads && ads->isRequestingConsentForm) return;
    const auto goTo = [](UIPanel* panel) {
        UI::PlayClickSoundEffect();
        UI::menu->GoTo(panel, false, true);
    };
    switch (inputAction) {
        case InputAction::Generic_Back: return AskToQuit();
        case InputAction::InGame_Settings: return goTo(UI::GetPanel<UISettings>());
        case InputAction::MainMenu_Shop:
            Analytics::Send(Analytics::EventType::Visit_Shop_MainMenu);
            goTo(UI::GetPanel<UIShop3D>());
            if (auto* shop = UI::TryGetPanel<UIShop3D>()) shop->EnterShop3D();
            return;
        case InputAction::MainMenu_Missions:
            // The pause screen is shared, so it is told which of its panels to use before it
            // opens.
            if (UI::pause) UI::pause->SetPanel(UIMissionsPause::PanelType::MainMenu);
            return goTo(UI::AsPanel(UI::pause));
        case InputAction::MainMenu_QuickChange:
            Analytics::Send(Analytics::EventType::Visit_Wardrobe_MainMenu);
            return goTo(UI::GetPanel(typeid(UIQuickChange*)));
        case InputAction::MainMenu_EventMissions: return goTo(UI::GetPanel(typeid(UIEventMission*)));
        case InputAction::MainMenu_Champion: return goTo(UI::GetPanel(typeid(UIChampionOverview*)));
        case InputAction::MainMenu_ActivePlayers: return goTo(UI::GetPanel<UISettingsMultiplayer>());
        case InputAction::MainMenu_Giftbox:
            // The box is told to activate before its screen opens. When no gift is due, the tap
            // falls through and counts as a tap on the scene, which starts a run.
            if (GameDataUtil::canGiveDailyGiftbox()) {
                DailyGiftboxStateChangeEvent{.state = GiftboxState::Activate}.CallEvent();
                UI::menu->GoTo<UIDailyCoinsGiftbox>(false, true);
                return;
            }
            [[fallthrough]];
        case InputAction::MainMenu_StartToPlay:
            // Only a flag is raised: neither the run's start nor the hiding of this menu happens
            // in this method.
            if (Game::info) Game::info->isRunStart = true;
            return;
        default: return;
    }
}
