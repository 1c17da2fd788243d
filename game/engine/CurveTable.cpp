/*
 * Keeps curves packed in slots 1..count, so appending fills the next slot and removing closes the
 * gap.
 */
#include "game/engine/CurveTable.h"

namespace tesselino {

int CurveTable::Append(const CurveRecord& curve)
{
    if (count_ >= kCapacity)
        return 0;
    ++count_;
    slots_[count_] = curve;
    return count_;
}

void CurveTable::Remove(int c)
{
    if (!Holds(c))
        return;
    for (int i = c; i < count_; ++i)
        slots_[i] = slots_[i + 1];
    // The freed last slot is reset so it keeps no old shape.
    slots_[count_] = CurveRecord{};
    --count_;
}

bool operator==(const CurveTable& a, const CurveTable& b)
{
    if (a.count_ != b.count_)
        return false;
    for (int c = 1; c <= a.count_; ++c)
        if (!(a.slots_[c] == b.slots_[c]))
            return false;
    return true;
}

}  // namespace tesselino
