/*
 * Opens a window with an OpenGL ES 3.0 context through SDL and turns what SDL reports into calls
 * on Input and Screen. Video brings SDL up before the window is made and shuts it down after the
 * window is gone. In a frame, Poll drains the events through Handle, which sorts them by type, and
 * then passes the drawable size to Screen; Present follows the drawing. Mouse and touch positions
 * both end in FingerToScreen, which gives pixels counted from the bottom left.
 */
#include "platform/desktop/Window.h"

#include <SDL.h>

#include <stdexcept>

#include "engine/base/Format.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"

namespace {

constexpr int kMouseFinger = -1;
constexpr int kMinWindowWidth = 320;
constexpr int kMinWindowHeight = 240;

// A key may stand here more than once, and each of its rows is sent: Space sets both Hold and Tap,
// the right arrow both SwipeRight and Right.
constexpr std::pair<SDL_Keycode, Key> kKeyBindings[] = {
    {SDLK_SPACE, Key::Hold},      {SDLK_UP, Key::Hold},
    {SDLK_DOWN, Key::SwipeDown},  {SDLK_RIGHT, Key::SwipeRight},
    {SDLK_ESCAPE, Key::Back},     {SDLK_AC_BACK, Key::Back},
    {SDLK_BACKSPACE, Key::Erase}, {SDLK_RETURN, Key::Submit},
    {SDLK_KP_ENTER, Key::Submit}, {SDLK_SPACE, Key::Tap},
    {SDLK_LEFT, Key::Left},       {SDLK_RIGHT, Key::Right},
    {SDLK_UP, Key::Up},           {SDLK_DOWN, Key::Down},
    {SDLK_TAB, Key::Next},
};

// Call it straight after the SDL call that failed, as the reason comes from SDL's last error.
[[noreturn]] void FailToOpen(std::string_view what) {
    throw std::runtime_error(Format("{0} ({1})", what, SDL_GetError()));
}

/// With no display SDL falls back on drivers that show nothing.
bool IsVideoInvisible() {
    // A driver named in SDL_VIDEODRIVER was asked for, so even "dummy" is accepted then.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    return !SDL_getenv("SDL_VIDEODRIVER") && (driver == "offscreen" || driver == "dummy" || driver == "evdev");
}

}  // namespace

Window::Video::Video() {
    // Otherwise a touch would arrive twice, as a finger and as kMouseFinger.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // Through GLX, a display without a usable driver ends the program with an X error instead of an answer.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    RequireDisplay();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) FailToOpen("no display to open a window on");
    if (IsVideoInvisible()) {
        // The destructor does not run when the constructor throws, so SDL is shut down here.
        SDL_Quit();
        throw std::runtime_error("no display to open a window on");
    }
}

void Window::RequireDisplay() {
    // Asked to look for a display that is not there, some drivers print their own complaints first.
    if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY") && !SDL_getenv("SDL_VIDEODRIVER")) {
        throw std::runtime_error("no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set)");
    }
}

Window::Video::~Video() {
    SDL_Quit();
}

// The order of the members matters: video is declared first and so starts SDL before the window is
// made, and at the end the context goes before the window and the window before SDL.
Window::Window(const Options& options) : window(nullptr, &SDL_DestroyWindow), context(nullptr, &SDL_GL_DeleteContext) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) {
        SDL_GL_SetAttribute(channel, 8);
    }
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    Vec2i size = options.size;
    if (options.isFullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        // Without a window manager to stretch it, a full-screen window keeps the size it was made with: make it with
        // the desktop's.
        SDL_DisplayMode desktop;
        if (SDL_GetDesktopDisplayMode(0, &desktop) == 0) size = Vec2i(desktop.w, desktop.h);
    }
    window.reset(
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y, flags));
    // Without a window no context is tried, so FailToOpen still reports why the window failed.
    if (window) context.reset(SDL_GL_CreateContext(window.get()));
    if (!context) FailToOpen("OpenGL ES 3.0 is not available");

    SDL_SetWindowMinimumSize(window.get(), kMinWindowWidth, kMinWindowHeight);
    SDL_GL_SetSwapInterval(1);
    // SDL 2 turns text input on by itself on a desktop; Poll starts it again while Input is
    // typing.
    SDL_StopTextInput();
}

