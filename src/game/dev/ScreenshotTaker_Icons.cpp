/*
 * Dresses a character in one item at a time, poses him for it and saves the camera's view under a
 * name made from the item. Start finds the customization components and loads the first glider;
 * from then on both single steps and whole series change the item through Load, which ends in
 * Pose. Attaching may take several frames, so a series waits on isLoading before each picture. The
 * mode and the current number of each kind are shared by stepping, naming and posing.
 */
#include "game/dev/ScreenshotTaker_Icons.h"

#include "characters/hero/PlayerZabu.h"
#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "game/dev/ScreenShotCommon.h"

REGISTER(ScreenshotTaker_Icons);

namespace {

constexpr int kSmallestSide = 100;

/// "Item_Headgear_Cap" is pictured as "HeadGear_Cap".
std::string PictureName(std::string_view customizationId) {
    std::string name(customizationId.starts_with("Item_") ? customizationId.substr(5) : customizationId);
    // The search is case-sensitive and changes only the first match: "Headgear_Cap" becomes
    // "HeadGear_Cap", while a name without a lower-case "gear" passes unchanged.
    if (const size_t gear = name.find("gear"); gear != name.npos) name.replace(gear, 4, "Gear");
    return name;
}

}  // namespace

void ScreenshotTaker_Icons::OnLoaded(const LoadContext& context) {
    // A side of exactly 100 is accepted; 99 fails the load.
    if (resolution.x < kSmallestSide || resolution.y < kSmallestSide) {
        context.node.Fail(Format("each side of the pictures must be at least {0}", kSmallestSide));
    }
}

void ScreenshotTaker_Icons::Start() {
    // A folder chosen before Start is kept.
    if (folder.empty()) folder = ScreenShotCommon::GetDirectoryPath();
    // He only stands and wears things here.
    for (auto* character : zabu->GetComponentsInChildren<PlayableCharacter>()) character->SetEnabled(false);
    // The hero may lack any of these components, so each later use tests the reference first.
    glideCustomization = zabu->GetComponentInChildren<GlideCustomization>();
    headCustomization = zabu->GetComponentInChildren<HeadCustomization>();
    costumeCustomization = zabu->GetComponentInChildren<CostumeCustomization>();
    Load(Mode::Glider, 0);
}

int ScreenshotTaker_Icons::itemCount(Mode mode) const {
    switch (mode) {
        case Mode::Glider: return gliders->totalNumberOfAvailableCustomizations();
        case Mode::Hat: return hats->totalNumberOfAvailableCustomizations();
        case Mode::Costume: return costumes->totalNumberOfAvailableCustomizations();
    }
    return 0;
}

bool ScreenshotTaker_Icons::isLoading() const {
    // All three count, because Load touches every kind: it puts the new item on one component and
    // "None" on the others.
    return (glideCustomization && glideCustomization->isLoading()) ||
           (headCustomization && headCustomization->isLoading()) ||
           (costumeCustomization && costumeCustomization->isLoading());
}

void ScreenshotTaker_Icons::LoadNext(Mode mode, int step) {
    // A kind that has not been shown yet stands at -1, so a step of 1 leads to its first item.
    const int shown = mode == Mode::Glider ? currentGliderNr : mode == Mode::Hat ? currentHatNr : currentCostumeNr;
    Load(mode, shown + step);
}

void ScreenshotTaker_Icons::Load(Mode mode, int index) {
    const int count = itemCount(mode);
    // An empty set would make the modulo below divide by zero; returning here also leaves the
    // present item, mode and label as they are.
    if (count == 0) return;
    // The remainder of a negative number is negative in C++, hence the added count: of 4 items,
    // index -1 gives -1 + 4 = 3, and index 4 gives 0.
    index = ((index % count) + count) % count;
    currentMode = mode;
    // One item at a time: whatever else he wears comes off.
    const auto wear = [&](auto* customization, Mode kind, std::string_view id) {
        if (customization) customization->Attach(kind == mode ? id : "None");
    };
    std::string_view id;
    switch (mode) {
        case Mode::Glider: id = gliders->items()[size_t(index)].customizationId, currentGliderNr = index; break;
        case Mode::Hat: id = hats->items()[size_t(index)].customizationId, currentHatNr = index; break;
        case Mode::Costume: id = costumes->items()[size_t(index)].customizationId, currentCostumeNr = index; break;
    }
    wear(glideCustomization.get(), Mode::Glider, id);
    wear(headCustomization.get(), Mode::Hat, id);
    wear(costumeCustomization.get(), Mode::Costume, id);
    _label = Format("{0}/{1}_{2}", index + 1, count, id);
    Pose();
}

