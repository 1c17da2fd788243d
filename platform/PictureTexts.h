#pragma once
// What the player reads about a motif or background picture.
#include "platform/LoadedPicture.h"
#include "platform/PictureLimits.h"
#include "platform/Problem.h"

#include <string>

namespace tesselino {

inline const char* const kNoMotifText = "Bitte wählen Sie ein Motiv aus!";
inline const char* const kMotifTooLargeText =
    "Das gewählte Motiv ist zu groß!\n\nTesselino kann nur Motive mit den maximalen Abmessungen "
    "1600x1200 verarbeiten!\nBitte wählen Sie ein anderes Motiv aus.";
// Under the preview when "Große Motive verkleinern" is off.
inline const char* const kMotifNotShrunkText =
    "Das Motiv ist größer als 1600 x 1200 Pixel. Schalten Sie in den Optionen „Große Motive verkleinern“ ein "
    "oder wählen Sie ein anderes Motiv aus.";

// 12345678 as "12.345.678".
inline std::string GroupedNumber(std::int64_t value)
{
    const std::string digits = std::to_string(value < 0 ? -value : value);
    std::string grouped = value < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += '.';
        grouped += digits[i];
    }
    return grouped;
}

// Why a picture file could not be read, in one short sentence.
inline std::string PictureProblemText(const Problem& problem)
{
    switch (problem.kind) {
    case Problem::Kind::NotFound: return "Die Datei wurde nicht gefunden.";
    case Problem::Kind::AccessDenied: return "Die Datei darf nicht gelesen werden.";
    case Problem::Kind::Unsupported: return "Dieses Bildformat kann Tesselino nicht lesen.";
    case Problem::Kind::TooLarge:
        return "Das Bild ist zu groß: Tesselino liest Bilder bis " + std::to_string(kMaxPictureSide) + " x " +
               std::to_string(kMaxPictureSide) + " Pixel.";
    case Problem::Kind::TooLargeToHold:
        return "Das Bild ist zu groß: Bilder dieser Art muss Tesselino ganz in den Arbeitsspeicher laden und liest "
               "sie daher nur bis " +
               std::to_string(kMaxPicturePixels / 1000000) + " Megapixel.";
    case Problem::Kind::Incomplete: return "Die Bilddatei ist unvollständig.";
    case Problem::Kind::InvalidInput:
        if (problem.offset >= 0)
            return "Die Bilddatei ist bei Byte " + GroupedNumber(problem.offset) + " beschädigt.";
        return "Die Bilddatei ist beschädigt.";
    case Problem::Kind::Failed: break;
    }
    return "Die Datei kann nicht gelesen werden.";
}

// The new game dialog's notice on OK when the chosen file gave no motif.
inline std::string UnreadableMotifNotice(const std::string& fileName, const Problem& problem)
{
    return std::string(kNoMotifText) + "\n\n„" + fileName + "“ kann nicht geladen werden. " +
           PictureProblemText(problem);
}

// The size line of the new game dialog: "4032 x 3024, verkleinert auf 1600 x 1200",
// or only the picture's size when it is used as it is (or not at all).
inline std::string PictureSizeText(const LoadedPicture& picture, bool shrunkForUse = true)
{
    std::string text = std::to_string(picture.original.width) + " x " + std::to_string(picture.original.height);
    if (shrunkForUse && picture.scaled())
        text += ", verkleinert auf " + std::to_string(picture.picture.width()) + " x " +
                std::to_string(picture.picture.height());
    return text;
}

}  // namespace tesselino