void Window::Poll() {
    if (Input::isTyping() != bool(SDL_IsTextInputActive()))
        Input::isTyping() ? SDL_StartTextInput() : SDL_StopTextInput();

    SDL_Event event;
    // Waiting takes the event off the queue, so it is handled here; the loop below sees only those
    // after it.
    if (isMinimised_ && SDL_WaitEvent(&event)) Handle(event);
    while (SDL_PollEvent(&event)) Handle(event);
    Screen::SetSize(size());
}

void Window::Present() {
    SDL_GL_SwapWindow(window.get());
}

void Window::ReleaseContext() {
    SDL_GL_MakeCurrent(window.get(), nullptr);
}

void Window::TakeContext() {
    if (SDL_GL_MakeCurrent(window.get(), context.get()) != 0)
        FailToOpen("the OpenGL ES context could not be taken over");
}

Vec2i Window::size() const {
    Vec2i pixels;
    SDL_GL_GetDrawableSize(window.get(), &pixels.x, &pixels.y);
    return pixels;
}

void Window::Handle(const SDL_Event& event) {
    // Both name parts of the same union, so each may be read only in the cases of its own type.
    const SDL_MouseButtonEvent& button = event.button;
    const SDL_TouchFingerEvent& finger = event.tfinger;
    switch (event.type) {
        case SDL_QUIT: isClosed_ = true; break;
        case SDL_WINDOWEVENT: HandleWindowEvent(event); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: HandleKey(event); break;
        case SDL_TEXTINPUT: Input::Type(event.text.text); break;
        case SDL_MOUSEWHEEL: Input::Scroll(event.wheel.preciseY); break;
        case SDL_MOUSEMOTION: Input::Move(kMouseFinger, ToScreen(event.motion.x, event.motion.y)); break;
        case SDL_MOUSEBUTTONDOWN:
            if (button.button == SDL_BUTTON_LEFT) Input::Press(kMouseFinger, ToScreen(button.x, button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (button.button == SDL_BUTTON_LEFT) Input::Release(kMouseFinger, ToScreen(button.x, button.y));
            break;
        case SDL_FINGERDOWN: Input::Press(int(finger.fingerId), FingerToScreen(finger.x, finger.y)); break;
        case SDL_FINGERMOTION: Input::Move(int(finger.fingerId), FingerToScreen(finger.x, finger.y)); break;
        case SDL_FINGERUP: Input::Release(int(finger.fingerId), FingerToScreen(finger.x, finger.y)); break;
    }
}

void Window::HandleWindowEvent(const SDL_Event& event) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED: isMinimised_ = true; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_FOCUS_GAINED: isMinimised_ = false; break;
        // A button or finger held now may be let go over another window, and its release never be
        // seen here.
        case SDL_WINDOWEVENT_FOCUS_LOST: Input::CancelAll(); break;
    }
}

void Window::HandleKey(const SDL_Event& event) {
    for (const auto& [code, key] : kKeyBindings) {
        // Of the repeats that a held key sends, only those of Erase pass.
        if (code != event.key.keysym.sym || (event.key.repeat && key != Key::Erase)) continue;
        const bool isShifted = (event.key.keysym.mod & KMOD_SHIFT) != 0;
        Input::SetKey(key == Key::Next && isShifted ? Key::Previous : key, event.type == SDL_KEYDOWN);
    }
}

// Half a point is added to hit the middle: in a window of 400 by 300 points and 800 by 600 pixels,
// the top left point (0, 0) becomes (1, 599).
Vec2 Window::ToScreen(int x, int y) const {
    Vec2i points;
    SDL_GetWindowSize(window.get(), &points.x, &points.y);
    return FingerToScreen((x + 0.5f) / points.x, (y + 0.5f) / points.y);
}

Vec2 Window::FingerToScreen(float x, float y) const {
    // SDL gives a touch as 0 to 1 from the top, so y is turned over: (0.25, 0.25) at 800 by 600
    // pixels gives (200, 450).
    return Vec2(x, 1 - y) * Vec2(size());
}
