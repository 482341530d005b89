/*
 * Reads whole files and replaces them in one step. A write goes to a temporary beside the target,
 * is flushed to disk and only then renamed over it, so a failure on the way leaves the old file in
 * place. Failures are reported as text built from errno. Temporaries of processes that ended
 * midway can be cleared later, and a damaged file can be moved out of the way. A fault injector
 * can make a chosen step of a write fail.
 */
#include "engine/base/Files.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// Empty unless a FaultInjector is alive; shared by all writes.
std::function<bool(Files::Step)> injectedFault;
int filesSynced = 0;

/// Closes a file descriptor on leaving the scope.
struct OpenFile {
    const int descriptor;
    ~OpenFile() {
        if (descriptor >= 0) close(descriptor);
    }
};

Files::Result FileFailure(std::string_view verb, const std::filesystem::path& path, std::string_view cause) {
    return {fmt::format("cannot {} {}: {}", verb, path.string(), cause)};
}

bool IsFaultInjected(Files::Step step) {
    if (!injectedFault || !injectedFault(step)) return false;
    // Write builds its message from errno, so an injected fault poses as a full disk.
    errno = ENOSPC;
    return true;
}

bool SyncToDisk(int descriptor) {
    if (fsync(descriptor) != 0) return false;
    ++filesSynced;
    return true;
}

// One write call may take only part of the bytes, so the loop goes on with the rest. An
// interrupted call is repeated.
bool WriteAllBytes(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR) return false;
        if (written > 0) bytes.remove_prefix(size_t(written));
    }
    return true;
}

bool WriteAndFlush(const std::filesystem::path& path, std::string_view bytes) {
    if (IsFaultInjected(Files::Step::Create)) return false;
    const OpenFile file{open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666)};
    // Writing in halves lets a fault at the Write step leave a truly partial file: of 5 bytes, 2
    // are written and 3 are not.
    const size_t half = bytes.size() / 2;
    // The chain stops at the first step that fails, and the file is closed on return, before any
    // rename.
    return file.descriptor >= 0 && WriteAllBytes(file.descriptor, bytes.substr(0, half)) &&
           !IsFaultInjected(Files::Step::Write) && WriteAllBytes(file.descriptor, bytes.substr(half)) &&
           !IsFaultInjected(Files::Step::Flush) && SyncToDisk(file.descriptor);
}

}  // namespace

bool Files::Exists(const std::filesystem::path& path) {
    struct stat status;
    // lstat does not follow links, so a link to nothing still exists. A path that cannot be
    // examined, for example for lack of permission, also counts as existing.
    return lstat(path.c_str(), &status) == 0 || (errno != ENOENT && errno != ENOTDIR);
}

Files::Contents Files::Read(const std::filesystem::path& path, size_t sizeLimit) {
    // Without O_NONBLOCK, opening a named pipe would wait for a writer.
    const OpenFile file{open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    struct stat status;
    if (file.descriptor < 0 || fstat(file.descriptor, &status) != 0) {
        // Absence is told apart from other errors, which set the last flag of the result.
        const bool isAbsent = errno == ENOENT || errno == ENOTDIR;
        return {FileFailure("read", path, std::strerror(errno)), {}, !isAbsent};
    }
    // Folders, pipes and devices have no size that could be relied on below.
    if (!S_ISREG(status.st_mode)) return {FileFailure("read", path, "not a regular file")};
    if (size_t(status.st_size) > sizeLimit) {
        return {FileFailure("read", path, fmt::format("larger than {} bytes", sizeLimit))};
    }

    Contents contents{{}, std::string(size_t(status.st_size), '\0')};
    for (size_t done = 0; done < contents.bytes.size();) {
        const ssize_t count = read(file.descriptor, contents.bytes.data() + done, contents.bytes.size() - done);
        if (count < 0 && errno != EINTR) return {FileFailure("read", path, std::strerror(errno)), {}, true};
        // The file shrank after its size was taken. Cutting the buffer to what was read also ends
        // the loop.
        if (count == 0) contents.bytes.resize(done);
        if (count > 0) done += size_t(count);
    }
    return contents;
}

Files::Result Files::Write(const std::filesystem::path& path, std::string_view bytes) {
    std::error_code ignored;  // A folder that cannot be made shows as a file that cannot be created.
    std::filesystem::create_directories(path.parent_path(), ignored);

    // Named after the process, so that two games sharing a file never write into each other's temporary.
    const std::string temporary = fmt::format("{}.{}.tmp", path.string(), getpid());
    // The temporary lies in the same folder, so the rename stays within one file system and swaps
    // the files in one step. Flushing first keeps a power cut from leaving the new name on
    // incomplete data.
    if (WriteAndFlush(temporary, bytes) && !IsFaultInjected(Step::Rename) &&
        std::rename(temporary.c_str(), path.c_str()) == 0) {
        return {};
    }
    // The message is made before unlink, which may change errno.
    Result failure = FileFailure("write", path, std::strerror(errno));
    unlink(temporary.c_str());
    return failure;
}

std::vector<std::string> Files::RemoveLeftoverTemporaries(const std::filesystem::path& path) {
    // Each is "<file>.<process>.tmp"; one whose process is gone was cut short.
    std::vector<std::string> removed;
    const std::string prefix = path.filename().string() + ".";
    std::error_code error;  // A folder that cannot be listed holds nothing that could be cleared.
    for (std::filesystem::directory_iterator entry(path.parent_path(), error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (!name.starts_with(prefix) || !name.ends_with(".tmp")) continue;
        // For "save.123.tmp" this leaves "123"; the 4 is the length of ".tmp". For "save.tmp" the
        // count wraps around and substr returns "tmp", which the digit test rejects.
        const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - 4);
        // Nine digits fit a 32-bit process number, and stol would throw on a text without digits.
        if (digits.empty() || digits.size() > 9 || !std::ranges::all_of(digits, ::isdigit)) continue;
        const pid_t writer = static_cast<pid_t>(std::stol(digits));
        // Signal 0 is not delivered; it only tests whether the process exists. Any error but
        // ESRCH, such as a process of another user, keeps the file.
        if (writer == getpid() || kill(writer, 0) == 0 || errno != ESRCH) continue;
        std::error_code ignored;
        if (std::filesystem::remove(entry->path(), ignored)) removed.push_back(name);
    }
    return removed;
}

// If "save.damaged" is taken, "save.damaged2" is tried next. Returns the new path, or an empty one
// when the rename fails.
std::filesystem::path Files::SetAside(const std::filesystem::path& path) {
    std::filesystem::path aside = path.string() + ".damaged";
    struct stat status;
    // Only a name that is really taken moves on to the next number; one that cannot be looked up fails the rename.
    for (int number = 2; lstat(aside.c_str(), &status) == 0 && number < 10000; ++number) {
        aside = fmt::format("{}.damaged{}", path.string(), number);
    }
    return std::rename(path.c_str(), aside.c_str()) == 0 ? aside : std::filesystem::path();
}

int Files::syncedFiles() {
    return filesSynced;
}

Files::FaultInjector::FaultInjector(std::function<bool(Step)> shouldFail) {
    injectedFault = std::move(shouldFail);
}

// Clears the fault instead of restoring an earlier one, so injectors must not overlap.
Files::FaultInjector::~FaultInjector() {
    injectedFault = nullptr;
}
