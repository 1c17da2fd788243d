#pragma once
// What the player reads about a motif or background picture.
#include "platform/LoadedPicture.h"
#include "platform/Problem.h"

#include <string>

namespace tesselino {

inline const char* const kNoMotifText = "Bitte wählen Sie ein Motiv aus!";
inline const char* const kMotifTooLargeText =
    "Das gewählte Motiv ist zu groß!\n\nTesselino kann nur Motive mit den maximalen Abmessungen "
    "1600x1200 verarbeiten!\nBitte wählen Sie ein anderes Motiv aus.";

// Why a picture file could not be read, in one short sentence.
inline std::string PictureProblemText(const Problem& problem)
{
    switch (problem.kind) {
    case Problem::Kind::NotFound: return "Die Datei wurde nicht gefunden.";
    case Problem::Kind::AccessDenied: return "Die Datei darf nicht gelesen werden.";
    case Problem::Kind::Unsupported: return "Dieses Bildformat kann Tesselino nicht lesen.";
    case Problem::Kind::TooLarge: return "Das Bild ist zu groß.";
    default: return "Die Datei ist beschädigt oder unvollständig.";
    }
}

// The size line of the new game dialog: "4032 x 3024, verkleinert auf 1600 x 1200",
// or only the picture's size when it is used as it is.
inline std::string PictureSizeText(const LoadedPicture& picture)
{
    std::string text = std::to_string(picture.original.width) + " x " + std::to_string(picture.original.height);
    if (picture.scaled())
        text += ", verkleinert auf " + std::to_string(picture.picture.width()) + " x " +
                std::to_string(picture.picture.height());
    return text;
}

}  // namespace tesselino
