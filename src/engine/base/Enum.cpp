/*
 * Builds a table of names and values from the text of an enum declaration, then searches it in
 * either direction. The constructor adds entries in declaration order, because a value may refer
 * to names that are already in the table.
 */
#include "engine/base/Enum.h"

#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/base/Text.h"

namespace {

int64_t EvaluateEnumerator(const EnumInfo& info, std::string_view expression) {
    int64_t value = 0;
    for (const std::string_view term : Split(expression, '|')) {
        if (const size_t shift = term.find("<<"); shift != term.npos) {
            // Both sides are evaluated in turn, so either may be a number or an earlier name.
            value |= EvaluateEnumerator(info, term.substr(0, shift))
                     << EvaluateEnumerator(info, term.substr(shift + 2));
        } else if (const auto earlier = info.Find(term)) {
            value |= *earlier;
        } else {
            const std::string digits(term);
            char* end = nullptr;
            // Base 0 accepts hexadecimal as well: "0x10" is 16.
            value |= std::strtoll(digits.c_str(), &end, 0);
            if (*end) Abort("{0}: write the value \"{1}\" as a plain number", info.name, term);
        }
    }
    return value;
}

}  // namespace

EnumInfo::EnumInfo(std::string_view name, std::string_view declaration, bool isFlags) : name(name), isFlags(isFlags) {
    int64_t next = 0;
    for (const std::string_view enumerator : Split(declaration, ',')) {
        const size_t equals = enumerator.find('=');
        if (equals != enumerator.npos) next = EvaluateEnumerator(*this, enumerator.substr(equals + 1));
        // Counts on as the language does: "A = 4, B" makes B 5.
        entries.push_back({Trim(enumerator.substr(0, equals)), next++});
    }
}

std::string_view EnumInfo::NameOf(int64_t value) const {
    for (const Entry& entry : entries) {
        if (entry.value == value) return entry.name;
    }
    return {};
}

std::string EnumInfo::ToString(int64_t value) const {
    std::string text(NameOf(value));
    if (!text.empty()) return text;
    int64_t unnamed = value;
    for (const Entry& entry : entries) {
        // Zero is skipped because every value contains it. Testing the bits still unnamed keeps
        // flags already covered by a combined name from being listed again.
        if (!isFlags || entry.value == 0 || (unnamed & entry.value) != entry.value) continue;
        text.append(text.empty() ? "" : ", ").append(entry.name);
        unnamed &= ~entry.value;
    }
    // With A = 1 and B = 2, 3 becomes "A, B", but 5 leaves bit 4 over and becomes "5".
    return unnamed == 0 && !text.empty() ? text : std::to_string(value);
}

std::optional<int64_t> EnumInfo::Find(std::string_view name) const {
    for (const Entry& entry : entries) {
        if (entry.name == name) return entry.value;
    }
    return std::nullopt;
}
