/*
 * Scans source text line by line for quoted words shaped like a text term and logs those that
 * Localization::Find does not know. The check of the whole code walks src, leaves out the engine's
 * folder, and passes each file to the check of a single text, with its path relative to the
 * project for the messages.
 */
#include "dev/check/TextCheck.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "engine/base/Files.h"
#include "engine/content/Content.h"
#include "engine/ui/Localization.h"

namespace {

/// A capitalised category, a slash and a key in capitals, such as "Menu/QUIT_POPUP_ASK".
bool LooksLikeTerm(std::string_view text) {
    const size_t slash = text.find('/');
    // Rejects an empty category or key, so "/OK" and "Menu/" are no terms.
    if (slash == text.npos || slash == 0 || slash + 1 == text.size() || !std::isupper(text[0])) return false;
    const std::string_view category = text.substr(0, slash), key = text.substr(slash + 1);
    // The split is at the first slash and neither part may hold another, so a path such as
    // "Menu/A/B" fails on its key.
    return std::ranges::all_of(category, [](unsigned char c) { return std::isalpha(c); }) &&
           std::ranges::all_of(
               key, [](unsigned char c) { return std::isupper(c) || std::isdigit(c) || c == '_' || c == '-'; });
}

}  // namespace

void CheckTermsInSource(std::string_view source, std::string_view fileName) {
    std::istringstream lines{std::string(source)};
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        // Counted before any line is skipped, so that the number in the message matches the file.
        ++number;
        // Doc comments quote terms as examples, which need not exist.
        if (line.find('"') == line.npos || line.find("///") != line.npos) continue;
        std::istringstream pieces(line);
        // Here code is what stands between the previous quote and this one, so its end shows which
        // call the quoted text is the first argument of.
        for (std::string code, quoted; std::getline(pieces, code, '"') && std::getline(pieces, quoted, '"');) {
            // A text looked up with Find may be missing: the code says what it does without it.
            const bool isOptional = code.ends_with("Localization::Find(");
            if (LooksLikeTerm(quoted) && !isOptional && !Localization::Find(quoted)) {
                Log::Error("{0}:{1}: there is no text \"{2}\"", fileName, number, quoted);
            }
        }
    }
}

void CheckTermsInCode() {
    const std::filesystem::path root = Content::sourceFolder().parent_path();
    std::error_code noSource;
    for (const auto& file : std::filesystem::recursive_directory_iterator(root / "src", noSource)) {
        const std::filesystem::path relative = file.path().lexically_relative(root);
        if (!file.is_regular_file() || relative.string().starts_with("src/engine/")) continue;
        CheckTermsInSource(Files::Read(file).bytes, relative.string());
    }
}
