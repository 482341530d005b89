#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/base/Format.h"
#include "engine/core/Signal.h"

/// The game's texts by term, "Category/KEY", from every file in content/text/<language>/.
namespace Localization {

/// The language that stands in for whatever another lacks.
constexpr std::string_view kDefaultLanguage = "en";

/// The codes of the languages that have texts.
std::span<const std::string> languages();
const std::string& language();
/// Remembered for the next launch. A code without texts is refused.
void SetLanguage(std::string_view code);
/// Raised after the language has changed. Labels that show a term follow by themselves.
Signal<>& changed();
/// Moves on whenever a term may have come to mean something else.
int revision();

/// Null when there is no translation. The text lasts until shutdown.
const std::string* Find(std::string_view term);
/// The fallback when there is no translation.
std::string Get(std::string_view term, std::string_view fallback = {});
/// The translation with its placeholders filled.
template <class... Args>
std::string Format(std::string_view term, const Args&... args) {
    return ::Format(Get(term), args...);
}

/// Logs an error for each term that a language lacks, gives twice, or gives with other placeholders.
void Check();

}  // namespace Localization
