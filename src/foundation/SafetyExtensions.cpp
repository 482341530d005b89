/*
 * Each setter passes its target through one null check and writes only if that succeeds, so a
 * missing target costs an error line in the log and the caller runs on. Nothing is returned, so a
 * caller cannot tell from the call whether the value was set.
 */
#include "foundation/SafetyExtensions.h"

namespace SafetyExtensions {
namespace {

// Catches null only: a pointer that is not null must still point to a live object, as the setters
// use it right away.
bool IsThere(const void* target) {
    if (!target) Log::Error("NullReferenceException: Object reference not set to an instance of an object.");
    return target;
}

}  // namespace

void SetActiveSafe(Object* object, bool active) {
    if (IsThere(object)) object->SetActive(active);
}

void SetActiveSafe(Component* component, bool active) {
    if (IsThere(component)) component->SetActive(active);
}

void SetEnabledSafe(Component* component, bool enabled) {
    if (IsThere(component)) component->SetEnabled(enabled);
}

void SetLocalPositionSafe(Component* component, Vec3 localPosition) {
    if (IsThere(component)) component->SetLocalPosition(localPosition);
}

void SetLocalRotationSafe(Component* component, Quat localRotation) {
    if (IsThere(component)) component->SetLocalRotation(localRotation);
}

void SetLocalScaleSafe(Component* component, Vec3 localScale) {
    if (IsThere(component)) component->SetLocalScale(localScale);
}

void SetColorSafe(Graphic* graphic, Color color) {
    if (IsThere(graphic)) graphic->color = color;
}

void SetSpriteSafe(Image* image, Resource<Sprite> sprite) {
    // The sprite came by value, so with no image it is simply released on return.
    if (IsThere(image)) image->sprite = std::move(sprite);
}

void SetOverrideSpriteSafe(Image* image, Resource<Sprite> sprite) {
    if (IsThere(image)) image->overrideSprite = std::move(sprite);
}

void SetFillAmountSafe(Image* image, float fillAmount) {
    if (IsThere(image)) image->fill = fillAmount;
}

void SetTextSafe(Label* label, std::string_view text) {
    if (IsThere(label)) label->SetText(text);
}

void SetAlphaSafe(Label* label, float alpha) {
    // Only the alpha changes; red, green and blue stay as they were.
    if (IsThere(label)) label->color.a = alpha;
}

void SetAlphaSafe(Group* group, float alpha) {
    if (IsThere(group)) group->alpha = alpha;
}

}  // namespace SafetyExtensions
