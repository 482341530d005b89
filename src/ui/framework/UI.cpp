/*
 * Builds the game's screens from the configured prefabs a few per frame, then updates the visible
 * ones each frame and hands a back-key press to a single receiver. The static lookups go through
 * `_instance`, which OnCreate sets, and find no panels before that. Update does nothing until
 * CreatePanels has finished and set `isInitialized`. When the window changes size, the level
 * camera and the frozen backdrop are switched together so that the held picture fits again.
 */
#include "ui/framework/UI.h"

#include "data/save/SaveDataSystem.h"
#include "engine/base/Text.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "game/Game.h"
#include "game/audio/AudioHelper.h"
#include "game/camera/LevelCamera.h"
#include "metagame/screens/pause/UIMissionsPause.h"

class UIAgeSelect;
class UIMainMenu;

REGISTER(UI);
REGISTER(UIConfig);

namespace {

constexpr int kPanelsPerFrame = 3;
constexpr int kPanelOrderStep = 10;

template <class T>
void PointAtPanel(Ref<T>& shortcut) {
    shortcut.PointAt(UI::GetPanel(typeid(T*)));
}

/// A shortcut as a plain panel, which spares the framework the headers of the screens.
UIPanel* PanelOf(const RefBase& shortcut) {
    return static_cast<UIPanel*>(shortcut.referent());
}

/// Off while a screen covers the level whole.
bool isLevelCameraHeld = false;

bool IsPanelVisible(const RefBase& shortcut) {
    return PanelOf(shortcut) && PanelOf(shortcut)->isVisible;
}

}  // namespace

AT_SHUTDOWN {
    UI::isInitialized = false;
    isLevelCameraHeld = false;
}

std::span<const Ref<UIPanel>> UI::panels() {
    return _instance ? std::span<const Ref<UIPanel>>(_instance->_panels) : std::span<const Ref<UIPanel>>();
}

UISpriteDatabase* UI::spriteDatabase() {
    return _instance ? _instance->_spriteDatabase.get() : nullptr;
}

// Takes the type of a pointer because typeid accepts a pointer to a class that is merely declared,
// as UIMainMenu is here, but not the incomplete class itself. The names must match whole, so
// asking for a base class does not find a panel derived from it.
UIPanel* UI::TryGetPanel(const std::type_info& pointerType) {
    const std::string_view wanted = TypeName(pointerType);
    for (UIPanel* panel : panels()) {
        if (panel && panel->typeName() == wanted) return panel;
    }
    return nullptr;
}

UIPanel* UI::GetPanel(const std::type_info& pointerType) {
    UIPanel* panel = TryGetPanel(pointerType);
    if (!panel) Log::Error("panel not found ({0})", TypeName(pointerType));
    return panel;
}

void UI::RefreshConvenienceReferences() {
    const auto pointAll = [](auto&... shortcuts) { (PointAtPanel(shortcuts), ...); };
    pointAll(hud, pause, settings, tutorials, transitionOverlay, pickupOverlay, pickupOverlay_kudos, popupGeneric,
             popupPremium, waitOverlay);
}

void UI::OpenPauseScreen() {
    // The page is set before the push, since on an empty stack GoTo may show the screen within the
    // call.
    if (pause) pause->SetPanel(UIMissionsPause::PanelType::Pause);
    if (UIPanel* screen = PanelOf(pause)) menu->GoTo(screen, false, true);
}

void UI::PlaySound(std::string_view id) {
    if (Game::audio) Game::audio->Play_2D(id);
}

void UI::RefreshBackgroundBlur(bool enabled) {
    Graphics::SetBackdropFrozen(!enabled);
}

void UI::SetLevelCameraRendering(bool rendering) {
    // Kept even when there is no camera to switch, because RetakeBackdropOnResize reads it to
    // decide whether the camera goes off again.
    isLevelCameraHeld = !rendering;
    if (Camera* camera = Game::levelCamera ? Game::levelCamera->camera() : nullptr) camera->SetEnabled(rendering);
}

void UI::OnCreate() {
    _instance = this;
    menu = _menu;
    object().root().KeepAcrossScenes();
    Tavrin::EventSystem::Register(this);
}

