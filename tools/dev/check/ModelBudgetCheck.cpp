/*
 * Compares the triangle counts of baked .glb models with the budgets in their recipes and logs a
 * warning for a model that is over. CheckModelBudgets walks the recipes, asks TriangleBudget for a
 * number, and hands that number with a model's address to CheckBaked, which reads the baked file.
 * Variants go the same way, with the recipe's budget to fall back on.
 */
#include "dev/check/ModelBudgetCheck.h"

#include <cctype>

#include "engine/content/Content.h"
#include "engine/render/ModelData.h"

namespace {

struct NamedBudget {
    std::string_view name;
    int triangles;
};

// The order matters: TriangleBudget takes entry 2, the creature's 1500, by its index.
constexpr NamedBudget kBudgets[] = {{"pickup", 200}, {"plant", 400}, {"creature", 1500}, {"tree", 2500}};
constexpr std::string_view kRecipeSuffix = ".model";

int CountTriangles(const ModelData& model) {
    int triangles = 0;
    for (const ModelData::Joint& joint : model.joints) {
        // Three indices make a triangle, so 36 indices add 12; a joint without a mesh adds
        // nothing.
        if (joint.mesh) triangles += int(joint.mesh->indices.size() / 3);
    }
    return triangles;
}

void CheckBaked(std::string_view address, const std::string& recipeFile, int budget) {
    const std::filesystem::path file = Content::bakedFolder() / (std::string(address) + ".glb");
    std::error_code missing;
    // A model with no baked file is passed over, and the error code keeps the query itself from
    // throwing.
    if (!std::filesystem::is_regular_file(file, missing)) return;
    const int triangles = CountTriangles(*ModelData::Read(file, address));
    if (triangles > budget) {
        Log::Warning("{0}: {1} has {2} triangles, over its budget of {3}", recipeFile, address, triangles, budget);
    }
}

}  // namespace

std::optional<int> TriangleBudget(const Node& recipe) {
    const Node& budget = recipe["budget"];
    if (budget.isNull()) return recipe["bones"].isNull() ? std::nullopt : std::optional(kBudgets[2].triangles);
    for (const NamedBudget& named : kBudgets) {
        if (budget.isScalar() && budget.text() == named.name) return named.triangles;
    }
    const auto fail = [&] { budget.Fail("a budget is a number of triangles, or pickup, plant, creature or tree"); };
    // A word that matched no name above fails here, with the message that lists the choices,
    // before AsInt reads it as a number.
    if (!budget.isScalar() || std::isalpha(static_cast<unsigned char>(budget.text().front()))) fail();
    const int triangles = budget.AsInt();
    if (triangles <= 0) fail();
    return triangles;
}

void CheckModelBudgets(std::string_view prefix) {
    for (const std::string& recipeAddress : Content::List("", ".model.yaml")) {
        if (!recipeAddress.starts_with(prefix)) continue;
        const std::string address = recipeAddress + std::string(kRecipeSuffix);
        const std::string recipeFile = Format("{0}{1}.yaml", Content::kFolderName, address);
        // The try stands inside the loop, so a recipe that throws is logged and the next one is
        // still checked.
        try {
            const Node& recipe = Content::Document(address);
            const std::optional<int> budget = TriangleBudget(recipe);
            if (!budget) continue;
            CheckBaked(recipeAddress, recipeFile, *budget);
            // The slash is kept: "a/b" gives "a/". Without a slash, npos + 1 wraps to 0 and the
            // folder is empty.
            const std::string folder = recipeAddress.substr(0, recipeAddress.rfind('/') + 1);
            for (const Node::Entry& variant : recipe["variants"].entries()) {
                // A variant's own budget comes first, then 1500 if the variant itself has bones,
                // then the recipe's.
                CheckBaked(folder + variant.key.text(), recipeFile, TriangleBudget(variant.value).value_or(*budget));
            }
        } catch (const ContentError& error) {
            Log::Error("{0}", error.what());
        }
    }
}
