#include "game/camera/LowResCamera.h"

#include "engine/animation/CameraRig.h"
#include "engine/render/Graphics.h"
#include "engine/render/Quality.h"
#include "engine/render/Screen.h"
#include "foundation/SceneObjectExtensions.h"

REGISTER(LowResCamera);
REGISTER(LowResCameraLayer);

namespace {

void FitRenderTexture(std::shared_ptr<RenderTexture>& texture, Vec2i size) {
    size = glm::max(size, 1);
    if (!texture || texture->size() != size) texture = std::make_shared<RenderTexture>(size);
}

}  // namespace

void LowResCamera::OnCreate() {
    _camera = &SceneObjectExtensions::GetOrAddComponent<Camera>(*this);
}

void LowResCamera::FitPicture() {
    FitRenderTexture(_camera->target, target);
}

void LowResCamera::OnPreRender() {
    FitPicture();
}

void LowResCamera::OnDestroy() {
    if (_camera) _camera->target = nullptr;
}

void LowResCameraLayer::OnCreate() {
    foregroundCamera = &SceneObjectExtensions::GetOrAddComponent<Camera>(*this);
    authoredDepth = -position().z;
    authoredSplit = foregroundCamera->farClip;
    // The rig sets the lens after the late updates, so the distance takes its field of view once the rig is done.
    CameraRig::updated.Connect(this, [this] { MatchFieldOfView(); });
}

void LowResCameraLayer::Update() {
    // A screen that switches the level's camera off has no use for its distance either.
    if (Camera* background = backgroundCamera->camera()) background->SetEnabled(foregroundCamera->enabled());
    if (scaleDynamically) scaleForeground = Quality::dynamicScale();
    if (scaleRatio > 0) scaleBackground = scaleRatio * scaleForeground;
    scaleBackground = std::min(scaleBackground, scaleForeground);

    const Vec2i screenSize = glm::max(Vec2i(Vec2(Screen::size()) * Quality::resolutionFactor()), 1);
    const bool hasScreenChanged = std::exchange(screenSizePrevious, screenSize) != screenSize;
    if (!hasScreenChanged && Time::unscaledTime() - timeLastChange <= minimalChangeInterval) return;

    timeLastChange = Time::unscaledTime();
    target = SizeFor(scaleForeground, screenSize);
    backgroundCamera->target = SizeFor(scaleBackground, screenSize);
}

Vec2i LowResCameraLayer::SizeFor(float scale, Vec2i screenSize) const {
    const Vec2 screen = screenSize;
    return glm::max(Vec2i(screen * scale), Vec2i(RoundToInt(screen.x / screen.y * minimalHeight), minimalHeight));
}

void LowResCameraLayer::MatchFieldOfView() {
    // A tall screen draws the camera back from the track; the split goes back with it, so that the level stays on
    // its near side and is drawn at the picture's size.
    const float fartherBack = std::max(0.0f, -position().z - authoredDepth);
    foregroundCamera->farClip = authoredSplit + fartherBack;
    if (Camera* background = backgroundCamera->camera()) {
        background->fieldOfView = foregroundCamera->fieldOfView;
        if (!backgroundSplit) backgroundSplit = background->nearClip;
        background->nearClip = *backgroundSplit + fartherBack;
    }
}

void LowResCameraLayer::OnPreRender() {
    FitRenderTexture(renderTexture, target);
    foregroundCamera->target = renderTexture;
    // The level is drawn onto clear, and laid over the distance only on its way to the screen.
    foregroundCamera->clear = Camera::Clear::Color;
    foregroundCamera->background = kClear;
}

void LowResCameraLayer::OnPostRender() {
    foregroundCamera->target = nullptr;
    const Camera* background = backgroundCamera->camera();
    // When the distance draws second, this is the picture it is about to draw into.
    if (background && background->isActiveAndEnabled()) backgroundCamera->FitPicture();
    if (background && background->target) {
        Graphics::Show(*renderTexture, *background->target);
    } else {
        Graphics::Copy(*renderTexture, nullptr);
    }
}
