/*
 * Reports the build's version, from the application's version text and the build's own constants.
 */
#include "game/dev/BuildVersionUtility.h"

#include "engine/core/Application.h"

std::string_view BuildVersionUtility::version() {
    return Application::version();
}

int BuildVersionUtility::buildNumber() {
    return ZORVI_BUILD_NUMBER;
}

BuildVersionUtility::BuildVersion BuildVersionUtility::buildVersion() {
    BuildVersion parts{.build = ZORVI_BUILD_DAYS, .revision = ZORVI_BUILD_REVISION};
    // "2.0.0": the first two numbers of the game's own version.
    const std::string_view text = version();
    const size_t dot = text.find('.');
    const auto number = [](std::string_view digits) {
        // Reads up to the first character that is not a digit: "0.0" gives 0, and so does empty
        // text.
        int value = 0;
        for (const char c : digits) {
            if (c < '0' || c > '9') break;
            value = value * 10 + (c - '0');
        }
        return value;
    };
    // Without a dot the whole text is taken, so "3" gives major 3 and minor stays 0.
    parts.major = number(text.substr(0, dot));
    if (dot != std::string_view::npos) parts.minor = number(text.substr(dot + 1));
    return parts;
}
