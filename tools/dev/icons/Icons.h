#pragma once

#include <filesystem>
#include <string>
#include <vector>

/// What `zorvi-dev icons` is asked for.
struct IconOptions {
    std::filesystem::path folder;    ///< Where the pictures go.
    std::vector<std::string> kinds;  ///< "gliders", "hats", "costumes"; all when empty.
    int size = 0;                    ///< Pixels a side; the studio's own when 0.
};

/// Photographs every glider, hat and costume on Zabu into see-through PNG files, one an item. False when anything was
/// logged as an error.
bool TakeIcons(const IconOptions& options);
