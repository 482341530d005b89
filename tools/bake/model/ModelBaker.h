#pragma once

#include "bake/Job.h"

namespace bake {

constexpr int kModelVersion = 2;

/// Bakes a model recipe, and each of its variants, to binary glTF. docs/authoring/models.md describes the recipes.
void BakeModel(Job& job);

}  // namespace bake
