#include "game/dev/BuildVersionUtility.h"

#include "engine/core/Application.h"

std::string_view BuildVersionUtility::version() {
    return Application::version();
}

int BuildVersionUtility::buildNumber() {
    return ZORVI_BUILD_NUMBER;
}