// Asks the component what it has loaded instead of looking up the current number, so a picture is
// named after what is really worn. The result is empty when the component for the mode is missing.
std::string ScreenshotTaker_Icons::shownId() const {
    switch (currentMode) {
        case Mode::Glider:
            if (glideCustomization) return glideCustomization->currentLoadedCustomizationId();
            break;
        case Mode::Hat:
            if (headCustomization) return headCustomization->currentLoadedCustomizationId();
            break;
        case Mode::Costume:
            if (costumeCustomization) return costumeCustomization->currentLoadedCustomizationId();
            break;
    }
    return {};
}

void ScreenshotTaker_Icons::Pose() {
    // Gliders use the default here; the other two modes replace it along with their own position
    // and rotation.
    const std::string* pose = &poseGliders;
    switch (currentMode) {
        case Mode::Glider:
            zabu->SetPosition(zabuPositionGliders);
            zabu->SetRotation(Euler({0, zabuYRotationGliders, 0}));
            break;
        case Mode::Hat:
            zabu->SetPosition(zabuPositionHats);
            zabu->SetRotation(Euler({0, zabuYRotationHats, 0}));
            pose = &poseHats;
            break;
        case Mode::Costume:
            zabu->SetPosition(zabuPositionCostumes);
            zabu->SetRotation(Euler(zabuRotationCostumes));
            pose = &poseCostumes;
            break;
    }
    // Held still at the start of the pose.
    zabuGearAnimator->speed = 0;
    zabuGearAnimator->Play(*pose, 0.0f);
}

void ScreenshotTaker_Icons::LateUpdate() {
    // The glider shows only while he glides; here it is always in view, without its trail.
    if (glideCustomization && currentMode == Mode::Glider && glideCustomization->currentAttachedCustomization()) {
        glideCustomization->SetPreviewLook(false, false);
        glideCustomization->SetVisible(true);
    }
}

std::filesystem::path ScreenshotTaker_Icons::TakeScreenshot(std::string_view label) {
    const std::string shown = shownId();
    // The worn item's id wins over the label, which therefore counts only when nothing is worn.
    // That is how the bare pictures at the end of a series get their names.
    std::string name = !shown.empty() && shown != "None" ? PictureName(shown) : std::string(label);
    if (name.empty()) name = "Screenshot";
    const std::filesystem::path file = folder / (name + ".png");
    return ScreenShotCommon::TakeScreenShot(RoundToInt(resolution.x), RoundToInt(resolution.y), 1, *camera, alpha, file)
               ? file
               : std::filesystem::path();
}

Sequence ScreenshotTaker_Icons::ScreenshotSeries(Mode mode) {
    // The loop's calls to Load overwrite the mode and the current number, so both are noted before
    // it starts.
    const Mode shownMode = currentMode;
    const int shownIndex = shownMode == Mode::Glider ? currentGliderNr
                           : shownMode == Mode::Hat  ? currentHatNr
                                                     : currentCostumeNr;
    for (int index = 0; index < itemCount(mode); ++index) {
        Load(mode, index);
        // The sequence yields here until the components have finished, or the picture could show
        // the hero half dressed.
        co_await WaitWhile([this] { return isLoading(); });
        co_await EndOfFrame();
        TakeScreenshot();
        co_await EndOfFrame();
    }
    // Hats and costumes get one more picture of the hero without the item; gliders have none. Load
    // is not used for it, since it only accepts items of the set, so mode and pose stay those of
    // the last item.
    if (mode == Mode::Hat && headCustomization) {
        headCustomization->Attach("None");
        co_await WaitWhile([this] { return isLoading(); });
        co_await EndOfFrame();
        TakeScreenshot("HeadGear_None");
        co_await EndOfFrame();
    } else if (mode == Mode::Costume && costumeCustomization) {
        costumeCustomization->Attach("None");
        co_await WaitWhile([this] { return isLoading(); });
        co_await EndOfFrame();
        TakeScreenshot("Costume_None");
        co_await EndOfFrame();
    }
    // Goes through Load so that the item, label and pose return together.
    Load(shownMode, shownIndex);
}
