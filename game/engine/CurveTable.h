#pragma once
// The curve shapes of piece sides, in slots 1..CurveCount (room for 255).
// Edge references hold the curve number in 6 bits, so only curves 1..63 can
// be named by a piece; further curves are kept (and written back) but never
// chosen for a new game.
#include <array>

#include "game/engine/CurveRecord.h"

namespace tesselino {

class CurveTable {
public:
    static constexpr int kCapacity = 255;
    static constexpr int kMaxNamedCurve = 63;

    int CurveCount() const { return count_; }
    // Curves that an edge reference can name: min(CurveCount, 63).
    int NameableCount() const { return count_ < kMaxNamedCurve ? count_ : kMaxNamedCurve; }
    bool Holds(int c) const { return c >= 1 && c <= count_; }

    // Curve c, 1 <= c <= CurveCount.
    CurveRecord& operator[](int c) { return slots_[c]; }
    const CurveRecord& operator[](int c) const { return slots_[c]; }

    void Clear() { count_ = 0; }
    // Adds a curve after the last one; returns its number, or 0 when full.
    int Append(const CurveRecord& curve);
    // Removes curve c; the curves behind it move up by one slot.
    void Remove(int c);

    friend bool operator==(const CurveTable& a, const CurveTable& b);

private:
    int count_ = 0;
    std::array<CurveRecord, kCapacity + 1> slots_{};
};

}  // namespace tesselino
