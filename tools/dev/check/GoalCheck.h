#pragma once

#include <map>
#include <span>
#include <string>
#include <vector>

#include "dev/check/ReachCheck.h"

/// One error for each goal of a mission, event day, achievement or statistic that can never be met: conditions that
/// never hold together (two worlds, two pets, a state and its opposite, a game mode in which its owner counts
/// nothing), an event that nothing placed reports where its conditions hold, an event day whose route never leads
/// where they hold, and a target that one run, or the statistic an achievement reads, cannot come to. A goal listed
/// as not yet in play is let be, and added to `excused`.
std::vector<std::string> FindGoalsThatCannotBeMet(const std::map<std::string, NameSet, std::less<>>& reporters,
                                                  const NameSet& addedByCode, NameSet* excused = nullptr,
                                                  const WorldsReached* walked = nullptr);

/// One error for each world (each scene of `scenes`, or else every world's) in which champion mode can mark nothing:
/// no segment but the padding lays an entity with a kudos reward, so a champion run there hunts for nothing.
std::vector<std::string> FindWorldsWithoutChampionMarks(std::span<const std::string> scenes = {});
