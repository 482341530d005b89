#pragma once

#include <span>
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

/// A mission as the content offers it: what its goal counts, where it is to be done, what unlocks it and what it pays.
struct MissionOffer {
    std::string missionId;
    bool inOneRun = false;
    std::string level, unlock;  ///< Empty where it names none.
    std::vector<std::string> counts, pays;
};

/// One error for each wanted id that no chain of ways reaches from a fresh save, saying which need is missing.
std::vector<std::string> FindUnobtainable(const ObtainRules& rules);
/// The rules of the content: the shop's prices and locks, the rewards of missions and events, the statistics that
/// unlock, and the teleports between the worlds. Every hat, glider, costume, pet and world is wanted.
ObtainRules ReadObtainRules();
/// The missions of the content, in the order in which they are given.
std::vector<MissionOffer> ReadMissionOffers();
/// One error for each mission that counts what only a ride on one pet reports, where that pet may not come: offered
/// before the pet is his (a mission pays the pet, or a ride on it unlocks the mission), or to be done in one run with
/// nothing to lead him to the pet's world (its level, which steers the teleports; every run starts in the Jungle).
std::vector<std::string> FindPetsOutOfReach(std::span<const MissionOffer> missions);
/// Logs an error for each of them that cannot be obtained, and for each mission whose pet is out of reach.
void CheckObtainable();
