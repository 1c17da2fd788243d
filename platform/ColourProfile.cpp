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

void ColourProfile::Release::operator()(void* transform) const
{
    cmsDeleteTransform(static_cast<cmsHTRANSFORM>(transform));
}

ColourProfile ColourProfile::FromIcc(std::span<const std::uint8_t> icc)
{
    ColourProfile result;
    if (icc.size() < 132)  // a header and a tag count at least
        return result;
    cmsSetLogErrorHandler(IgnoreError);
    cmsHPROFILE input = cmsOpenProfileFromMem(icc.data(), static_cast<cmsUInt32Number>(icc.size()));
    if (!input)
        return result;
    if (cmsGetColorSpace(input) == cmsSigRgbData) {
        cmsHPROFILE srgb = cmsCreate_sRGBProfile();
        cmsHTRANSFORM transform = cmsCreateTransform(input, TYPE_BGR_8, srgb, TYPE_BGR_8, INTENT_PERCEPTUAL, 0);
        cmsCloseProfile(srgb);
        result.transform_.reset(transform);
    }
    cmsCloseProfile(input);
    return result;
}

void ColourProfile::convertRow(std::uint8_t* bgr, int width) const
{
    if (transform_ && width > 0)
        cmsDoTransform(static_cast<cmsHTRANSFORM>(transform_.get()), bgr, bgr, static_cast<cmsUInt32Number>(width));
}

}  // namespace tesselino
