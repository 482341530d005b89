/*
 * Finds sound ids in C++ text that have no baked sound, without compiling anything. The file names
 * in the baked sounds folder give a set of prefixes up to the first underscore, and a quoted word
 * counts as an id only if it starts with one of them. Both entry points build that set and hand it
 * to the same line scanner, which asks Sounds::Exists about each candidate and logs the misses.
 */
#include "dev/check/SoundCheck.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <sstream>

#include "engine/audio/Sounds.h"
#include "engine/base/Files.h"
#include "engine/content/Content.h"

namespace {

constexpr std::string_view kWordsOfSound[] = {"Play_2D", "Play_3D", "Sound", "sound", "Sfx", "sfx", "SFX"};

using SoundOwners = std::set<std::string, std::less<>>;

/// "Zabu_" of "Zabu_Jump"; empty without an underscore.
std::string_view OwnerOfSound(std::string_view id) {
    // Without an underscore, find gives npos, and npos + 1 wraps to 0, so the result is empty.
    return id.substr(0, id.find('_') + 1);
}

SoundOwners ListSoundOwners() {
    SoundOwners owners;
    std::error_code noSounds;
    for (const auto& file : std::filesystem::directory_iterator(Content::bakedFolder() / "sounds", noSounds)) {
        owners.emplace(OwnerOfSound(file.path().stem().string()));
    }
    // Files without an underscore leave an empty prefix here; kept, it would let every quoted
    // plain word pass as an id.
    owners.erase("");
    return owners;
}

bool LooksLikeSoundId(const std::string& text, const SoundOwners& owners) {
    // A bare "Zabu_" is let be, since code may join the rest on at run time.
    return owners.contains(OwnerOfSound(text)) && !text.ends_with('_') &&
           std::ranges::all_of(text, [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

void CheckSoundLines(std::string_view source, std::string_view fileName, const SoundOwners& owners) {
    std::istringstream lines{std::string(source)};
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        if (line.find('"') == line.npos) continue;
        if (std::ranges::none_of(kWordsOfSound, [&](auto word) { return line.find(word) != line.npos; })) continue;
        std::istringstream pieces(line);
        // Splitting at quotes yields code and quoted text in turn: Play("Zabu_Jump") gives Play(
        // and then Zabu_Jump. The closing piece has no partner, which ends the loop.
        for (std::string code, quoted; std::getline(pieces, code, '"') && std::getline(pieces, quoted, '"');) {
            if (LooksLikeSoundId(quoted, owners) && !Sounds::Exists(quoted)) {
                Log::Error("{0}:{1}: there is no sound \"{2}\"", fileName, number, quoted);
            }
        }
    }
}

}  // namespace

void CheckSoundsInSource(std::string_view source, std::string_view fileName) {
    CheckSoundLines(source, fileName, ListSoundOwners());
}

void CheckSoundsInCode() {
    const SoundOwners owners = ListSoundOwners();
    const std::filesystem::path root = Content::sourceFolder().parent_path();
    std::error_code noSource;
    for (const auto& file : std::filesystem::recursive_directory_iterator(root / "src", noSource)) {
        if (!file.is_regular_file()) continue;
        CheckSoundLines(Files::Read(file).bytes, file.path().lexically_relative(root).string(), owners);
    }
}
