/*
 * Dresses a figure in costumes from a database and drives its animator by hand. Start switches off
 * the figure's character components, finds the part that wears costumes and attaches the one at
 * the authored index. From then on the buttons change or hide the costume, while Update poses the
 * figure from `animations` and `time`.
 */
#include "game/dev/CostumesTester.h"

#include "characters/PlayableCharacter.h"
#include "engine/animation/Animator.h"

REGISTER(CostumesTester);

void CostumesTester::Start() {
    // He only stands and moves on the spot here.
    for (auto* character : zabu->GetComponentsInChildren<PlayableCharacter>()) character->SetEnabled(false);
    costumeCustomization = zabu->GetComponentInChildren<CostumeCustomization>();
    animator->speed = 0;  // The tester sets the time itself.
    AddCostume();
}

void CostumesTester::Step(int step) {
    // Empty after a removal, or if AddCostume found no costumes to attach; the latter also keeps a
    // count of 0 out of the remainder below.
    if (_currentCostume.empty()) return;
    const int count = costumes->totalNumberOfAvailableCustomizations();
    // The second remainder handles steps below zero: from 0 back by 1 among 5 costumes, -1 becomes
    // 4.
    currentCostumeIdex = ((currentCostumeIdex + step) % count + count) % count;
    AddCostume();
}

void CostumesTester::AddCostume() {
    const int count = costumes->totalNumberOfAvailableCustomizations();
    if (count == 0 || !costumeCustomization) return;
    currentCostumeIdex = ((currentCostumeIdex % count) + count) % count;
    _currentCostume = costumes->items()[size_t(currentCostumeIdex)].customizationId;
    costumeCustomization->Attach(_currentCostume);
    isShown = true;
}

void CostumesTester::BTN_RemoveCostume() {
    if (costumeCustomization) costumeCustomization->Attach("None");
    _currentCostume.clear();
}

void CostumesTester::BTN_ToggleCostume() {
    isShown = !isShown;
    if (costumeCustomization) costumeCustomization->ToggleVisibilty(isShown);
}

void CostumesTester::Update() {
    using enum Animations;
    std::string_view state = "Idle";
    switch (animations) {
        case Idle: break;
        case Run:
        case RunLookBack:
            state = "Run";
            // Both floats are written for a plain run too, or the look back would linger after a
            // switch.
            animator->SetFloat("RunHeightBlend", animations == RunLookBack ? 1 : 0);
            animator->SetFloat("LookBack", animations == RunLookBack ? 1 : 0);
            break;
        case Glide:
        case GlideLongDistance:
            state = "Glide";
            animator->SetFloat("DistanceToGround", animations == GlideLongDistance ? 10 : 0);
            break;
        case PreviewGlideGear:
            state = "PreviewGlideGear";
            animator->SetFloat("DistanceToGround", 0);
            break;
        case PreviewCostumes: state = "PreviewCostumes"; break;
    }
    if (autoplay) {
        const float length = animator->LengthOf(state);
        // A state of length 2 at speed 1 advances by a quarter in half a second, and wraps at 1. A
        // length of 0 must not be divided by.
        if (length > 0) time = std::fmod(time + Time::deltaTime() * playSpeed / length, 1.0f);
    }
    animator->Play(state, time);
}
