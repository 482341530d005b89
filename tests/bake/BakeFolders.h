/*
 * Gives each bake test a private place on disk, with helpers to write a source file and read back
 * what was baked from it.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include "bake/Baker.h"
#include "engine/base/Files.h"

/// A content folder and an assets folder that last for one test.
class BakeFolders : public testing::Test {
protected:
    ~BakeFolders() override { std::filesystem::remove_all(root); }

    void Author(const std::string& path, std::string_view text) { ASSERT_TRUE(Files::Write(content / path, text)); }
    std::string Baked(const std::string& path) const { return Files::Read(assets / path).bytes; }

    // The process id keeps test processes that run side by side apart. Declared first, because the
    // two folders below are built from it.
    const std::filesystem::path root = testing::TempDir() + Format("zorvi-bake-{0}", getpid());
    const std::filesystem::path content = root / "content";
    const std::filesystem::path assets = root / "assets";
};
