#pragma once

#include <memory>

#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"

class GlideCustomization;

/// A small camera that pictures Zabu posed for his head gear or his glider, for the wardrobe to show.
class PreviewRenderer : public Component {
public:
    NESTED_ENUM(PreviewState, Head, Glide);

    /// Makes the picture once.
    void Initialize();
    void SetPreviewState(PreviewState previewState, bool instant);

    std::shared_ptr<RenderTexture> renderTexture;

private:
    Ref<Camera> _camera;
    Ref<Animator> _animatorZabu;
    Ref<GlideCustomization> _glideCustomization;
    Ref<Object> _groundPlane;
    AUTHORED(Component, Required(_camera), Required(_animatorZabu), _glideCustomization, _groundPlane)
};
