#pragma once

#include <string>
#include <vector>

#include "platform/desktop/DesktopSystem.h"

/// The desktop's system starts nothing: each address it would open is kept in `opened` instead.
inline void KeepOpenedAddresses(DesktopSystem& system, std::vector<std::string>& opened) {
    system.launch = [&opened](const std::vector<std::string>& arguments) {
        opened.push_back(arguments.back());
        return true;
    };
}
