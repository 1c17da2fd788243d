// Packages the fuzzer found trouble with (tests/inputs/package-*): each reads
// as before, without a fault the sanitizer builds would catch.
#include "setup/core/InstallPlan.h"
#include "setup/core/PackageReader.h"

#include <gtest/gtest.h>

#include <string>

using namespace tesselino::setup;

namespace {

const std::string kInputs = TESSELINO_TEST_INPUTS;

TEST(FuzzFoundPackages, PackedBlockSizesAreReadWithoutMisalignedAccess)
{
    // Every package triggered it: the block sizes of the header were bound
    // to references while they sat at odd offsets.
    const auto package = ReadPackage(kInputs + "/package-misaligned-block-size.mvs");
    ASSERT_TRUE(package) << package.error().message;
    EXPECT_EQ(package->installFolder, "Morvan-Software\\Tesselino");
    EXPECT_TRUE(package->entries.empty());
}

TEST(FuzzFoundPackages, ASubfolderThatIsDotDotOnceItsSpacesGoIsRefused)
{
    // The sub-folder ".. " passed the check, then lost its trailing space and
    // put the file beside the install folder instead of inside it.
    const auto package = ReadPackage(kInputs + "/package-subfolder-dotdot-space.mvs");
    ASSERT_TRUE(package) << package.error().message;
    ASSERT_EQ(package->entries.size(), 2u);
    EXPECT_EQ(package->entries[1].subfolder, ".. ");
    SetupPlaces places;
    places.programFilesFolder = "/opt";
    places.startMenuFolder = "/menu";
    places.desktopFolder = "/desktop";
    const auto plan =
        PlanInstallation(*package, DefaultInstallFolder(*package, places), package->defaultProgramGroup(), places);
    std::string all;
    for (const RefusedText& refused : plan.refused)
        all += DescribeRefusal(refused) + "\n";
    EXPECT_NE(all.find("file 2: subfolder \"..\" climbs out of its folder"), std::string::npos) << all;
}

}  // namespace
