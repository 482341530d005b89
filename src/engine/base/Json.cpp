/*
 * Scans text for size before the real parser spends memory or time on it; the scan does not check
 * syntax, which is left to the parser.
 */
#include "engine/base/Json.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace {

constexpr int kMaxJsonDepth = 32;
constexpr int kMaxJsonValues = 20'000;  ///< Filling an ordered object takes time quadratic in its size.

void RefuseOversizedJson(std::string_view text) {
    int depth = 0, values = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') inString = !inString;
        if (inString) {
            // Skips the escaped character, so that \" does not end the string.
            i += c == '\\';
            continue;
        }
        depth += (c == '[' || c == '{') - (c == ']' || c == '}');
        // Commas are counted over the whole document, so an array of 20,001 numbers still passes.
        values += c == ',';
        if (depth > kMaxJsonDepth) throw std::runtime_error("the JSON is nested too deeply");
        if (values > kMaxJsonValues) throw std::runtime_error("the JSON holds too many values");
    }
}

}  // namespace

Json ParseJson(std::string_view text) {
    RefuseOversizedJson(text);
    return Json::parse(text);
}

std::string PrintJson(const Json& value, int indent) {
    // Without `replace`, dump would throw on invalid UTF-8.
    return value.dump(indent, ' ', true, Json::error_handler_t::replace);
}
