/*
 * Turns one recipe into a .glb file, then does the same for each variant after merging its changes
 * into the extended recipe.
 */
#include "bake/model/ModelBaker.h"

#include "bake/model/Gltf.h"

namespace bake {
namespace {

void BakeOne(Job& job, const Node& recipe, const std::string& address) {
    const model::Design design = model::ReadDesign(job, recipe);
    const auto parts = model::BuildParts(design);
    if (parts.empty()) recipe.Fail("every face of this model is hidden");
    job.Write(address + ".glb", model::WriteGltf(design, parts));
}

}  // namespace

void BakeModel(Job& job) {
    const Node recipe = model::Extended(job, job.recipe());
    BakeOne(job, recipe, job.address());
    // "chairs/oak" gives "chairs/"; without a slash, npos + 1 wraps to 0 and the folder is empty.
    const std::string folder = job.address().substr(0, job.address().rfind('/') + 1);
    for (const auto& [name, changes] : recipe["variants"].entries()) {
        BakeOne(job, recipe.MergedWith(changes), folder + name.text());
    }
}

}  // namespace bake
