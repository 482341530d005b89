#pragma once

#include "engine/ui/Controls.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIPanel.h"

/// The graphics quality, chosen on a slider of whole steps.
class UISettingsQuality : public Component {
public:
    void Refresh();
    void OnScrollbarValueChange(float value);
    void OnButtonTickClick(int index);
    void ApplyQualitySetting();

    /// Halves go to the even neighbour.
    static int LevelOf(float sliderValue) { return static_cast<int>(std::nearbyint(sliderValue)); }

private:
    void Start() override;

    Ref<Slider> slider;
    AUTHORED(Component, Required(slider))
    CALLABLE(Component, OnButtonTickClick, ApplyQualitySetting)

    int initialQualityLevel = -1;
    bool isRefreshing = false;
};

/// The list of languages, shown over the settings.
class UISettingsLanguage : public UIPanel {
public:
    void Show(bool instant = false) override;
    void OnInputAction(InputAction inputAction) override;

private:
    struct ButtonInfo {
        Ref<UIButton> button;
        std::string languageName, languageCode;
        AUTHORED_STRUCT(Required(button), languageName, languageCode)
    };

    void OnCreate() override;

    Ref<ScrollView> scrollRect;
    std::vector<ButtonInfo> buttonInfos;
    AUTHORED(UIPanel, scrollRect, buttonInfos)
};

/// Music, sounds, quality, language, the tutorial and the way to the other settings.
class UISettings : public UIPanel {
public:
    void Show(bool instant = false) override;
    void Hide(bool instant = false) override;
    void OnInputAction(InputAction inputAction) override;

    void OnToggleMusic(bool isOn);
    void OnToggleSoundEffects(bool isOn);
    void OnToggleHighRefreshRate(bool isOn);
    void SetTutorialButton(bool completed);
    /// From the seventh tap on, each switches the frame-rate graph.
    void ToggleFpsGraph();

private:
    void StopListening();

    Ref<UISettingsQuality> buttonGroupQuality;
    Ref<Toggle> toggleMusic, toggleSoundEffects, toggleHighRefreshRate;
    Ref<Object> rtHighRefreshRate;
    Ref<UISettingsLanguage> languagePanel;
    Ref<UIButton> buttonTutorial;
    AUTHORED(UIPanel, Required(buttonGroupQuality), Required(toggleMusic), Required(toggleSoundEffects),
             toggleHighRefreshRate, rtHighRefreshRate, languagePanel, buttonTutorial)
    CALLABLE(UIPanel, ToggleFpsGraph)

    bool wasTutorialCompleted = false;
    bool wasShown = false;
    int toggleFpsGraphTapCount = 0;
};

/// Whether ghost runners run in adventure and in champion runs.
class UISettingsMultiplayer : public UIPanel {
public:
    struct Checkbox {
        Ref<UIButton> button;
        Ref<Image> check, cross;
        void SetChecked(bool checked) const;
        AUTHORED_STRUCT(button, Required(check), Required(cross))
    };

    void Show(bool instant = false) override;
    void OnInputAction(InputAction inputAction) override;

private:
    Checkbox checkboxAdventure, checkboxChampion;
    AUTHORED(UIPanel, checkboxAdventure, checkboxChampion)
};
