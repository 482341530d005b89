#pragma once

#include "engine/animation/Clip.h"

/// Makes a clip from a map of settings and tracks. `poses` maps names to poses, and `otherKeys` are those of the map's
/// keys that mean something to the caller. Throws a ContentError.
Clip ReadClip(const Node& node, const Node& poses, std::initializer_list<std::string_view> otherKeys);

/// The keys of a map, to suggest one in an error.
std::vector<std::string_view> KeyTexts(const Node& map);
