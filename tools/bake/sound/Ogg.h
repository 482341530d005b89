#pragma once

#include <span>
#include <string>

#include "bake/sound/Signal.h"

namespace bake {

/// The bytes of an Ogg Vorbis file. The channels are equally long; `comment` tells the game how to play it.
std::string EncodeOgg(std::span<const Samples> channels, const std::string& comment, double quality);

}  // namespace bake
