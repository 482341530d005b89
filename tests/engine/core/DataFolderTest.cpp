#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/runtime/Engine.h"
#include "support/TestEngine.h"

namespace {

/// In a process of its own: 0 when an engine started on the folder, 3 when it refused to.
int StartsOn(const std::filesystem::path& folder) {
    const pid_t child = fork();
    if (child == 0) {
        try {
            const Engine engine({.dataFolder = folder});
        } catch (const std::exception&) {
            _exit(3);
        }
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Two games on one data folder would write over each other's saves, so the second does not start; a game that dies
// lets go of the folder.
TEST(DataFolder, IsHeldByOneGameAtATimeAndFreedWhenItEndsOrDies) {
    const ScratchFolder folder;
    EXPECT_EQ(StartsOn(folder.path), 0);
    {
        const Engine engine({.dataFolder = folder.path});
        EXPECT_EQ(StartsOn(folder.path), 3);
        const ScratchFolder other;
        EXPECT_EQ(StartsOn(other.path), 0) << "another folder is free";
    }
    EXPECT_EQ(StartsOn(folder.path), 0) << "an engine that ended let go";

    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t holder = fork();
    if (holder == 0) {
        const Engine engine({.dataFolder = folder.path});
        if (write(ready[1], "+", 1) != 1) _exit(1);
        for (;;) pause();
    }
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    EXPECT_EQ(StartsOn(folder.path), 3);
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    EXPECT_EQ(StartsOn(folder.path), 0) << "one that was killed let go";
    close(ready[0]);
    close(ready[1]);
}

// A lock file that cannot be opened locks nothing, and the folder can still be written: another game may hold it.
TEST(DataFolder, WhoseLockCannotBeTakenIsRefusedWhileItCanBeWritten) {
    const ScratchFolder folder;
    std::filesystem::create_symlink("InUse.lock", folder.path / "InUse.lock");  // No right opens a loop of links.
    try {
        const Engine engine({.dataFolder = folder.path});
        ADD_FAILURE() << "the engine started on a folder it could not lock";
    } catch (const std::exception& error) {
        EXPECT_NE(std::string(error.what()).find("cannot lock the data folder"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("InUse.lock"), std::string::npos) << "it names the file";
    }
}

}  // namespace
