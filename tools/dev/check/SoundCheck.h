#pragma once

#include <string_view>

/// Logs an error for each sound id in a source text that is not baked. An id is a quoted word that begins as a baked
/// one does ("Zabu_"), on a line that speaks of sound.
void CheckSoundsInSource(std::string_view source, std::string_view fileName);
/// The same for all of the game's code.
void CheckSoundsInCode();
