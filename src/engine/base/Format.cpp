/*
 * Expands a pattern by walking it from the front: braces that hold a valid index give way to their
 * value, and the rest is copied. A number with a style passes through ParseNumberStyle, which
 * reduces letter forms and digit pictures alike to one NumberStyle, and then AppendStyled, which
 * lays out the digits. Inserted text is not scanned again for placeholders.
 */
#include "engine/base/Format.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <iterator>

namespace {

struct NumberStyle {
    std::string_view prefix, suffix;
    size_t wholeDigits = 1;
    size_t minDecimals = 0;
    size_t maxDecimals = 0;
    bool grouped = false;
};

// The style must not be empty, since its first character is read at once. In a picture such as
// "0.0#s", zeros are required digits and "#" optional ones: one whole digit, one to two decimals,
// suffix "s".
NumberStyle ParseNumberStyle(std::string_view style) {
    if (std::string_view("NnFfDd").find(style[0]) != style.npos) {
        const bool padded = style[0] == 'D' || style[0] == 'd';
        size_t digits = padded ? 1 : 2;
        // Leaves the default in place when no number follows the letter, so "N" means two
        // decimals.
        std::from_chars(style.data() + 1, style.data() + style.size(), digits);
        digits = std::min<size_t>(digits, 20);
        if (padded) return {.wholeDigits = digits};
        return {.minDecimals = digits, .maxDecimals = digits, .grouped = style[0] == 'N' || style[0] == 'n'};
    }
    const size_t first = style.find_first_of("0#");
    if (first == style.npos) return {.suffix = style};
    const size_t end = std::min(style.find_first_not_of("0#,.", first), style.size());
    const std::string_view digits = style.substr(first, end - first);
    const std::string_view whole = digits.substr(0, digits.find('.'));
    const std::string_view decimals = digits.substr(std::min(whole.size() + 1, digits.size()));
    const auto zeros = [](std::string_view text) { return static_cast<size_t>(std::ranges::count(text, '0')); };
    return {style.substr(0, first), style.substr(end), zeros(whole),
            zeros(decimals),        decimals.size(),   whole.find(',') != whole.npos};
}

void AppendStyled(std::string& out, long double number, const NumberStyle& style) {
    // Texts round halves away from zero, as a reader expects.
    const long double unit = std::pow(10.0L, style.maxDecimals);
    const long double rounded = std::round(std::abs(number) * unit);
    // Works on the number as scaled whole digits, padded so that at least one stands before the
    // point: 0.05 with two decimals becomes "005", split after the first digit.
    const std::string digits =
        fmt::format("{:0{}.0f}", rounded, std::max<size_t>(style.wholeDigits, 1) + style.maxDecimals);
    const size_t point = digits.size() - style.maxDecimals;

    // Tests the rounded value too, so that -0.001 with two decimals gives "0.00" and not "-0.00".
    if (number < 0 && rounded != 0) out += '-';
    out += style.prefix;
    for (size_t i = 0; i < point; ++i) {
        if (style.grouped && i > 0 && (point - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    size_t decimals = style.maxDecimals;
    while (decimals > style.minDecimals && digits[point + decimals - 1] == '0') --decimals;
    if (decimals > 0) out.append(".").append(digits, point, decimals);
    out += style.suffix;
}

struct ArgWriter {
    std::string& out;
    std::string_view style;

    void operator()(std::string_view text) const { out += text; }
    void operator()(char letter) const { out += letter; }
    void operator()(FormatArg::Enumerator named) const { out += named.info->ToString(named.value); }
    void operator()(Vec2 v) const { fmt::format_to(std::back_inserter(out), "({:.2f}, {:.2f})", v.x, v.y); }
    void operator()(Vec3 v) const {
        fmt::format_to(std::back_inserter(out), "({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z);
    }
    void operator()(auto number) const {
        // Only numbers heed a style. Infinity and not-a-number have no digits to lay out, so they
        // print plainly.
        if (style.empty() || !std::isfinite(static_cast<double>(number))) {
            fmt::format_to(std::back_inserter(out), "{}", number);
        } else {
            AppendStyled(out, number, ParseNumberStyle(style));
        }
    }
};

/// `placeholder` is what stands between the braces.
bool AppendPlaceholder(std::string& out, std::string_view placeholder, std::initializer_list<FormatArg> args) {
    const std::string_view number = placeholder.substr(0, placeholder.find(':'));
    size_t index = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), index);
    // Refuses before anything is appended, so the caller can still copy the braces as written.
    if (error != std::errc{} || end != number.data() + number.size() || index >= args.size()) return false;
    const std::string_view style = placeholder.substr(std::min(number.size() + 1, placeholder.size()));
    std::visit(ArgWriter{out, style}, args.begin()[index].value);
    return true;
}

}  // namespace

void AppendFormat(std::string& out, std::string_view pattern, std::initializer_list<FormatArg> args) {
    while (!pattern.empty()) {
        const size_t close = pattern[0] == '{' ? pattern.find('}') : pattern.npos;
        const bool escaped = pattern.starts_with("{{") || pattern.starts_with("}}");
        if (!escaped && close != pattern.npos && AppendPlaceholder(out, pattern.substr(1, close - 1), args)) {
            pattern.remove_prefix(close + 1);
        } else {
            // Copies one character, even when it opens a refused placeholder; the scan then goes
            // on inside it.
            out += pattern[0];
            pattern.remove_prefix(escaped ? 2 : 1);
        }
    }
}
