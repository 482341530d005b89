#pragma once

#include "engine/base/DateTime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "ui/framework/UIPanel.h"

/// The loading bar while the game boots. The game holds it, not the UI.
class UISplash : public UIPanel {
public:
    void Initialize(int steps);
    void NextStep();
    float fill() const { return progressFill->fill; }

private:
    void OnCreate() override;
    void OnTransitionOutComplete() override;
    Sequence Smooth();

    Ref<Image> progressFill;
    float sliderSpeed = 1;  ///< How quickly the bar catches up, a second.
    AUTHORED(UIPanel, Required(progressFill), sliderSpeed)

    float _progress = 0, _maxValue = 1;
    SequenceHandle smoothing;
};

/// The version, the player's progress, and the way to the credits.
class UIInfoPanel : public UIPanel {
public:
    void Show(bool instant = false) override;
    void OnInputAction(InputAction inputAction) override;

    /// With a comma between each group of three digits.
    static std::string Grouped(int64_t number);

private:
    Ref<Label> textVersionNumber, textProgress;
    AUTHORED(UIPanel, textVersionNumber, textProgress)
};

/// The names of those who made the game, drifting up until they end.
class UICredits : public UIPanel {
public:
    void Show(bool instant = false) override;
    void Hide(bool instant = false) override;
    void OnInputAction(InputAction inputAction) override;

private:
    void OnTransitionInComplete() override;
    void Update() override;

    Ref<ScrollView> _scrollRect;
    Ref<Label> _copyrightText;
    std::string fixedNotice = "All rights reserved.";  ///< When the notice has no translation.
    AUTHORED(UIPanel, Required(_scrollRect), _copyrightText, fixedNotice)
};

/// The date of the build, from its version. The component only hides its object.
class UIVersionInfo : public Component {
public:
    static DateTime versionDate();
    /// 1 January 2000 at midnight, plus `build` days and twice `revision` seconds.
    static DateTime DateOfBuildVersion(int build, int revision);
    void Refresh() { SetActive(false); }

private:
    void Start() override { Refresh(); }
};
