/*
 * Links each element to the nearest one above it on creation, then passes frame updates and
 * visibility changes down the resulting tree.
 */
#include "ui/framework/UIElement.h"

REGISTER(UIElement);

void UIElement::OnCreate() {
    // Starts one object up, so that the element cannot find itself as its parent.
    if (const Object* above = object().parent()) parent = above->GetComponentInParent<UIElement>();
    if (parent) parent->Register(this);
}

// These go by index because a child may wake further children.

void UIElement::UpdateVisible(float dt) {
    for (size_t i = 0; i < children.size(); ++i) {
        if (children[i]) children[i]->UpdateVisible(dt);
    }
}

void UIElement::OnVisibilityChanged(bool visible) {
    for (size_t i = 0; i < children.size(); ++i) {
        if (children[i]) children[i]->OnVisibilityChanged(visible);
    }
}
