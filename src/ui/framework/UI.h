#pragma once

#include "engine/content/Content.h"
#include "foundation/events/GameEvents.h"
#include "ui/framework/MenuManager.h"
#include "ui/framework/UISpriteDatabase.h"

class UIHud;
class UIMissionsPause;
class UIPickupOverlay;
class UIPickupOverlay_Kudos;
class UIPopup;
class UIPremium;
class UISettings;
class UITransitionOverlay;
class UITutorials;
class UIWaitOverlay;

/// Every screen of the game, from back to front.
class UIConfig : public Record {
public:
    std::vector<Template<UIPanel>> _panels;
    AUTHORED(Record, _panels)
};

/// Makes each screen once, at start-up, finds them by class, updates those that show, and routes the back key.
class UI : public Component {
public:
    /// In the order in which they were made.
    static std::span<const Ref<UIPanel>> panels();
    /// Null while there is no UI.
    static UISpriteDatabase* spriteDatabase();

    /// The panel of exactly this class. Logs an error and gives null when there is none.
    template <class T>
    static T* GetPanel() {
        return static_cast<T*>(GetPanel(typeid(T*)));
    }
    /// The same, without the error.
    template <class T>
    static T* TryGetPanel() {
        return static_cast<T*>(TryGetPanel(typeid(T*)));
    }
    static UIPanel* GetPanel(const std::type_info& pointerType);
    static UIPanel* TryGetPanel(const std::type_info& pointerType);

    static void RefreshConvenienceReferences();
    /// Pushes the pause screen over the run.
    static void OpenPauseScreen();
    /// A shortcut as a plain panel, for code that does not know the screen's class.
    static UIPanel* AsPanel(const RefBase& shortcut) { return static_cast<UIPanel*>(shortcut.referent()); }

    /// For going on, and for confirming.
    static void PlayClickSoundEffect() { PlaySound("UI_Generic_Click"); }
    /// For back, cancel and exit.
    static void PlayBackSoundEffect() { PlaySound("UI_Generic_Back"); }
    static void PlayBuySoundEffect() { PlaySound("UI_Shop_Buy"); }
    /// For a tab, a toggle or a selection.
    static void PlayTickSoundEffect() { PlaySound("UI_Generic_Toggle"); }
    static void PlaySound(std::string_view id);

    /// False freezes the blurred picture behind screens.
    static void RefreshBackgroundBlur(bool enabled);
    /// Off while a screen covers the level whole, over its blurred picture held still.
    static void SetLevelCameraRendering(bool rendering);
    /// The panel that the keys speak to: an open popup, else the menu's active panel, else the HUD while no pause
    /// screen shows. Null while the wait overlay shows.
    static UIPanel* BackKeyReceiver();

    static inline bool isInitialized = false;  ///< Every panel exists, and the shortcuts are set.
    static inline Ref<MenuManager> menu;

    static inline Ref<UIHud> hud;
    static inline Ref<UIMissionsPause> pause;
    static inline Ref<UISettings> settings;
    static inline Ref<UITutorials> tutorials;
    static inline Ref<UITransitionOverlay> transitionOverlay;
    static inline Ref<UIPickupOverlay> pickupOverlay;
    static inline Ref<UIPickupOverlay_Kudos> pickupOverlay_kudos;
    static inline Ref<UIPopup> popupGeneric;
    static inline Ref<UIPremium> popupPremium;
    static inline Ref<UIWaitOverlay> waitOverlay;

private:
    void OnCreate() override;
    void Start() override { StartSequence(CreatePanels()); }
    void Update() override;

    Sequence CreatePanels();
    void RetakeBackdropOnResize();
    static void SetUp(UIPanel& panel, int& sortingOrder);

    void OnGameInitialized(const GameInitializedEvent&);
    HANDLES(Component, OnGameInitialized)

    static inline Ref<UI> _instance;

    Asset<UIConfig> config;
    Ref<MenuManager> _menu;
    Asset<UISpriteDatabase> _spriteDatabase;
    AUTHORED(Component, Required(config), Required(_menu), Required(_spriteDatabase))

    std::vector<Ref<UIPanel>> _panels;
    Vec2i screenSize;
    bool isRetakingBackdrop = false;
};
