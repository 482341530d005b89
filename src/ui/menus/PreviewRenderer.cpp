/*
 * Prepares an offscreen picture of the character and switches him between two poses. OnCreate
 * publishes the instance and puts its object away; Initialize gives the camera its texture, and
 * SetPreviewState then chooses pose, glider and ground together.
 */
#include "ui/menus/PreviewRenderer.h"

#include "characters/hero/customization/PlayerCustomization.h"
#include "engine/render/Texture.h"

REGISTER(PreviewRenderer);

void PreviewRenderer::OnCreate() {
    instance = this;
    // Until a screen asks for the picture.
    object().SetActive(false);
}

void PreviewRenderer::Initialize() {
    constexpr int kPixels = 1024, kSamples = 2;
    // Later calls keep the first texture, so whoever shares the pointer goes on seeing the live
    // picture.
    if (!renderTexture) {
        renderTexture = std::make_shared<RenderTexture>(Vec2i(kPixels), kSamples);
        _camera->target = renderTexture;
    }
    // Its camera draws into the picture only, and only once it has one.
    _camera->SetEnabled(true);
    if (_glideCustomization) _glideCustomization->SetPreviewLook(true, false);
}

void PreviewRenderer::SetPreviewState(PreviewState previewState, bool /*instant*/) {
    const bool glide = previewState == PreviewState::Glide;
    const AnimationName pose = glide ? "PreviewGlideGear" : "PreviewHeadGear";
    // Asking for the current pose again does not restart it.
    if (!_animatorZabu->IsIn(pose)) _animatorZabu->CrossFade(pose, 0);
    if (_glideCustomization) {
        _glideCustomization->SetPreviewLook(!glide, false);
        _glideCustomization->SetVisible(glide);
    }
    if (_groundPlane) _groundPlane->SetActive(!glide);
}
