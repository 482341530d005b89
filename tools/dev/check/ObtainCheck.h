#pragma once

#include <string>
#include <vector>

/// What a player can come to hold, told as ways of getting things: each gives its ids once all it needs is held.
struct ObtainRules {
    struct Way {
        std::string what;  ///< How the check names it in an error.
        std::vector<std::string> needs, gives;
    };
    std::vector<std::string> fresh;  ///< Held, or earned by any run, from a fresh save.
    std::vector<Way> ways;
    std::vector<std::string> wanted;  ///< Each of these must come to be held.
};

/// One error for each wanted id that no chain of ways reaches from a fresh save, saying which need is missing.
std::vector<std::string> FindUnobtainable(const ObtainRules& rules);
/// The rules of the content: the shop's prices and locks, the rewards of missions and events, the statistics that
/// unlock, and the teleports between the worlds. Every hat, glider, costume, pet and world is wanted.
ObtainRules ReadObtainRules();
/// Logs an error for each of them that cannot be obtained.
void CheckObtainable();
