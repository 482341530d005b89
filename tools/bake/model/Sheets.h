#pragma once

#include "bake/model/Mesh.h"
#include "engine/base/Node.h"

namespace bake::model {

inline constexpr std::string_view kSheetKeys[] = {"leaf", "frond", "sheet", "droop", "fold", "belly", "teeth", "steps"};

/// The mesh of a leaf, a frond or a sheet, which have no thickness; nothing if the map names none.
std::optional<Mesh> ReadSheet(const Node& node);

}  // namespace bake::model
