#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "dev/check/ReachCheck.h"

/// The progress events that something reports: the code's `ObjectiveEvent::Name`s, the bare names of files that say
/// `using enum ObjectiveEvent`, and the names that content outside the missions gives its triggers and areas.
std::set<std::string, std::less<>> FindReportedObjectiveEvents();
/// For each progress event, the classes whose code reports it: the class that the code stands in, as the line that
/// declares it or defines its member begins; "" for code outside any class.
std::map<std::string, NameSet, std::less<>> FindReportersInCode();
/// The events that something placed in play reports: a trigger that play places, code outside the components, or a
/// component that play places, that code adds or whose kin are placed.
NameSet FindEventsReportedInPlay(const Reached& play, const NameSet& addedByCode,
                                 const std::map<std::string, NameSet, std::less<>>& reporters);
/// One error for each event day whose goal counts what entities on the track report, and whose route lays fewer of
/// them before its finish than the goal asks for: such a day cannot be won in one try.
/// A day that is listed as not yet in play is let be, and added to `excused`.
std::vector<std::string> FindShortRoutes(const std::map<std::string, NameSet, std::less<>>& reporters,
                                         NameSet* excused = nullptr);
/// One error for each mission that counts, in one world (its level, or a `while` that names one), an event that
/// nothing placed in that world reports: its conditions can never hold together. A mission listed as not yet in play
/// is let be, and added to `excused`.
std::vector<std::string> FindGoalsOutOfTheirWorld(const std::map<std::string, NameSet, std::less<>>& reporters,
                                                  const NameSet& addedByCode, NameSet* excused = nullptr,
                                                  const WorldsReached* walked = nullptr);
/// Logs an error for each line of a missions file that counts an event which is not reported, or, given what is in
/// play, which nothing placed in play reports; a goal that is listed as not yet in play is let be, and added to
/// `excused`.
void CheckObjectiveLines(std::string_view text, std::string_view fileName,
                         const std::set<std::string, std::less<>>& reported, const NameSet* inPlay = nullptr,
                         NameSet* excused = nullptr);
/// The same for the missions, events, statistics and achievements of the content, and the routes of the event days:
/// such an objective could never be reached. A goal listed as not yet in play that passes must leave the list.
void CheckObjectiveEvents(const Reached& play, const WorldsReached* walked = nullptr);
