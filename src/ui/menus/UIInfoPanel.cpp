#include "ui/menus/UIInfoPanel.h"

#include "data/save/SaveDataSystem.h"
#include "engine/ui/Localization.h"
#include "game/Game.h"
#include "game/dev/BuildVersionUtility.h"
#include "services/SystemLinks.h"
#include "ui/framework/UI.h"

REGISTER(UISplash);
REGISTER(UIInfoPanel);
REGISTER(UICredits);
REGISTER(UIVersionInfo);

void UISplash::OnCreate() {
    UIPanel::OnCreate();
    // The splash counts as visible from its creation, without a call to Show.
    isVisible = true;
    object().KeepAcrossScenes();
}

void UISplash::Initialize(int steps) {
    _progress = 0;
    // At least one step, so that Smooth never divides by zero.
    _maxValue = float(std::max(steps, 1));
    progressFill->fill = 0;
}

void UISplash::NextStep() {
    _progress += 1;
    // The running sequence is stopped first, so that only one moves the bar. The new one carries
    // on from the present fill.
    smoothing.Stop();
    smoothing = StartSequence(Smooth());
}

Sequence UISplash::Smooth() {
    constexpr float kCloseEnough = 0.001f;
    while (true) {
        const float target = _progress / _maxValue;
        // Each frame covers a share of the gap that is left, so the bar slows as it nears the
        // target. From 0 towards 0.25, at speed 1 and a frame of 0.1 seconds, it moves to 0.025.
        // The clamp keeps a long frame from overshooting.
        progressFill->fill += (target - progressFill->fill) * Clamp01(sliderSpeed * Time::deltaTime());
        if (target - progressFill->fill < kCloseEnough) {
            progressFill->fill = target;
            co_return;
        }
        co_await NextFrame();
    }
}

void UISplash::OnTransitionOutComplete() {
    UIPanel::OnTransitionOutComplete();
    if (!isVisible) smoothing.Stop();
}

std::string UIInfoPanel::Grouped(int64_t number) {
    std::string digits = std::to_string(number < 0 ? -number : number);
    // Commas go in from the right, so the earlier positions stay valid: 1234567 becomes 1234,567
    // at 4, then 1,234,567 at 1. The sign is kept out until the end, so -123 gets no comma after
    // its minus.
    for (int at = int(digits.size()) - 3; at > 0; at -= 3) digits.insert(size_t(at), ",");
    return number < 0 ? "-" + digits : digits;
}

void UIInfoPanel::Show(bool instant) {
    UIPanel::Show(instant);
    if (textVersionNumber) {
        textVersionNumber->SetFormatted("v{0} ({1})", BuildVersionUtility::version(),
                                        BuildVersionUtility::buildNumber());
    }
    if (textProgress) textProgress->SetText(Grouped(Game::save->data.progress()));
}

void UIInfoPanel::OnInputAction(InputAction inputAction) {
    switch (inputAction) {
        case InputAction::Generic_Back: UI::PlayBackSoundEffect(); return UI::menu->GoBack();
        case InputAction::Settings_Credits:
            UI::PlayClickSoundEffect();
            UI::menu->GoTo<UICredits>(false, true);
            return;
        case InputAction::Settings_PrivacyPolicy:
            UI::PlayClickSoundEffect();
            SystemLinks::OpenPrivacyPolicy();
            return;
        default: return;
    }
}

void UICredits::Show(bool instant) {
    UIPanel::Show(instant);
    _scrollRect->SetVerticalPosition(1);
    SetEnabled(true);
    if (_copyrightText) {
        const std::string* notice = Localization::Find("Game Center and more/CREDITS_COPYRIGHT");
        _copyrightText->SetText(notice ? Format(*notice, UIVersionInfo::versionDate().year()) : fixedNotice);
    }
    UI::RefreshBackgroundBlur(true);
}

void UICredits::OnTransitionInComplete() {
    UIPanel::OnTransitionInComplete();
    UI::RefreshBackgroundBlur(false);
}

void UICredits::Hide(bool instant) {
    UIPanel::Hide(instant);
    // The backdrop was frozen on this screen's picture: whatever comes next blurs the world as it is.
    UI::RefreshBackgroundBlur(true);
    SetEnabled(false);
}

void UICredits::Update() {
    if (!isVisible) return;
    constexpr float kDrift = 50, kPush = 5, kEnd = 0.01f;  // Canvas units a second.
    Vec2& velocity = _scrollRect->velocity;
    velocity.x = 0;
    // The push is per frame: from rest the speed reaches 50 in ten frames, then hovers there. A
    // player's flick therefore fades back to the drift instead of being cut off.
    velocity.y += velocity.y < kDrift ? kPush : -kPush;
    if (_scrollRect->normalizedPosition().y < kEnd) OnInputAction(InputAction::Generic_Back);
}

void UICredits::OnInputAction(InputAction inputAction) {
    // The end of the scroll also arrives here, and is ignored until the screen has settled. After
    // that, every action leads back, but only Generic_Exit makes a sound.
    if (!isSettled()) return;
    if (inputAction == InputAction::Generic_Exit) UI::PlayBackSoundEffect();
    UI::menu->GoBack();
}

DateTime UIVersionInfo::DateOfBuildVersion(int build, int revision) {
    using namespace std::chrono;
    // Build 366 with revision 30 gives 1 January 2001 at 00:01, as 2000 was a leap year. The
    // revision is widened before it is doubled, so the product cannot overflow an int.
    return DateTime::Utc(2000, 1, 1) + duration_cast<TimeSpan>(days(build) + seconds(2 * int64_t(revision)));
}

DateTime UIVersionInfo::versionDate() {
    // Worked out on the first call and kept, since the version does not change while the game
    // runs.
    static const DateTime date = [] {
        const BuildVersionUtility::BuildVersion version = BuildVersionUtility::buildVersion();
        return DateOfBuildVersion(version.build, version.revision);
    }();
    return date;
}
