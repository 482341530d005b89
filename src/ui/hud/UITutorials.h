#pragma once

#include "engine/animation/Tween.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Image.h"
#include "foundation/GameEnums.h"
#include "ui/framework/UIPopup.h"

/// The first run's prompts, one for each step, with ticks that count what the hero has done of it.
class UITutorials : public UIPanel {
public:
    using UIPanel::Show;
    void Show(TutorialId tutorialId);
    void SetJumpCount(int count) { Tick(jumpCheckmarks, count); }
    void SetGlideCount(int count) { Tick(glideCheckmarks, count); }
    void SetJumpHighCount(int count) { Tick(jumpHighCheckmarks, count); }
    Object* GetTutorial(TutorialId tutorialId) const;
    TutorialId activeTutorial() const { return _activeTutorial; }

private:
    struct TutorialInfo {
        TutorialId tutorialId = TutorialId::None;
        Ref<Object> tutorial;
        AUTHORED_STRUCT(tutorialId, Required(tutorial))
    };

    void OnCreate() override;
    static void Tick(std::span<const Ref<Toggle>> checkmarks, int count);

    std::vector<TutorialInfo> tutorials;
    std::vector<Ref<Toggle>> jumpCheckmarks, glideCheckmarks, jumpHighCheckmarks;
    AUTHORED(UIPanel, tutorials, jumpCheckmarks, glideCheckmarks, jumpHighCheckmarks)

    TutorialId _activeTutorial = TutorialId::None;
};

/// Asks whether to play the tutorial again, and says no by itself when its bar runs out.
class UIReplayTutorial : public UIPanel {
public:
    void Show(bool instant = false) override;
    void OnInputAction(InputAction inputAction) override;

    Signal<PopupResponse> onResponse;

private:
    void Answer(PopupResponse response);

    Ref<Image> progressImage;
    AUTHORED(UIPanel, Required(progressImage))

    TweenHandle timeBar;
};

/// Offers to bring Zabu back for a heart, or for nothing; either declines by itself when its bar runs out.
class UIRevive : public UIPanel {
public:
    void Show(bool instant = false) override;
    void Hide(bool instant = false) override;
    void OnInputAction(InputAction inputAction) override;
    void RefreshCounters();

protected:
    virtual bool isFree() const { return false; }
    void StartTimeBar();

    Ref<Image> progressImage;
    TweenHandle timeBar;

private:
    Ref<Label> heartCounterText, heartCounterCost;
    AUTHORED(UIPanel, progressImage, heartCounterText, heartCounterCost)
};

class UIReviveFree : public UIRevive {
protected:
    bool isFree() const override { return true; }
};
