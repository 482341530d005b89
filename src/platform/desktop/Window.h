#pragma once

#include <memory>
#include <string>

#include "engine/base/Math.h"

struct SDL_Window;
union SDL_Event;

/// The game's window on the desktop: it owns the OpenGL context, and feeds mouse, fingers and keys to `Input`.
class Window {
public:
    struct Options {
        std::string title;
        Vec2i size;
        bool isFullscreen = false;  ///< At the desktop's own resolution.
    };

    /// Throws std::runtime_error, with one line for the player, when there is no display or no OpenGL ES 3.
    explicit Window(const Options& options);

    /// Throws as the constructor would when no display is named at all: that much is known before anything is made.
    static void RequireDisplay();

    /// Takes in all that has happened and keeps `Screen` at the window's size. While minimised it sleeps until
    /// something does happen.
    void Poll();
    /// Shows the frame that was drawn.
    void Present();

    /// A window made on another thread than the one that draws hands its drawing context over: released on the thread
    /// that made it, then taken by the other. Throws std::runtime_error when it cannot be taken.
    void ReleaseContext();
    void TakeContext();

    /// In pixels.
    Vec2i size() const;
    bool isClosed() const { return isClosed_; }
    bool isMinimised() const { return isMinimised_; }

private:
    void Handle(const SDL_Event& event);
    void HandleWindowEvent(const SDL_Event& event);
    void HandleKey(const SDL_Event& event);
    /// From the window's points, counted from the top, to the screen's pixels.
    Vec2 ToScreen(int x, int y) const;
    Vec2 FingerToScreen(float x, float y) const;

    struct Video {
        Video();
        ~Video();
    } video;
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window;
    std::unique_ptr<void, void (*)(void*)> context;
    bool isClosed_ = false;
    bool isMinimised_ = false;
};
