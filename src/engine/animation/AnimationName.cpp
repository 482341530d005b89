#include "engine/animation/AnimationName.h"

#include <unordered_set>

#include "engine/base/Text.h"

AnimationName::AnimationName(std::string_view text) {
    // Never emptied, because names are kept in constants.
    static std::unordered_set<std::string, TextHasher, std::equal_to<>> known;
    if (text.empty()) return;
    const auto found = known.find(text);
    shared = found != known.end() ? &*found : &*known.emplace(text).first;
}
