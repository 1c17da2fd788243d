// Shapes file reader: any file gives a curve table (the built-in pair, with a
// message, for a broken one); a table read is written back to the same
// curves, and its curves can be placed on each side of a piece and turned
// into pixels.
#include "game/engine/EdgeCurves.h"
#include "game/engine/PieceOutline.h"
#include "game/engine/ShapesFile.h"
#include "platform/Path.h"
#include "platform/Region.h"
#include "tests/fuzz/FuzzCheck.h"

using namespace tesselino;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static fuzz::InputFile file;
    file.write(data, size);
    CurveTable curves;
    auto read = ReadShapesFile(curves, file.path());
    FUZZ_CHECK(read || !read.error().message.empty());
    auto parsed = ParseShapes({data, size});
    FUZZ_CHECK(!parsed || parsed->BytesUsed <= size);
    auto again = ParseShapes(SerializeShapes(curves));
    FUZZ_CHECK(again && again->Curves == curves);

    // The first few curves, plain and mirrored, at the smallest and largest piece size.
    Path path;
    Region region;
    const int shown = curves.NameableCount() < 4 ? curves.NameableCount() : 4;
    for (int c = 1; c <= shown; ++c) {
        for (int segmentSize : {10, 120}) {
            path.clear();
            TraceOutline(path, curves, segmentSize, c, kMirrorFlag + c, c, kMirrorFlag + c, 0, 0);
            Region::fromPath(path, region);
        }
    }
    return 0;
}
