/*
 * Resolves content addresses and asset names to files for one bake, keeping a list of what was
 * read and written. The constructor and Include both go through Load, so the recipe and what it
 * includes are recorded alike; Write records a path once the file is saved.
 */
#include "bake/Job.h"

#include <algorithm>

#include "engine/base/Files.h"

namespace bake {
namespace {

constexpr std::string_view kContentPrefix = "content/";

}  // namespace

Job::Job(std::filesystem::path contentFolder, std::filesystem::path assetsFolder, std::string address,
         std::string_view suffix)
    : content(std::move(contentFolder)), assets(std::move(assetsFolder)), recipeAddress(std::move(address)) {
    root = Load(recipeAddress + std::string(suffix));
}

Node Job::Include(const Node& address, std::string_view suffix) {
    std::filesystem::path path = address.text() + std::string(suffix);
    if (address.text().starts_with('.')) {
        // Named in `content/props/lamp.model.yaml`, `./bulb` becomes `props/bulb` plus the suffix.
        path = std::filesystem::path(address.file().substr(kContentPrefix.size())).parent_path() / path;
    }
    const std::string name = path.lexically_normal().string();
    if (path.is_absolute() || name.starts_with("..") || !Files::Exists(content / name)) {
        address.Fail("there is no file {0}{1}", kContentPrefix, name);
    }
    return Load(name);
}

void Job::Write(const std::string& path, std::string_view bytes) {
    // Names must already be in normal form, so that one asset has one spelling: `a//b` and
    // `a/../b` are refused.
    if (std::filesystem::path(path).lexically_normal().string() != path || path.starts_with('/') ||
        path.starts_with("..")) {
        root.Fail("\"{0}\" is not a name for an asset", path);
    }
    if (const Files::Result written = Files::Write(assets / path, bytes); !written) root.Fail("{0}", written.error);
    filesWritten.push_back(path);
}

Node Job::Load(const std::string& path) {
    if (std::ranges::find(filesRead, path) == filesRead.end()) filesRead.push_back(path);
    return Node::LoadFile(content / path, std::string(kContentPrefix) + path);
}

}  // namespace bake
