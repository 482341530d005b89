/*
 * Trims and splits text without copying it, so the resulting views last only as long as their
 * source, and finds the known name nearest to a misspelt one.
 */
#include "engine/base/Text.h"

#include <algorithm>
#include <cctype>
#include <numeric>

namespace {

// Levenshtein distance, ignoring case, in a single row: row[i] is the distance from the letters of
// `a` read so far to the first i letters of `b`. `diagonal` saves the previous row's value at i -
// 1 before it is overwritten.
size_t EditDistance(std::string_view a, std::string_view b) {
    std::vector<size_t> row(b.size() + 1);
    std::iota(row.begin(), row.end(), 0);
    for (const unsigned char letter : a) {
        size_t diagonal = row[0]++;
        for (size_t i = 1; i <= b.size(); ++i) {
            const bool same = std::tolower(letter) == std::tolower(static_cast<unsigned char>(b[i - 1]));
            const size_t best = std::min({diagonal + !same, row[i] + 1, row[i - 1] + 1});
            diagonal = row[i];
            row[i] = best;
        }
    }
    return row.back();
}

}  // namespace

std::string_view Trim(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const size_t first = text.find_first_not_of(kBlanks);
    return first == text.npos ? std::string_view{} : text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (size_t start = 0; start < text.size();) {
        // With no separator left, the end is clamped to the size, and the step past it ends the
        // loop.
        const size_t end = std::min(text.find(separator, start), text.size());
        if (const auto piece = Trim(text.substr(start, end - start)); !piece.empty()) pieces.push_back(piece);
        start = end + 1;
    }
    return pieces;
}

std::string Suggestion(std::string_view unknown, std::span<const std::string_view> names) {
    std::string_view nearest;
    // Longer words may differ more: "sped" has limit 2 and so accepts "speed" at distance 1, and
    // no word accepts more than 3. Of equally near names the first wins.
    size_t limit = std::min<size_t>(unknown.size() / 3, 3) + 1;
    for (const std::string_view name : names) {
        if (const size_t distance = EditDistance(unknown, name); distance < limit) {
            limit = distance;
            nearest = name;
        }
    }
    return nearest.empty() ? "" : " (did you mean \"" + std::string(nearest) + "\"?)";
}
