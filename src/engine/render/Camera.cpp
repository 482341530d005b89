/*
 * Decides which cameras draw, in what order and into which picture. Enabled cameras sit in one
 * list sorted by order; RenderAll walks it, and each Render runs the hooks of its object's
 * components around DrawInto. DrawInto gathers the visible renderers into a queue that all cameras
 * share and hands it to the painter, so one camera's drawing must end before the next begins.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/base/Shutdown.h"
#include "engine/core/Scene.h"
#include "engine/render/Atmosphere.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/gl/Painter.h"

REGISTER(Camera);

namespace {

constexpr int kCaptureSamples = 4;

// These pointers own nothing: OnEnable adds a camera and OnDisable takes it out.
std::vector<Camera*> enabledCameras;
RenderQueue cameraQueue;
AT_SHUTDOWN {
    cameraQueue = {};
}

Lighting SceneLighting() {
    Lighting lighting;
    if (const Light* light = Light::current()) light->ApplyTo(lighting);
    // The atmosphere comes second, so where both set the same value, its own stands.
    if (const Atmosphere* atmosphere = Atmosphere::current()) atmosphere->ApplyTo(lighting);
    return lighting;
}

const Sky& SceneSky() {
    const Atmosphere* atmosphere = Atmosphere::current();
    return atmosphere && atmosphere->sky ? *atmosphere->sky : Sky::standard();
}

}  // namespace

Camera* Camera::main() {
    const auto isIt = [](const Camera* camera) { return camera->isMain && !camera->isStudio; };
    if (const auto found = std::ranges::find_if(enabledCameras, isIt); found != enabledCameras.end()) return *found;
    for (Camera* camera : Scene::FindComponents<Camera>()) {
        if (isIt(camera)) return camera;
    }
    return nullptr;
}

void Camera::RenderAll() {
    // Indexed because a hook may enable a camera, and an insertion would invalidate iterators.
    for (size_t i = 0; i < enabledCameras.size(); ++i) enabledCameras[i]->Render();
}

void Camera::Render() {
    for (Component* component : object().components()) {
        if (component->isActiveAndEnabled()) component->OnPreRender();
    }
    // The shared picture exists only once graphics are started, hence the check. The hooks run
    // either way.
    if (Graphics::isStarted()) DrawInto(target ? *target : Graphics::picture(), view());
    for (Component* component : object().components()) {
        if (component->isActiveAndEnabled()) component->OnPostRender();
    }
}

Bitmap Camera::Capture(Vec2i size) {
    RenderTexture picture(size, kCaptureSamples);
    View lens = view();
    // The aspect follows the picture asked for, not the camera's target: 400 by 200 gives 2.
    lens.aspect = float(picture.width()) / float(picture.height());
    if (Graphics::isStarted()) DrawInto(picture, lens);
    return picture.ReadPixels();
}

View Camera::view() const {
    return {object().position(), object().rotation(), fieldOfView, aspect(), nearClip, farClip};
}

Vec2i Camera::pixelSize() const {
    return target ? target->size() : Screen::size();
}

float Camera::aspect() const {
    const Vec2 size = pixelSize();
    return size.x / size.y;
}

Vec3 Camera::WorldToScreen(Vec3 point) const {
    // The factor 1 leaves the distance in z alone: (0.5, 0.5, 10) on 1920 by 1080 becomes (960,
    // 540, 10).
    return WorldToViewport(point) * Vec3(pixelSize(), 1);
}

Vec3 Camera::ScreenToWorld(Vec3 point) const {
    return ViewportToWorld(point / Vec3(pixelSize(), 1));
}

void Camera::OnEnable() {
    // Goes in behind cameras of equal order, so among equals the one enabled first draws first.
    enabledCameras.insert(std::ranges::upper_bound(enabledCameras, order, {}, &Camera::order), this);
}

void Camera::OnDisable() {
    std::erase(enabledCameras, this);
}

void Camera::DrawInto(RenderTexture& picture, const View& view) const {
    cameraQueue.Begin(view, isStudio ? Lighting() : SceneLighting());
    const Frustum frustum = view.frustum();
    for (Renderer* renderer : Renderer::all()) {
        const Bounds bounds = renderer->bounds();
        if (Touches(frustum, bounds)) renderer->Submit(cameraQueue, bounds);
    }
    if (clear == Clear::Sky) (sky ? *sky : SceneSky()).Paint(cameraQueue.sky, view.aspect);
    cameraQueue.Sort();
    // Without a colour, the painter is told of no background to clear to; this holds for both Sky
    // and Depth.
    gl::Painter::current()->Draw(cameraQueue, picture,
                                 clear == Clear::Color ? std::optional(background) : std::nullopt);
}
