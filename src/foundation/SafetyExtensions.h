#pragma once

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

/// Setters for screens, which log an error and carry on where content has left the target out.
namespace SafetyExtensions {

void SetActiveSafe(Object* object, bool active);
/// Activates the component's object.
void SetActiveSafe(Component* component, bool active);
void SetEnabledSafe(Component* component, bool enabled);
void SetLocalPositionSafe(Component* component, Vec3 localPosition);
void SetLocalRotationSafe(Component* component, Quat localRotation);
void SetLocalScaleSafe(Component* component, Vec3 localScale);
void SetColorSafe(Graphic* graphic, Color color);
void SetSpriteSafe(Image* image, Resource<Sprite> sprite);
void SetOverrideSpriteSafe(Image* image, Resource<Sprite> sprite);
void SetFillAmountSafe(Image* image, float fillAmount);
void SetTextSafe(Label* label, std::string_view text);
void SetAlphaSafe(Label* label, float alpha);
void SetAlphaSafe(Group* group, float alpha);

}  // namespace SafetyExtensions
