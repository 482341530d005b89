#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

/// Whole-file reads that cannot be flooded, and writes that cannot leave half a file.
class Files {
public:
    /// True on success; otherwise `error` names the file and the cause.
    struct [[nodiscard]] Result {
        std::string error;
        explicit operator bool() const { return error.empty(); }
    };

    struct [[nodiscard]] Contents : Result {
        std::string bytes;
        /// Set when the file is there but could not be opened or read, as opposed to one that holds the wrong thing.
        bool isUnreadable = false;
    };

    static constexpr size_t kDefaultSizeLimit = size_t(256) << 20;

    /// Whether anything at all has this name, readable or not. A name that cannot be looked up (a folder on the way
    /// that may not be entered, a loop of links) counts as there: only a plain absence is absence.
    static bool Exists(const std::filesystem::path& path);

    /// Fails for anything but a regular file of at most `sizeLimit` bytes.
    static Contents Read(const std::filesystem::path& path, size_t sizeLimit = kDefaultSizeLimit);

    /// Replaces the file, creating its folder if need be. Whatever goes wrong, and whenever the process dies, the file
    /// holds either all of its old bytes or all of the new ones.
    static Result Write(const std::filesystem::path& path, std::string_view bytes);

    /// Removes the temporaries that `Write` left beside the file in processes that have ended since, cut short while
    /// they wrote it, and returns their names.
    static std::vector<std::string> RemoveLeftoverTemporaries(const std::filesystem::path& path);

    /// Renames a damaged file to "<name>.damaged", numbered if that is taken, and returns the new path; empty on
    /// failure.
    static std::filesystem::path SetAside(const std::filesystem::path& path);

    enum class Step { Create, Write, Flush, Rename };

    /// How many files `Write` has flushed to the disk since the start, each before it took the old one's place.
    static int syncedFiles();

    /// While it lives, `Write` asks it before each step and fails where it answers true; a failed `Step::Write` leaves
    /// half of the bytes behind, like a disk that has run full.
    class FaultInjector {
    public:
        explicit FaultInjector(std::function<bool(Step)> shouldFail);
        ~FaultInjector();
        FaultInjector(const FaultInjector&) = delete;
        FaultInjector& operator=(const FaultInjector&) = delete;
    };
};
