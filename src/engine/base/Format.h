#pragma once

#include <concepts>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

#include "engine/base/Enum.h"
#include "engine/base/Math.h"

/// A value for a placeholder. It only borrows text, so it must not outlive the call it is made for.
struct FormatArg {
    struct Enumerator {
        const EnumInfo* info;
        int64_t value;
    };

    FormatArg(std::string_view text) : value(text) {}
    FormatArg(const std::string& text) : value(std::string_view(text)) {}
    FormatArg(const char* text) : value(std::string_view(text)) {}
    FormatArg(std::same_as<bool> auto flag) : value(std::string_view(flag ? "True" : "False")) {}
    FormatArg(char letter) : value(letter) {}
    template <std::integral T>
    requires(!std::same_as<T, bool>) FormatArg(T number) : value(static_cast<int64_t>(number)) {}
    FormatArg(float number) : value(number) {}
    FormatArg(double number) : value(number) {}
    FormatArg(Vec2 vector) : value(vector) {}
    FormatArg(Vec3 vector) : value(vector) {}
    FormatArg(NamedEnum auto named) : value(Enumerator{&DescribeEnum(named), static_cast<int64_t>(named)}) {}

    std::variant<std::string_view, char, int64_t, float, double, Vec2, Vec3, Enumerator> value;
};

void AppendFormat(std::string& out, std::string_view pattern, std::initializer_list<FormatArg> args);

/// Fills placeholders such as `{0}`, `{1:00}`, `{0:0.000s}`, `{0:#,0}`, `{0:N0}`, `{0:F2}` and `{0:D3}`.
/// `{{` and `}}` are braces; a placeholder without a value stays as it is written.
template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    std::string text;
    AppendFormat(text, pattern, {args...});
    return text;
}
