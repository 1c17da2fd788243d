/*
 * Maps each picture name to a file in the program folder, loads it through the platform loader and
 * turns it into a QImage that holds its own pixels. The large variant is found by inserting "@2x"
 * before the extension and is marked with device pixel ratio 2. The helpers for toolbar buttons,
 * the stone panel and the animation strip combine a normal and a large load, so a missing large
 * file only leaves a null image beside the normal one.
 */
#include "game/windows/kit/ProgramPictures.h"

#include "platform/LoadPicture.h"
#include "platform/ProgramFolder.h"
#include "widgets/PictureImage.h"
#include "widgets/TFloat.h"
#include "widgets/TTexturpanel.h"

#include <string>

namespace tesselino {

const char* ProgramPictureFile(ProgramPictureName name)
{
    switch (name) {
    case ProgramPictureName::Stone: return "stein3.bmp";
    case ProgramPictureName::ToolNew: return "float_neuesspiel.bmp";
    case ProgramPictureName::ToolNewInactive: return "float_neuesspiel_inaktiv.bmp";
    case ProgramPictureName::ToolLoad: return "float_spielladen.bmp";
    case ProgramPictureName::ToolLoadInactive: return "float_spielladen_inaktiv.bmp";
    case ProgramPictureName::ToolSave: return "float_spielspeichern.bmp";
    case ProgramPictureName::ToolSaveInactive: return "float_spielspeichern_inaktiv.bmp";
    case ProgramPictureName::ToolDesigner: return "float_kantendesigner.bmp";
    case ProgramPictureName::ToolDesignerInactive: return "float_kantendesigner_inaktiv.bmp";
    case ProgramPictureName::ToolOptions: return "float_optionen.bmp";
    case ProgramPictureName::ToolOptionsInactive: return "float_optionen_inaktiv.bmp";
    case ProgramPictureName::ToolHelp: return "float_hilfe.bmp";
    case ProgramPictureName::ToolHelpInactive: return "float_hilfe_inaktiv.bmp";
    case ProgramPictureName::ToolExit: return "float_beenden.bmp";
    case ProgramPictureName::ToolExitInactive: return "float_beenden_inaktiv.bmp";
    case ProgramPictureName::AnimationStrip: return "warten.bmp";
    case ProgramPictureName::AboutLarge: return "ueber1.jpg";
    case ProgramPictureName::AboutSmall: return "ueber2.jpg";
    }
    // Reached only for a value outside the listed names.
    return "";
}

QImage ProgramPicture(ProgramPictureName name)
{
    const auto picture = LoadPicture(ProgramFolder() + ProgramPictureFile(name), {});
    if (!picture)
        return {};
    return pictureImage(picture->picture).copy();  // the image keeps its own pixels
}

QImage ProgramPicture2x(ProgramPictureName name)
{
    std::string file = ProgramPictureFile(name);
    file.insert(file.rfind('.'), "@2x");
    const auto picture = LoadPicture(ProgramFolder() + file, {});
    if (!picture)
        return {};
    QImage image = pictureImage(picture->picture).copy();
    // With ratio 2, Qt draws the image at half its pixel size, so it covers the same area as the
    // normal picture.
    image.setDevicePixelRatio(2);
    return image;
}

void SetToolPictures(TFloat& button, ProgramPictureName active, ProgramPictureName inactive)
{
    button.setBitmap(ProgramPicture(active));
    button.setBitmapInactive(ProgramPicture(inactive));
    // Both large pictures go in one call, and either may be null where no @2x file exists.
    button.setBitmaps2x(ProgramPicture2x(active), ProgramPicture2x(inactive));
}

void SetStonePictures(TTexturpanel& panel)
{
    panel.setTexturbild(ProgramPicture(ProgramPictureName::Stone));
    panel.setTexturbild2x(ProgramPicture2x(ProgramPictureName::Stone));
}

QImage AnimationStripFor(qreal scale)
{
    // At scale 1 or below, or when the large file cannot be loaded, the normal strip is returned.
    if (scale > 1)
        if (QImage large = ProgramPicture2x(ProgramPictureName::AnimationStrip); !large.isNull())
            return large;
    return ProgramPicture(ProgramPictureName::AnimationStrip);
}

}  // namespace tesselino
