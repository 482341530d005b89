#pragma once

#include <functional>
#include <optional>
#include <string>

/// What the system does for the game beyond its window: opening addresses, and the share sheet.
class SystemShell {
public:
    virtual ~SystemShell() = default;

    /// An address of the web or a "mailto:" link. Logs and does nothing for any other kind.
    virtual void OpenAddress(const std::string& address) = 0;
    /// Shares a JPEG picture, or nothing. Answers with where it went, or an error.
    virtual void Share(std::optional<std::string> jpeg, std::function<void(const std::string& result)> done) = 0;
};
