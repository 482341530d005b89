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

    /// The one of the game, which stands apart from every level and is put away while no one looks.
    static inline Ref<PreviewRenderer> instance;
    std::shared_ptr<RenderTexture> renderTexture;

private:
    void OnCreate() override;

    Ref<Camera> _camera;
    Ref<Animator> _animatorZabu;
    Ref<GlideCustomization> _glideCustomization;
    Ref<Object> _groundPlane;
    AUTHORED(Component, Required(_camera), Required(_animatorZabu), _glideCustomization, _groundPlane)
};
