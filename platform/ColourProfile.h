#pragma once
// Converts pixels from a picture's embedded ICC profile to sRGB (Little CMS).
#include <cstdint>
#include <memory>
#include <span>

namespace tesselino {

class ColourProfile {
public:
    // A converter for RGB pictures tagged with this profile. Gives an inactive
    // converter (which leaves pixels alone, as sRGB) when the profile is
    // empty, unreadable or not an RGB profile.
    static ColourProfile FromIcc(std::span<const std::uint8_t> icc);

    // White point and primaries as CIE xy.
    struct Chromaticities {
        double whiteX, whiteY, redX, redY, greenX, greenY, blueX, blueY;
    };
    // A converter for pictures that state their encoding gamma (the exponent
    // they were encoded with, 1/2.2 for a usual screen picture) and maybe
    // their chromaticities, as PNG's gAMA and cHRM do; without them the
    // sRGB primaries and tone curve. Inactive when both say sRGB anyway.
    static ColourProfile FromGamma(double fileGamma, const Chromaticities* chromaticities);

    bool active() const { return transform_ != nullptr; }
    // Converts one row of blue, green, red pixels in place.
    void convertRow(std::uint8_t* bgr, int width) const;

private:
    struct Release {
        void operator()(void* transform) const;
    };
    std::unique_ptr<void, Release> transform_;
};

}  // namespace tesselino
