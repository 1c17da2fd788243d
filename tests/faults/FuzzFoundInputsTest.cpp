// Files the fuzzers found trouble with (tests/inputs/): each is now refused
// with a message, quickly.
#include <gtest/gtest.h>

#include "game/engine/EdgeCurves.h"
#include "game/engine/ShapesFile.h"

namespace tesselino {
namespace {

const std::string kInputs = TESSELINO_TEST_INPUTS;

TEST(FuzzFoundInputs, ShapesFileWithFarCurvePointsFallsBackToTheBuiltInCurves)
{
    // A curve reaching six million units made every piece outline cover
    // millions of rows: drawing the pieces never ended.
    CurveTable curves;
    const auto read = ReadShapesFile(curves, kInputs + "/shapes-far-curve-points.puz");
    ASSERT_FALSE(read);
    EXPECT_NE(read.error().message.find("curve 2 has the point (100, 6553600), far outside the edge space"),
              std::string::npos)
        << read.error();
    CurveTable builtIn;
    InstallBuiltInCurves(builtIn);
    EXPECT_EQ(curves, builtIn);
}

}  // namespace
}  // namespace tesselino
