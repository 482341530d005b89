#pragma once

#include <string_view>

/// Which build this is, as the info screen shows it: "v2.0.0 (512)".
namespace BuildVersionUtility {

std::string_view version();
/// Counts the builds of the version's history, so that two builds of one version can be told apart.
int buildNumber();

/// The four parts of the build's version: major, minor, the build's day (days since 1 January 2000) and its time of
/// day (seconds since midnight, halved).
struct BuildVersion {
    int major = 0, minor = 0, build = 0, revision = 0;
};
BuildVersion buildVersion();

}  // namespace BuildVersionUtility
