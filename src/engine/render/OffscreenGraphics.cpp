/*
 * Makes an OpenGL ES context that is bound to no window or surface, then starts the graphics on it
 * for offscreen output.
 */
#include "engine/render/OffscreenGraphics.h"

#define EGL_NO_X11
#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <stdexcept>

#include "engine/render/Graphics.h"

namespace {

bool MakeSurfacelessContext() {
    const EGLDisplay display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    // The API is bound before the context is made, because eglCreateContext makes one for
    // whichever API is bound.
    if (!eglInitialize(display, nullptr, nullptr) || !eglBindAPI(EGL_OPENGL_ES_API)) return false;
    constexpr EGLint kAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
    const EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, kAttributes);
    return context != EGL_NO_CONTEXT && eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context);
}

}  // namespace

void StartOffscreenGraphics() {
    // One context serves the whole process, however often the engine starts and stops.
    static const bool hasContext = MakeSurfacelessContext();
    // The first attempt's result is kept, failure too, so a later call throws again without a
    // retry.
    if (!hasContext) throw std::runtime_error("cannot draw: no OpenGL ES 3 driver works without a display");
    Graphics::Start(Graphics::Output::Offscreen);
}
