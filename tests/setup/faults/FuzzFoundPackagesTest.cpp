// Packages the fuzzer found trouble with (tests/inputs/package-*): each reads
// as before, without a fault the sanitizer builds would catch.
#include "setup/core/PackageReader.h"

#include <gtest/gtest.h>

#include <string>

using namespace tesselino::setup;

namespace {

const std::string Inputs = TESSELINO_TEST_INPUTS;

TEST(FuzzFoundPackages, PackedBlockSizesAreReadWithoutMisalignedAccess)
{
    // Every package triggered it: the block sizes of the header were bound
    // to references while they sat at odd offsets.
    const auto package = readPackage(Inputs + "/package-misaligned-block-size.mvs");
    ASSERT_TRUE(package) << package.error();
    EXPECT_EQ(package->installFolder, "Morvan-Software\\Tesselino");
    EXPECT_TRUE(package->entries.empty());
}

} // namespace
