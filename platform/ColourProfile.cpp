/*
 * Builds Little CMS transforms that take a picture's 8-bit blue, green, red pixels from its own
 * colour space to sRGB. The source is either an embedded ICC profile or a stated gamma with
 * optional chromaticities. Each factory returns a ColourProfile that owns at most one transform in
 * transform_. When nothing usable is found it returns the empty object, and convertRow then leaves
 * rows untouched. Profiles are opened, used to create the transform and closed within the call, so
 * only the transform is kept.
 */
#include "platform/ColourProfile.h"

#include <lcms2.h>

namespace tesselino {

namespace {

// Little CMS reports bad profiles through a global handler; we only need to
// know that opening failed.
void IgnoreError(cmsContext, cmsUInt32Number, const char*)
{
}

}  // namespace

// Deleter for transform_, called by unique_ptr only for a non-null transform when the owning
// ColourProfile goes.
void ColourProfile::Release::operator()(void* transform) const
{
    cmsDeleteTransform(static_cast<cmsHTRANSFORM>(transform));
}

ColourProfile ColourProfile::FromIcc(std::span<const std::uint8_t> icc)
{
    ColourProfile result;
    // Shorter input cannot hold the 128-byte ICC header and the 4-byte tag count, so it never
    // reaches Little CMS.
    if (icc.size() < 132)  // a header and a tag count at least
        return result;
    // Set before opening, so a malformed profile only yields a null handle here.
    cmsSetLogErrorHandler(IgnoreError);
    cmsHPROFILE input = cmsOpenProfileFromMem(icc.data(), static_cast<cmsUInt32Number>(icc.size()));
    if (!input)
        return result;
    // Only RGB profiles fit the 8-bit BGR layout of the transform; any other colour space leaves
    // the converter inactive.
    if (cmsGetColorSpace(input) == cmsSigRgbData) {
        cmsHPROFILE srgb = cmsCreate_sRGBProfile();
        cmsHTRANSFORM transform = cmsCreateTransform(input, TYPE_BGR_8, srgb, TYPE_BGR_8, INTENT_PERCEPTUAL, 0);
        cmsCloseProfile(srgb);
        // A failed cmsCreateTransform gives null, which also leaves the converter inactive.
        result.transform_.reset(transform);
    }
    cmsCloseProfile(input);
    return result;
}

namespace {

constexpr ColourProfile::Chromaticities kSrgb{0.3127, 0.3290, 0.64, 0.33, 0.30, 0.60, 0.15, 0.06};

bool Near(double a, double b, double tolerance)
{
    return a > b - tolerance && a < b + tolerance;
}

bool IsSrgb(const ColourProfile::Chromaticities& c)
{
    const double mine[] = {c.whiteX, c.whiteY, c.redX, c.redY, c.greenX, c.greenY, c.blueX, c.blueY};
    const double srgb[] = {kSrgb.whiteX, kSrgb.whiteY, kSrgb.redX,  kSrgb.redY,
                           kSrgb.greenX, kSrgb.greenY, kSrgb.blueX, kSrgb.blueY};
    for (int i = 0; i < 8; ++i)
        if (!Near(mine[i], srgb[i], 0.002))
            return false;
    return true;
}

}  // namespace

ColourProfile ColourProfile::FromGamma(double fileGamma, const Chromaticities* chromaticities)
{
    ColourProfile result;
    const bool gammaGiven = fileGamma > 0;
    // A gamma of 0 or below means none was stated; a stated value outside 0.01 to 10 gives an
    // inactive converter.
    if (gammaGiven && (fileGamma < 0.01 || fileGamma > 10))
        return result;  // no picture means that; leave it alone
    // 1/2.2 is what an untagged screen picture means too: taken as sRGB.
    const bool usualGamma = !gammaGiven || Near(fileGamma, 1 / 2.2, 0.01);
    // Missing chromaticities count as sRGB, so then only the gamma can make the converter active.
    const Chromaticities c = chromaticities ? *chromaticities : kSrgb;
    // Example: gamma 0.4545, within 0.01 of 1/2.2, and all eight coordinates within 0.002 of sRGB
    // give no transform.
    if (usualGamma && IsSrgb(c))
        return result;
    cmsSetLogErrorHandler(IgnoreError);
    const cmsCIExyY white{c.whiteX, c.whiteY, 1.0};
    const cmsCIExyYTRIPLE primaries{{c.redX, c.redY, 1.0}, {c.greenX, c.greenY, 1.0}, {c.blueX, c.blueY, 1.0}};
    // Without a stated gamma the sRGB curve; with one, the plain power curve
    // that decodes it.
    const cmsFloat64Number srgbCurve[5] = {2.4, 1 / 1.055, 0.055 / 1.055, 1 / 12.92, 0.04045};
    // Example: fileGamma 1/1.8, about 0.556, builds the decoding curve x^1.8.
    cmsToneCurve* curve =
        gammaGiven ? cmsBuildGamma(nullptr, 1 / fileGamma) : cmsBuildParametricToneCurve(nullptr, 4, srgbCurve);
    if (!curve)
        return result;
    cmsToneCurve* curves[3] = {curve, curve, curve};
    cmsHPROFILE input = cmsCreateRGBProfile(&white, &primaries, curves);
    cmsFreeToneCurve(curve);
    if (!input)
        return result;
    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    cmsHTRANSFORM transform = cmsCreateTransform(input, TYPE_BGR_8, srgb, TYPE_BGR_8, INTENT_PERCEPTUAL, 0);
    cmsCloseProfile(srgb);
    cmsCloseProfile(input);
    result.transform_.reset(transform);
    return result;
}

void ColourProfile::convertRow(std::uint8_t* bgr, int width) const
{
    // Source and destination are the same buffer, so the row is converted in place; an inactive
    // converter or a width of 0 or less leaves it as it is.
    if (transform_ && width > 0)
        cmsDoTransform(static_cast<cmsHTRANSFORM>(transform_.get()), bgr, bgr, static_cast<cmsUInt32Number>(width));
}

}  // namespace tesselino
