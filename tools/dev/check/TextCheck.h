#pragma once

#include <string_view>

/// Logs an error for each term of the texts ("Menu/DEFAULT_OKAY") that a source text names and the default language
/// lacks.
void CheckTermsInSource(std::string_view source, std::string_view fileName);
/// The same for all of the game's code, which the engine's is not.
void CheckTermsInCode();
