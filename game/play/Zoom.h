#pragma once
// The zoom of the field view: a ratio of small integers, one view pixel per
// ratio of field pixels. The steps are those the view offers; every
// conversion between view and field coordinates goes through here.
#include <array>

#include "platform/Geometry.h"

namespace tesselino {

struct Zoom {
    int Num = 1;  // view pixels ...
    int Den = 1;  // ... per this many field pixels

    int Percent() const { return (200 * Num + Den) / (2 * Den); }
    bool Identity() const { return Num == Den; }

    // Field pixels from view pixels, rounded down (also below zero).
    int ToField(int view) const { return FloorDiv(static_cast<long long>(view) * Den, Num); }
    // View pixels needed to show field pixels, rounded up.
    int ToViewCeil(int field) const { return -FloorDiv(-static_cast<long long>(field) * Num, Den); }
    int ToViewFloor(int field) const { return FloorDiv(static_cast<long long>(field) * Num, Den); }

    friend bool operator==(const Zoom&, const Zoom&) = default;
    // Compares the ratios, not the terms.
    bool SmallerThan(Zoom other) const
    {
        return static_cast<long long>(Num) * other.Den < static_cast<long long>(other.Num) * Den;
    }

    static int FloorDiv(long long a, long long b)
    {
        const long long q = a / b;
        return static_cast<int>(q * b > a ? q - 1 : q);
    }
};

// Below 25 % the steps shrink faster, so that the whole field fits a small window.
inline constexpr std::array<Zoom, 11> kZoomSteps{
    {{1, 8}, {1, 6}, {1, 5}, {1, 4}, {1, 3}, {1, 2}, {2, 3}, {3, 4}, {1, 1}, {3, 2}, {2, 1}}};
// The farthest out the view goes (1 : kMaxZoomOut), when the field fits no step.
inline constexpr int kMaxZoomOut = 32;

// The step of a percentage (13, 17, 20, 25, 33, 50, 67, 75, 100, 150, 200);
// below the smallest step the nearest 1 : n; 100 % for any other.
Zoom ZoomFromPercent(int percent);
// The next step in or out from any zoom; the same at the end of the steps.
Zoom ZoomIn(Zoom zoom);
Zoom ZoomOut(Zoom zoom);
// The largest step that shows the whole field in a view of that size, or
// when none does the largest 1 : n that does (1 : kMaxZoomOut at most).
Zoom ZoomToFit(int viewWidth, int viewHeight, int fieldWidth, int fieldHeight);

// The product of two ratios in lowest terms: a zoom at a display scale
// gives the device pixels per field pixel.
Zoom ZoomTimes(Zoom a, Zoom b);
// A display's device pixels per view pixel as a ratio in quarters (1.5 is
// 3 : 2); 1 : 1 for anything below a quarter or not a number.
Zoom DisplayScaleOf(double devicePixelRatio);

}  // namespace tesselino
