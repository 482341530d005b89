#pragma once

#include <string_view>

/// Which build this is, as the info screen shows it: "v2.0.0 (512)".
namespace BuildVersionUtility {

std::string_view version();
/// Counts the builds of the version's history, so that two builds of one version can be told apart.
int buildNumber();

}  // namespace BuildVersionUtility
