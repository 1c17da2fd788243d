#include "game/windows/kit/ProgramPictures.h"

#include "platform/LoadPicture.h"
#include "platform/ProgramFolder.h"
#include "widgets/PictureImage.h"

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
    return "";
}

QImage ProgramPicture(ProgramPictureName name)
{
    const auto picture = LoadPicture(ProgramFolder() + ProgramPictureFile(name), {});
    if (!picture)
        return {};
    return pictureImage(picture->picture).copy();  // the image keeps its own pixels
}

}  // namespace tesselino
