/*
 * Opens addresses with the desktop's own opener and writes shared pictures into a folder.
 * OpenAddress passes on only what IsOpenable accepts, and starts the opener through launch, which
 * the constructor sets to Spawn. Share turns each outcome into a line of text that is logged and
 * handed to the caller in a later answer.
 */
#include "platform/desktop/DesktopSystem.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>

#include "engine/base/DateTime.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "platform/Answers.h"

extern char** environ;

namespace {

// Blocks until the program ends. True needs a normal exit with code 0, so a program that is
// missing or killed by a signal gives false.
bool Spawn(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    // The pointers borrow from the arguments, which must outlive the call.
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    // The arguments go over as an array without a shell, so an & in an address is an ordinary
    // character.
    if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    // The opener hands over to a browser or a mail program and ends at once; waiting keeps no zombie.
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

DesktopSystem::DesktopSystem(std::filesystem::path shareFolder, ServiceHealth sharing)
    : launch(Spawn), shareFolder(std::move(shareFolder)), sharing(sharing) {}

bool DesktopSystem::IsOpenable(std::string_view address) {
    // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative and count
    // as a control character.
    const bool hasControl = std::ranges::any_of(address, [](char c) { return static_cast<unsigned char>(c) < 0x20; });
    if (hasControl || address.empty()) return false;
    for (std::string_view scheme : {"http://", "https://", "mailto:", "file://"}) {
        if (address.size() > scheme.size() && address.starts_with(scheme)) return true;
    }
    return false;
}

void DesktopSystem::OpenAddress(const std::string& address) {
    if (!IsOpenable(address)) return Log::Warning("system: will not open \"{0}\"", address);
    Log::Info("system: opening {0}", address);
    if (!launch({"xdg-open", address})) Log::Warning("system: nothing could open {0}", address);
}

void DesktopSystem::Share(std::optional<std::string> jpeg, std::function<void(const std::string& result)> done) {
    std::string result;
    if (sharing != ServiceHealth::Working) {
        result =
            sharing == ServiceHealth::Failing ? "sharing is set to fail (services.yaml)" : "sharing is not available";
    } else if (!jpeg) {
        result = "shared nothing: there was no picture";
    } else {
        const DateTime now = WallClock::Now();
        // Padding every part to a fixed width makes the names sort by time: 9:05:07 becomes
        // 090507.
        const std::filesystem::path path =
            shareFolder / Format("Zorvi-{0:0000}{1:00}{2:00}-{3:00}{4:00}{5:00}.jpg", now.year(), now.month(),
                                 now.day(), now.hour(), now.minute(), now.second());
        const Files::Result written = Files::Write(path, *jpeg);
        result = written ? "shared " + path.string() : written.error;
    }
    Log::Info("share: {0}", result);
    Answers::Later([done, result] {
        if (done) done(result);
    });
}
