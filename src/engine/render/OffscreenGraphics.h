#pragma once

/// Starts the graphics without a display, for pictures and tests. Throws std::runtime_error when no driver offers
/// OpenGL ES 3.
void StartOffscreenGraphics();
