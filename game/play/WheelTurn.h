#pragma once
// Turns of a mouse wheel or touchpad (in eighths of a degree, 120 to a
// notch) into whole amounts in proportion to the angle. What a turn leaves
// over counts towards the next one in the same direction, so many small
// turns of a fine wheel add up to what one notch gives.
namespace tesselino {

class WheelTurn {
public:
    static constexpr int kNotch = 120;

    // The whole amount for a turn by angle, at perNotch for a full notch.
    int Take(int angle, int perNotch)
    {
        if ((angle > 0 && rest_ < 0) || (angle < 0 && rest_ > 0))
            rest_ = 0;  // turned back: what was left over goes
        rest_ += static_cast<long long>(angle) * perNotch;
        const long long whole = rest_ / kNotch;
        rest_ -= whole * kNotch;
        return static_cast<int>(whole);
    }

private:
    long long rest_ = 0;  // in 1/kNotch of the amount
};

}  // namespace tesselino
