#pragma once

#include <set>
#include <string>
#include <string_view>

/// The progress events that something reports: the code's `ObjectiveEvent::Name`s, the bare names of files that say
/// `using enum ObjectiveEvent`, and the names that content outside the missions gives its triggers and areas.
std::set<std::string, std::less<>> FindReportedObjectiveEvents();
/// Logs an error for each line of a missions file that counts an event which is not reported.
void CheckObjectiveLines(std::string_view text, std::string_view fileName,
                         const std::set<std::string, std::less<>>& reported);
/// The same for the missions, events, statistics and achievements of the content: such an objective could never be
/// reached.
void CheckObjectiveEvents();
