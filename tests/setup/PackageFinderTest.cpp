/*
 * Checks that FindPackages returns, by name, only the regular files in a folder with an .mvs
 * extension in any letter case whose first four bytes hold the tag 120. It also checks that the
 * list stops at one hundred entries and that a folder that does not exist gives an empty list.
 */
#include "setup/core/PackageFinder.h"
#include "tests/setup/TestPackages.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

using namespace tesselino::setup;
using namespace tesselino::setup::testing;

namespace {

// Builds the sample package and overwrites its first four bytes with the tag in host byte order,
// so each file differs from a full package only in its tag.
void writeTagged(const std::filesystem::path& path, std::uint32_t tag)
{
    auto bytes = SamplePackage().bytes();
    std::memcpy(bytes.data(), &tag, 4);
    writeFile(path, bytes);
}

}  // namespace

TEST(PackageFinder, ListsPackagesWithTheRightTagOnly)
{
    TempFolder folder;
    writeTagged(folder / "a.mvs", 120);
    writeTagged(folder / "b.mvs", 7);
    writeTagged(folder / "c.mvs", 120);
    writeTagged(folder / "D.MVS", 120);
    writeTagged(folder / "x.mvsx", 120);
    writeTagged(folder / "y.txt", 120);
    // This file has the right tag but is only four bytes long, so a tag check alone would accept
    // it; the expected list leaves it out.
    writeFile(folder / "short.mvs", {120, 0, 0, 0});
    std::filesystem::create_directory(folder / "folder.mvs");
    writeTagged(folder / ".hidden.mvs", 120);

    // The expected order puts D.MVS after c.mvs, so a plain byte-wise sort, which puts capitals
    // first, would not match.
    EXPECT_EQ(FindPackages(folder.path()), (std::vector<std::string>{".hidden.mvs", "a.mvs", "c.mvs", "D.MVS"}));
}

TEST(PackageFinder, StopsAtOneHundred)
{
    TempFolder folder;
    for (int i = 0; i < 150; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "p%03d.mvs", i);
        writeTagged(folder / name, 120);
    }
    const auto found = FindPackages(folder.path());
    ASSERT_EQ(found.size(), 100u);
    EXPECT_EQ(found.front(), "p000.mvs");
    EXPECT_EQ(found.back(), "p099.mvs");
}

TEST(PackageFinder, MissingFolderHasNoPackages)
{
    EXPECT_TRUE(FindPackages("/nonexistent/setup-folder").empty());
}
