/*
 * Runs one bake from the command line, printing errors to stderr and a summary when something
 * changed. It exits with 0 on success, 1 if the report holds errors and 2 on wrong usage.
 */
#include <fmt/format.h>

#include "bake/Baker.h"
#include "bake/model/ModelBaker.h"
#include "bake/sound/MusicBaker.h"
#include "bake/sound/SoundBaker.h"

namespace {

// BakeFolder's tasks point into this table, which lives as long as the program.
constexpr bake::RecipeKind kRecipeKinds[] = {
    {".music.yaml", bake::kMusicVersion, bake::BakeMusic},
    {".sounds.yaml", bake::kSoundVersion, bake::BakeSounds},
    {".model.yaml", bake::kModelVersion, bake::BakeModel},
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        fmt::print(stderr, "Usage: zorvi-bake CONTENT_FOLDER ASSETS_FOLDER\n");
        return 2;
    }
    const bake::Report report = bake::BakeFolder(argv[1], argv[2], kRecipeKinds);
    for (const std::string& error : report.errors) fmt::print(stderr, "error: {}\n", error);
    if (!report.baked.empty() || !report.removed.empty()) {
        fmt::print("Baked {} recipes and removed {} stale assets.\n", report.baked.size(), report.removed.size());
    }
    return report.errors.empty() ? 0 : 1;
}
