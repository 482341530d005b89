#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Node.h"

namespace bake {

/// The baking of one recipe. It notes what is read and written, which tells the next run what is stale.
/// Jobs run on several threads at once, and report a mistake by throwing a ContentError.
class Job {
public:
    Job(std::filesystem::path contentFolder, std::filesystem::path assetsFolder, std::string address,
        std::string_view suffix);

    /// The recipe's path under the content folder, without its suffix.
    const std::string& address() const { return recipeAddress; }
    const Node& recipe() const { return root; }

    /// Loads the content file at an address, which `./` or `../` make relative to the file that names it.
    Node Include(const Node& address, std::string_view suffix);
    /// `path` lies under the assets folder, and has its extension.
    void Write(const std::string& path, std::string_view bytes);

    const std::vector<std::string>& inputs() const { return filesRead; }
    const std::vector<std::string>& outputs() const { return filesWritten; }

private:
    Node Load(const std::string& path);

    std::filesystem::path content, assets;
    std::string recipeAddress;
    std::vector<std::string> filesRead, filesWritten;
    Node root;
};

}  // namespace bake
