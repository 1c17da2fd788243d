#include "game/persistence/CurveMerge.h"

#include <unordered_map>

#include "game/engine/EdgeCurves.h"

namespace tesselino {

Result<CurveMergePlan> PlanCurveMerge(const CurveTable& table, const CurveTable& fileCurves,
                                      std::span<const PieceRecord> pieces)
{
    CurveMergePlan plan;
    plan.Table = table;
    const int n = fileCurves.CurveCount();
    plan.NewNumber.assign(static_cast<std::size_t>(n) + 1, 0);

    // Best nameable number per shape, and whether the shape is in the table at all.
    std::unordered_map<std::uint32_t, std::int32_t> nameable;
    std::unordered_map<std::uint32_t, bool> known;
    auto note = [&](std::uint32_t fingerprint, int number) {
        known[fingerprint] = true;
        if (number <= CurveTable::kMaxNamedCurve)
            nameable[fingerprint] = number;  // numbers rise, so the last one is the highest
    };
    for (int c = 1; c <= table.CurveCount(); ++c)
        note(CurveFingerprint(table[c]), c);

    for (int i = 1; i <= n; ++i)
        if (!known.count(CurveFingerprint(fileCurves[i]))) {
            plan.AddsCurves = true;
            break;
        }

    for (int i = 1; i <= n; ++i) {
        const std::uint32_t fingerprint = CurveFingerprint(fileCurves[i]);
        if (known.count(fingerprint))
            continue;
        const int number = plan.Table.Append(fileCurves[i]);
        if (number != 0)
            note(fingerprint, number);
    }
    for (int i = 1; i <= n; ++i) {
        auto it = nameable.find(CurveFingerprint(fileCurves[i]));
        plan.NewNumber[i] = it == nameable.end() ? 0 : it->second;
    }

    // Every curve a piece uses must have a number an edge reference can hold.
    for (std::size_t p = 0; p < pieces.size(); ++p) {
        const PieceRecord& r = pieces[p];
        for (std::int32_t e : {r.EdgeTop, r.EdgeRight, r.EdgeBottom, r.EdgeLeft}) {
            const int c = e & (kMirrorFlag - 1);
            if (e > 0 && e <= 127 && c >= 1 && c <= n && plan.NewNumber[c] == 0)
                return Fail("curve " + std::to_string(c) + " of the saved game, used by piece " +
                            std::to_string(p + 1) + ", finds no place among the first " +
                            std::to_string(CurveTable::kMaxNamedCurve) + " curves of the program");
        }
    }
    return plan;
}

std::int32_t RemapEdgeReference(std::int32_t r, const std::vector<std::int32_t>& newNumber)
{
    // Bit 6 is the mirror flag, so plain references end at 63 even when the
    // file holds more curves.
    const std::int32_t n = static_cast<std::int32_t>(newNumber.size()) - 1;
    if (r <= 0 || r > 127)
        return r;
    const std::int32_t c = r & (kMirrorFlag - 1);
    if (c < 1 || c > n)
        return r;
    return newNumber[c] + (r & kMirrorFlag);
}

}  // namespace tesselino