Sequence UI::CreatePanels() {
    co_await NextFrame();
    int count = 0, sortingOrder = 0;
    for (const Template<UIPanel>& slot : config->_panels) {
        if (!slot) {
            Log::Error("missing panel prefab reference");
            continue;
        }
        // The wait comes before the third, sixth and ninth panel, so the first batch holds two and
        // later ones up to three. Empty slots are skipped before the count.
        if (++count % kPanelsPerFrame == 0) co_await NextFrame();
        UIPanel* panel = slot.Instantiate();
        if (!panel) continue;
        try {
            SetUp(*panel, sortingOrder);
        } catch (const std::exception&) {
            Log::Error("failed to initialize panel ({0})", panel->name());
        }
        // A panel whose set-up threw is listed all the same, and the remaining screens still get
        // made.
        _panels.push_back(panel);
    }
    RefreshConvenienceReferences();
    // Comes last, since Update then starts to use both the list and the shortcuts.
    isInitialized = true;
}

void UI::SetUp(UIPanel& panel, int& sortingOrder) {
    panel.object().SetName(Format("   [UI] {0}", panel.typeName()));
    panel.object().KeepAcrossScenes();
    if (Canvas* canvas = panel.GetComponent<Canvas>()) {
        // The first canvas gets 0, the next 10, then 20; a panel without a canvas uses up no step.
        canvas->order = std::exchange(sortingOrder, sortingOrder + kPanelOrderStep);
    }
    panel.SetActive(true);
    panel.Hide(true);
}

void UI::RetakeBackdropOnResize() {
    const auto setLevelCamera = [](bool on) {
        if (Camera* camera = Game::levelCamera ? Game::levelCamera->camera() : nullptr) camera->SetEnabled(on);
    };
    // Second half of a retake: a resize seen in frame 10 thaws the backdrop, and frame 11 freezes
    // it here. The size is checked again afterwards, so a window still being dragged starts
    // another retake at once.
    if (std::exchange(isRetakingBackdrop, false)) {
        Graphics::SetBackdropFrozen(true);
        if (isLevelCameraHeld) setLevelCamera(false);
    }
    const Vec2i size = Screen::size();
    if (size == screenSize) return;
    // The first call merely records the size, as there is no earlier shape to differ from.
    const bool isFirst = screenSize == Vec2i();
    screenSize = size;
    if (isFirst || !Graphics::isBackdropFrozen()) return;
    // The picture held behind a screen was taken at the old shape: for one frame the level draws again, at the new
    // one, and the blur is taken from it.
    isRetakingBackdrop = true;
    Graphics::SetBackdropFrozen(false);
    if (isLevelCameraHeld) setLevelCamera(true);
}

void UI::Update() {
    if (!isInitialized) return;
    RetakeBackdropOnResize();
    for (UIPanel* panel : _panels) {
        if (panel && panel->isVisible) panel->UpdateVisible(Time::unscaledDeltaTime());
    }
    if (!Input::backPressed()) return;
    if (UIPanel* receiver = BackKeyReceiver()) receiver->OnInputAction(InputAction::Generic_Back);
}

UIPanel* UI::BackKeyReceiver() {
    if (IsPanelVisible(waitOverlay)) return nullptr;
    if (IsPanelVisible(popupGeneric)) return PanelOf(popupGeneric);
    if (IsPanelVisible(popupPremium)) return PanelOf(popupPremium);
    if (menu->isAnyActive()) return menu->activePanel();
    // An empty stack does not prove that the pause screen has gone, since GoBack pops a screen
    // before hiding it. While it still counts as visible, the key goes to nobody.
    return IsPanelVisible(pause) ? nullptr : PanelOf(hud);
}

void UI::OnGameInitialized(const GameInitializedEvent&) {
    // Settings that are there but cannot be read hold the age given at an earlier start; asked again, the answer
    // could not be kept, and the question would come at every start until they can be read.
    const bool isAgeKnown =
        !Trim(Game::save->userSettings.maxAdContentRating).empty() || Game::save->areUserSettingsUnreadable();
    menu->GoTo(GetPanel(isAgeKnown ? typeid(UIMainMenu*) : typeid(UIAgeSelect*)));
}
