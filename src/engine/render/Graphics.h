#pragma once

#include <string>

#include "engine/render/Bitmap.h"

class DrawList;
class RenderTexture;
class Texture;

/// Puts frames on the screen. Until it is started everything here is harmless and draws nothing.
namespace Graphics {

enum class Output { Window, Offscreen };

struct FrameStats {
    int drawCalls = 0;
    int triangles = 0;
};

/// Needs a current OpenGL ES 3 context that outlives the engine. Drawing stops at the engine's shutdown.
void Start(Output output);
bool isStarted();
/// While it is false, frames are skipped though the graphics are started: for running ahead between pictures.
void SetDrawing(bool isDrawing);
bool isDrawing();

/// Drawn over the cameras' picture, in screen pixels, and emptied by every frame.
DrawList& overlay();
/// Every enabled camera in order, then the overlay.
void DrawFrame();
/// Waits until the driver has drawn all that it was given.
void Finish();
FrameStats lastFrameStats();
/// The last frame. A window's must be read before it is shown.
Bitmap ReadScreen();

/// What cameras without a target of their own draw into: the screen at the quality's resolution. Only once started.
RenderTexture& picture();
/// Whether the processor stands in for a graphics card.
bool isSoftware();
/// What the driver calls the graphics processor; empty before the start or when it does not say.
std::string deviceName();

/// Stretches `source` over `target`; null is the screen, and then `source` must last until the frame is drawn.
void Copy(const Texture& source, RenderTexture* target);
/// Puts `picture` on the screen over `under`, which shows where `picture` is clear; both must last until the frame is
/// drawn. Laying them together there spares a pass, and lets the driver draw the two at once.
void Show(const Texture& picture, const Texture& under);

/// The cameras' picture, blurred, for the overlay: its coordinates are the screen's, from 0 to 1.
const Texture& backdrop();
/// A frozen backdrop keeps its picture and costs nothing. So does one that no camera draws behind.
void SetBackdropFrozen(bool isFrozen);
bool isBackdropFrozen();

/// The seconds that materials move by; without it they follow the game's time.
void SetUnscaledTime(float seconds);

}  // namespace Graphics
