#pragma once

#include "bake/model/Surface.h"

namespace bake::model {

/// The bytes of a binary glTF file. The format is right-handed, so z is negated.
std::string WriteGltf(const Design& design, const std::map<std::string, Part>& parts);

}  // namespace bake::model
