#include "engine/render/Graphics.h"

#include <malloc.h>

#include <algorithm>
#include <limits>

#include "engine/base/Shutdown.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Quality.h"
#include "engine/render/Screen.h"
#include "engine/render/gl/Painter.h"

namespace Graphics {
namespace {

constexpr int kHardwareSamples = 4;
/// On a software rasteriser, a batch of the pass's triangles is handed over as soon as it is drawn (see `Painter`).
constexpr int kSoftwareTrianglesPerBatch = 15'000;
/// The backdrop has one size on any screen, so that it is as blurred on all.
const Vec2i kBackdropSize{320, 180};
/// Texels to reach out, pass by pass; an odd count leaves the result in the backdrop.
constexpr float kBlurReaches[] = {0.5f, 1.0f, 1.5f};
/// A picture that no camera has drawn into for this many frames is let go: a run's cameras draw into their own.
constexpr int kFramesToKeepUnusedPicture = 120;
constexpr auto kNoDepth = RenderTexture::Depth::None;

bool DetectSoftwareDriver() {
    const auto* text = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string_view name = text ? text : "";
    return std::ranges::any_of(std::array{"llvmpipe", "softpipe", "SwiftShader"},
                               [&](const char* known) { return name.find(known) != name.npos; });
}

void Fit(std::unique_ptr<RenderTexture>& texture, Vec2i size, int samples,
         RenderTexture::Depth depth = RenderTexture::Depth::Tested) {
    if (!texture || texture->size() != size || texture->samples() != samples) {
        texture = std::make_unique<RenderTexture>(size, samples, depth);
    }
}

/// The parts that exist only while there is a driver.
struct Device {
    Output output;
    bool isSoftware = DetectSoftwareDriver();
    gl::Painter painter = gl::Painter(isSoftware ? kSoftwareTrianglesPerBatch : 0);
    std::unique_ptr<RenderTexture> picture, offscreen;
    int framesSincePictureUsed = 0;
    RenderTexture blurScratch{kBackdropSize, 1, kNoDepth};
    const Texture* shown = nullptr;       ///< What the cameras have left for the screen this frame.
    const Texture* shownUnder = nullptr;  ///< And what shows where that is clear.
    bool hasBackdrop = false;
};

struct GraphicsState {
    std::unique_ptr<Device> device;
    bool isDrawing = true;
    DrawList overlay;
    RenderTexture backdrop{kBackdropSize, 1, kNoDepth};
    bool isBackdropFrozen = false;
    std::optional<float> unscaledTime;
    FrameStats lastStats;
};

std::unique_ptr<GraphicsState> graphicsState;
AT_SHUTDOWN {
    graphicsState.reset();
}

GraphicsState& State() {
    if (!graphicsState) graphicsState = std::make_unique<GraphicsState>();
    return *graphicsState;
}

void BindScreen(Device& device) {
    if (device.output == Output::Offscreen) {
        Fit(device.offscreen, Screen::size(), 1, kNoDepth);
        return device.offscreen->image().BindAsTarget();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, Screen::width(), Screen::height());
}

void RefreshBackdrop(Device& device) {
    GraphicsState& state = State();
    const auto showsBackdrop = [&](const DrawList::Batch& batch) { return batch.brush.texture == &state.backdrop; };
    if (!device.shown || (state.isBackdropFrozen && device.hasBackdrop)) return;
    if (std::ranges::none_of(state.overlay.batches(), showsBackdrop)) return;

    const Vec2 texel = 1.0f / Vec2(kBackdropSize);
    RenderTexture* from = &device.blurScratch;
    RenderTexture* to = &state.backdrop;
    from->image().BindAsTarget();
    device.painter.Cover(gl::kBlurShader, *device.shown, texel / 4.0f, device.shownUnder);
    for (const float reach : kBlurReaches) {
        to->image().BindAsTarget();
        device.painter.Cover(gl::kBlurShader, *from, texel * reach);
        std::swap(from, to);
    }
    device.hasBackdrop = true;
}

/// Whether the overlay begins with an opaque rectangle over the whole screen, as a panel over the blurred backdrop
/// does: then nothing of the cameras' picture would show.
bool IsPictureCovered(const DrawList& overlay) {
    if (overlay.batches().empty()) return false;
    const DrawList::Batch& first = overlay.batches().front();
    if (first.brush.blend != Blend::Opaque || first.brush.clip || first.indexCount != 6) return false;
    Vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    float area = 0;
    for (uint32_t i = first.firstIndex; i < first.firstIndex + first.indexCount; i += 3) {
        const Vec2 a(overlay.vertices()[overlay.indices()[i]].position);
        const Vec2 b(overlay.vertices()[overlay.indices()[i + 1]].position);
        const Vec2 c(overlay.vertices()[overlay.indices()[i + 2]].position);
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
        for (const Vec2& corner : {a, b, c}) {
            low = glm::min(low, corner);
            high = glm::max(high, corner);
        }
    }
    // Two triangles that fill their bounds make a rectangle; a sliver of either would leave some of it bare.
    const Vec2 size = high - low;
    const bool isRectangle = std::abs(area - size.x * size.y) <= 1;
    return isRectangle && low.x <= 0 && low.y <= 0 && high.x >= float(Screen::width()) &&
           high.y >= float(Screen::height());
}

void ShowPicture(Device& device) {
    if (!device.shown) return device.painter.Clear(kBlack);
    // Smoothing a picture that the overlay hides costs as much as smoothing one that shows.
    if (IsPictureCovered(State().overlay)) return;
    const bool isMultisampled = device.shown == device.picture.get() && device.picture->samples() > 1;
    const bool smooths = Quality::smoothsEdges() && !isMultisampled;
    device.painter.Cover(smooths ? gl::kSmoothShader : gl::kCopyShader, *device.shown,
                         1.0f / Vec2(device.shown->size()), device.shownUnder);
}

void Draw(Device& device) {
    GraphicsState& state = State();
    gl::Painter& painter = device.painter;
    painter.stats = {};
    painter.seconds = state.unscaledTime.value_or(Time::time());
    gl::Painter::Prepare(state.overlay);

    device.shown = nullptr;
    device.shownUnder = nullptr;
    Camera::RenderAll();
    if (++device.framesSincePictureUsed > kFramesToKeepUnusedPicture) device.picture.reset();
    RefreshBackdrop(device);
    BindScreen(device);
    ShowPicture(device);
    painter.DrawOverlay(state.overlay, Screen::size());
    state.lastStats = painter.stats;
}

}  // namespace

void Start(Output output) {
    State().device.reset(new Device{output});
    // A software rasteriser frees and takes again megabytes a frame. Handed back to the system each time, they were
    // faulted in afresh on the next frame: a tenth of the drawing thread's time went on that.
    constexpr int kKeptFreeBytes = 64 << 20;
    if (State().device->isSoftware) mallopt(M_TRIM_THRESHOLD, kKeptFreeBytes);
}

bool isStarted() {
    return State().device != nullptr;
}

void SetDrawing(bool isDrawing) {
    State().isDrawing = isDrawing;
}

bool isDrawing() {
    return isStarted() && State().isDrawing;
}

DrawList& overlay() {
    return State().overlay;
}

void DrawFrame() {
    if (isDrawing()) Draw(*State().device);
    State().overlay.Clear();
}

void Finish() {
    if (isStarted()) glFinish();
}

FrameStats lastFrameStats() {
    return State().lastStats;
}

Bitmap ReadScreen() {
    if (!isStarted()) return Bitmap(Screen::size());
    BindScreen(*State().device);
    return gl::ReadFramebuffer(Screen::size());
}

RenderTexture& picture() {
    Device& device = *State().device;
    const float scale = Quality::resolutionFactor() * Quality::dynamicScale();
    // Multisampling doubles a software rasteriser's work, so there the edges are smoothed afterwards instead.
    const int samples = Quality::smoothsEdges() && !device.isSoftware ? kHardwareSamples : 1;
    Fit(device.picture, glm::max(Vec2i(Vec2(Screen::size()) * scale), 1), samples);
    device.framesSincePictureUsed = 0;
    device.shown = device.picture.get();
    device.shownUnder = nullptr;
    return *device.picture;
}

std::string deviceName() {
    if (!isStarted()) return {};
    const auto* text = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return text ? text : "";
}

bool isSoftware() {
    return isStarted() && State().device->isSoftware;
}

void Copy(const Texture& source, RenderTexture* target) {
    if (!isStarted()) return;
    Device& device = *State().device;
    if (!target) {
        device.shown = &source;
        device.shownUnder = nullptr;
        return;
    }
    source.image();
    target->image().BindAsTarget();
    device.painter.Cover(gl::kCopyShader, source);
}

void Show(const Texture& picture, const Texture& under) {
    if (!isStarted()) return;
    Device& device = *State().device;
    device.shown = &picture;
    device.shownUnder = &under;
}

const Texture& backdrop() {
    return State().backdrop;
}

void SetBackdropFrozen(bool isFrozen) {
    State().isBackdropFrozen = isFrozen;
}

bool isBackdropFrozen() {
    return State().isBackdropFrozen;
}

void SetUnscaledTime(float seconds) {
    State().unscaledTime = seconds;
}

}  // namespace Graphics

gl::Painter* gl::Painter::current() {
    return Graphics::isStarted() ? &Graphics::State().device->painter : nullptr;
}
