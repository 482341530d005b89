#pragma once

#include <filesystem>
#include <vector>

#include "platform/ServiceHealth.h"
#include "platform/SystemShell.h"

/// Opens addresses with the desktop's opener, passed as one argument and never through a shell, and shares a picture
/// by writing it as a JPEG file into "Shared" in the data folder.
class DesktopSystem : public SystemShell {
public:
    DesktopSystem(std::filesystem::path shareFolder, ServiceHealth sharing);

    void OpenAddress(const std::string& address) override;
    void Share(std::optional<std::string> jpeg, std::function<void(const std::string& result)> done) override;

    /// Whether the address is of a kind that may be opened: http, https, mailto or file.
    static bool IsOpenable(std::string_view address);

    /// Starts a program with these arguments; false when it could not. Tests put a fake here.
    std::function<bool(const std::vector<std::string>& arguments)> launch;

private:
    std::filesystem::path shareFolder;
    ServiceHealth sharing;
};
