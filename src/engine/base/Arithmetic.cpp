/*
 * Evaluates text as a number or an arithmetic expression. A text that is one plain number returns
 * at once; anything else goes to a recursive-descent parser, where each level of precedence calls
 * the next tighter one and a bracket leads back to the loosest. All levels eat from the front of
 * the same remaining text. A mistake travels up as not-a-number, and only the outermost call turns
 * it into an empty result.
 */
#include "engine/base/Arithmetic.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

#include "engine/base/Text.h"

namespace {

class ArithmeticParser {
public:
    explicit ArithmeticParser(std::string_view text) : rest(text) {}

    std::optional<double> Whole() {
        const double value = Comparison();
        // Text left over is a mistake too: "2 3" yields 2 with "3" remaining, so the result is
        // empty.
        return Trim(rest).empty() && !std::isnan(value) ? std::optional(value) : std::nullopt;
    }

private:
    static constexpr double kRadians = std::numbers::pi / 180;
    static constexpr int kMaxDepth = 64;

    double Comparison() {
        const double left = Sum();
        // The two-character signs come first, because "<" would also match the start of "<=" and
        // leave a stray "=". Comparisons do not chain: "1<2<3" stops before the second "<".
        if (Take("<=")) return Truth(left, Sum(), std::less_equal{});
        if (Take(">=")) return Truth(left, Sum(), std::greater_equal{});
        if (Take("==")) return Truth(left, Sum(), std::equal_to{});
        if (Take("!=")) return Truth(left, Sum(), std::not_equal_to{});
        if (Take("<")) return Truth(left, Sum(), std::less{});
        if (Take(">")) return Truth(left, Sum(), std::greater{});
        return left;
    }

    double Sum() {
        // Looping instead of recursing groups from the left: "10-4-3" is 6-3, not 10-1.
        for (double value = Product();;) {
            if (Take("+"))
                value += Product();
            else if (Take("-"))
                value -= Product();
            else
                return value;
        }
    }

    double Product() {
        for (double value = Factor();;) {
            if (Take("*"))
                value *= Factor();
            else if (Take("/"))
                value /= Factor();
            else if (Take("%"))
                value = std::fmod(value, Factor());
            else
                return value;
        }
    }

    double Factor() {
        // Signs and brackets both nest through here, so this bounds the recursion for any input.
        if (++depth > kMaxDepth) return NAN;
        const double value = Take("-") ? -Factor() : Take("+") ? Factor() : Operand();
        --depth;
        return value;
    }

    double Operand() {
        if (Take("(")) return Closed(Comparison());
        if (Take("pi")) return std::numbers::pi;
        // Angles are in degrees, so sin(30) is 0.5 and atan(1) is 45.
        if (Take("sin(")) return std::sin(Closed(Comparison()) * kRadians);
        if (Take("cos(")) return std::cos(Closed(Comparison()) * kRadians);
        if (Take("tan(")) return std::tan(Closed(Comparison()) * kRadians);
        if (Take("atan(")) return std::atan(Closed(Comparison())) / kRadians;
        if (Take("sqrt(")) return std::sqrt(Closed(Comparison()));
        if (Take("abs(")) return std::abs(Closed(Comparison()));
        if (Take("floor(")) return std::floor(Closed(Comparison()));
        if (Take("ceil(")) return std::ceil(Closed(Comparison()));
        if (Take("round(")) return std::round(Closed(Comparison()));
        if (const bool least = Take("min("); least || Take("max(")) {
            const double a = Comparison();
            const double b = Take(",") ? Closed(Comparison()) : NAN;
            // std::min and std::max could drop a not-a-number operand and so hide a mistake.
            return std::isunordered(a, b) ? NAN : least ? std::min(a, b) : std::max(a, b);
        }
        double value = NAN;
        // Where no number starts, from_chars leaves the value not-a-number and removes nothing. It
        // does not skip spaces itself; the Take calls above have done so.
        rest.remove_prefix(std::from_chars(rest.data(), rest.data() + rest.size(), value).ptr - rest.data());
        return value;
    }

    // Gives 1 or 0. A plain comparison with not-a-number would turn a mistake into a valid answer.
    static double Truth(double a, double b, auto test) { return std::isunordered(a, b) ? NAN : test(a, b); }
    double Closed(double value) { return Take(")") ? value : NAN; }

    bool Take(std::string_view token) {
        while (rest.starts_with(' ')) rest.remove_prefix(1);
        if (!rest.starts_with(token)) return false;
        rest.remove_prefix(token.size());
        return true;
    }

    std::string_view rest;  ///< A mistake makes the value not-a-number, which every operation passes on.
    int depth = 0;
};

}  // namespace

std::optional<double> EvaluateArithmetic(std::string_view text) {
    double plain = NAN;
    const char* end = text.data() + text.size();
    // An empty or out-of-range text also reaches the end, but leaves the value not-a-number.
    if (std::from_chars(text.data(), end, plain).ptr == end && !std::isnan(plain)) return plain;
    return ArithmeticParser(text).Whole();
}
