/*
 * Maps each program picture name to its bitmap file in the program folder and loads it as a
 * QImage. A missing, unreadable or empty file gives a null QImage, so callers must expect an empty
 * picture.
 */
#include "game/play/ui/ProgramPictures.h"

#include "game/engine/LoadPicture.h"
#include "platform/ProgramFolder.h"
#include "widgets/PictureImage.h"

namespace tesselino {

const char* ProgramPictureFile(ProgramPictureName name)
{
    switch (name) {
    case ProgramPictureName::Stone: return "stein3.bmp";
    case ProgramPictureName::ToolNew: return "tb_neu.bmp";
    case ProgramPictureName::ToolNewInactive: return "tb_neu_inaktiv.bmp";
    case ProgramPictureName::ToolLoad: return "tb_laden.bmp";
    case ProgramPictureName::ToolLoadInactive: return "tb_laden_inaktiv.bmp";
    case ProgramPictureName::ToolSave: return "tb_speichern.bmp";
    case ProgramPictureName::ToolSaveInactive: return "tb_speichern_inaktiv.bmp";
    case ProgramPictureName::ToolDesigner: return "tb_designer.bmp";
    case ProgramPictureName::ToolDesignerInactive: return "tb_designer_inaktiv.bmp";
    case ProgramPictureName::ToolOptions: return "tb_optionen.bmp";
    case ProgramPictureName::ToolOptionsInactive: return "tb_optionen_inaktiv.bmp";
    case ProgramPictureName::ToolHelp: return "tb_hilfe.bmp";
    case ProgramPictureName::ToolHelpInactive: return "tb_hilfe_inaktiv.bmp";
    case ProgramPictureName::ToolExit: return "tb_beenden.bmp";
    case ProgramPictureName::ToolExitInactive: return "tb_beenden_inaktiv.bmp";
    case ProgramPictureName::AnimationStrip: return "warten.bmp";
    case ProgramPictureName::AboutLarge: return "ueber_gross.bmp";
    case ProgramPictureName::AboutSmall: return "ueber_klein.bmp";
    }
    // A value outside the listed names gets an empty file name, so the load below points at the
    // folder itself.
    return "";
}

QImage ProgramPicture(ProgramPictureName name)
{
    // The file name is appended to ProgramFolder() as it stands, with no separator added.
    const std::optional<Picture> picture = LoadPicture(ProgramFolder() + ProgramPictureFile(name));
    if (!picture || picture->empty())
        return {};
    return pictureImage(*picture).copy();  // the image keeps its own pixels
}

}  // namespace tesselino
