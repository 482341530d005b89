#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bake/Job.h"

namespace bake {

/// One sort of recipe, told by the end of its file name.
struct RecipeKind {
    std::string_view suffix;
    int version;  ///< Raise it when a change to the baker alters what these recipes bake to.
    void (*bake)(Job& job);
};

struct Report {
    std::vector<std::string> baked;    ///< Recipes.
    std::vector<std::string> removed;  ///< Assets that no recipe makes any more.
    std::vector<std::string> errors;
};

/// Brings the assets folder up to date with the recipes under the content folder, baking only what has changed.
Report BakeFolder(const std::filesystem::path& content, const std::filesystem::path& assets,
                  std::span<const RecipeKind> kinds);

}  // namespace bake
