#pragma once

#include <string_view>

#include "engine/render/DrawList.h"
#include "engine/render/View.h"

/// White, outlined ASCII text from a point on its baseline, squeezed to `maxWidth`.
void DrawCaption(DrawList& list, std::string_view text, Vec2 at, float size, float maxWidth = kInfinity);
/// Numbered lines on the plane of the track.
void DrawGrid(DrawList& list, const View& view);
/// Where the enabled colliders cross the track's plane: ground blue, platforms cyan, other solids red, triggers yellow.
void DrawColliders(DrawList& list, const View& view);
