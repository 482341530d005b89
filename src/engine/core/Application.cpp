/*
 * Holds program-wide state in file-local variables behind plain accessors. A quit request is only
 * a flag, which stays set until the shutdown block clears it together with the loading flag.
 */
#include "engine/core/Application.h"

#include "engine/base/Shutdown.h"

namespace Application {
namespace {

std::filesystem::path folder;
bool quitAsked = false;
bool loading = false;

}  // namespace

std::string_view version() {
    return ZORVI_VERSION;
}
const std::filesystem::path& dataFolder() {
    return folder;
}
void SetDataFolder(std::filesystem::path path) {
    folder = std::move(path);
}
void SetLoading(bool isLoading) {
    loading = isLoading;
}
bool isLoading() {
    return loading;
}
void Quit() {
    quitAsked = true;
}
bool wantsToQuit() {
    return quitAsked;
}

AT_SHUTDOWN {
    quitAsked = false;
    loading = false;
}

}  // namespace Application
