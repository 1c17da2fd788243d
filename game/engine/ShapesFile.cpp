/*
 * Converts curve tables to and from the shapes file layout, a ShapesHeader followed by fixed-size
 * curve records. ParseShapes is the strict reader for bytes embedded in larger data: it reports
 * how many bytes it used and fails on any shortfall. ReadShapesFile is the lenient reader for the
 * file on disk: ReadableCurves keeps whatever whole, in-range records survive. Any failure there
 * installs the built-in curves, so the table is never left empty or half-filled. Writing
 * serializes the table and passes the bytes to WriteFileAtomically.
 */
#include "game/engine/ShapesFile.h"

#include <algorithm>
#include <cstring>
#include <fstream>

#include "game/engine/EdgeCurves.h"
#include "game/engine/ShapesHeader.h"
#include "platform/FileBytes.h"
#include "platform/Problem.h"

namespace tesselino {

namespace {

// The byte count of a full table, header plus one record per table slot; ReadShapesFile never
// reads past it.
constexpr std::size_t kLargestShapes = sizeof(ShapesHeader) + CurveTable::kCapacity * sizeof(CurveRecord);

}  // namespace

Result<ParsedShapes> ParseShapes(std::span<const std::uint8_t> bytes)
{
    // The 52 in the message is sizeof(ShapesHeader), as ShapesHeader.h asserts.
    if (bytes.size() < sizeof(ShapesHeader))
        return Fail("the shapes header is cut short: " + std::to_string(bytes.size()) + " of 52 bytes");
    ShapesHeader header;
    std::memcpy(&header, bytes.data(), sizeof header);
    const std::int32_t count = header.CurveCount;
    if (count < 0 || count > CurveTable::kCapacity)
        return Fail("the shapes header announces " + std::to_string(count) +
                    " curves; 0 to 255 fit into the curve table");
    const std::size_t needed = sizeof(ShapesHeader) + static_cast<std::size_t>(count) * sizeof(CurveRecord);
    if (bytes.size() < needed) {
        // Only reached when fewer bytes than needed exist. For example, 292 bytes announcing 3
        // curves need 412, and (292 - 52) / 120 = 2 gives "after 2 of 3 curves".
        const std::size_t whole = (bytes.size() - sizeof(ShapesHeader)) / sizeof(CurveRecord);
        return Fail("the curve records end after " + std::to_string(whole) + " of " + std::to_string(count) +
                    " curves");
    }
    ParsedShapes parsed;
    const std::uint8_t* record = bytes.data() + sizeof(ShapesHeader);
    // Curve numbers run from 1, matching the table's 1-based indexing in SerializeShapes.
    for (int c = 1; c <= count; ++c, record += sizeof(CurveRecord)) {
        CurveRecord curve;
        // Only the points are taken from each record, and the stride is the record size; unlike
        // ReadableCurves, no coordinate range is checked here.
        std::memcpy(curve.P.data(), record, sizeof curve.P);  // the reserved bytes stay zero
        parsed.Curves.Append(curve);
    }
    parsed.BytesUsed = needed;
    return parsed;
}

std::vector<std::uint8_t> SerializeShapes(const CurveTable& curves)
{
    ShapesHeader header;
    header.CurveCount = curves.CurveCount();
    // The header's other fields keep their defaults (magic, version, record size, blank padding);
    // only the count is set.
    std::vector<std::uint8_t> bytes(sizeof header + curves.CurveCount() * sizeof(CurveRecord));
    std::memcpy(bytes.data(), &header, sizeof header);
    std::uint8_t* out = bytes.data() + sizeof header;
    for (int c = 1; c <= curves.CurveCount(); ++c, out += sizeof(CurveRecord)) {
        // A fresh record with only P assigned, so every byte written beyond the points is the
        // record's default.
        CurveRecord curve;
        curve.P = curves[c].P;
        std::memcpy(out, &curve, sizeof curve);
    }
    return bytes;
}

namespace {

// The curves a shapes file holds: as many as its header announces, as far as
// whole records reach, and no more than the table takes. A file cut short by
// a failed copy or a full disk keeps what survived.
Result<CurveTable> ReadableCurves(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() < sizeof(ShapesHeader))
        return Fail("the shapes header is cut short: " + std::to_string(bytes.size()) + " of 52 bytes",
                    Problem::Kind::InvalidInput);
    ShapesHeader header;
    std::memcpy(&header, bytes.data(), sizeof header);
    const std::int32_t count = header.CurveCount;
    if (count < 0)
        return Fail("the shapes header announces " + std::to_string(count) + " curves", Problem::Kind::InvalidInput);
    // Whole records only: a trailing partial record is ignored. For example, count 10 with 52 + 3
    // × 120 + 50 bytes gives present 3 and kept 3; count 300 with enough bytes is capped at the
    // table capacity.
    const std::size_t present = (bytes.size() - sizeof(ShapesHeader)) / sizeof(CurveRecord);
    const std::size_t kept =
        std::min({static_cast<std::size_t>(count), present, static_cast<std::size_t>(CurveTable::kCapacity)});
    CurveTable curves;
    const std::uint8_t* record = bytes.data() + sizeof(ShapesHeader);
    for (std::size_t c = 1; c <= kept; ++c, record += sizeof(CurveRecord)) {
        CurveRecord curve;
        std::memcpy(curve.P.data(), record, sizeof curve.P);  // the reserved bytes stay zero
        // One out-of-range point rejects the whole file, including curves that were fine before
        // it, so the caller falls back to the built-in curves.
        for (const CurvePoint& pt : curve.P)
            if (pt.x < -kMaxCurveCoordinate || pt.x > kMaxCurveCoordinate || pt.y < -kMaxCurveCoordinate ||
                pt.y > kMaxCurveCoordinate)
                return Fail("curve " + std::to_string(c) + " has the point (" + std::to_string(pt.x) + ", " +
                                std::to_string(pt.y) + "), far outside the edge space",
                            Problem::Kind::InvalidInput);
        curves.Append(curve);
    }
    return curves;
}

}  // namespace

Result<void> ReadShapesFile(CurveTable& curves, const std::filesystem::path& file)
{
    // Every failure path goes through here. The table always ends up holding the built-in curves,
    // while the caller still receives the reason.
    const auto fallBack = [&curves](const std::string& why) -> Result<void> {
        InstallBuiltInCurves(curves);
        return Fail(why + "; the built-in curves are used");
    };
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return fallBack("cannot open the shapes file \"" + file.string() + "\"");
    // Nothing beyond the largest table that fits is ever needed.
    std::vector<std::uint8_t> bytes(kLargestShapes);
    // A file shorter than the buffer sets eof and fail but not bad. Only bad counts as a read
    // error, and gcount then gives the bytes actually read.
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (in.bad())
        return fallBack("cannot read the shapes file \"" + file.string() + "\"");
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    auto read = ReadableCurves(bytes);
    if (!read)
        return fallBack(WithContext(read.error(), "shapes file \"" + file.string() + "\"").message);

    // The table is replaced only after every kept record has passed the checks.
    curves = *read;
    return {};
}

Result<void> WriteShapesFile(const CurveTable& curves, const std::filesystem::path& file)
{
    return WriteFileAtomically(file.string(), SerializeShapes(curves));
}

}  // namespace tesselino
