#pragma once

#include "engine/ui/Frame.h"

/// A part of a screen, to which the screen's per-frame update and changes of visibility flow down.
/// An override of any of these calls its base.
class UIElement : public FramedComponent {
public:
    Frame& rectTransform() const { return frame(); }

    void Register(UIElement* element) { children.push_back(element); }
    /// Each frame while the screen shows, with the unscaled frame time.
    virtual void UpdateVisible(float dt);
    virtual void OnVisibilityChanged(bool visible);

protected:
    void OnCreate() override;

    Ref<UIElement> parent;
    std::vector<Ref<UIElement>> children;
};
