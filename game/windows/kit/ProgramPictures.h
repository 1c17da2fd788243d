#pragma once
// The pictures the windows take from the files beside the program: the stone
// texture, the toolbar pictures, the progress animation and the about box.
#include <QImage>

namespace tesselino {

class TFloat;
class TTexturpanel;

enum class ProgramPictureName {
    Stone,
    ToolNew,
    ToolNewInactive,
    ToolLoad,
    ToolLoadInactive,
    ToolSave,
    ToolSaveInactive,
    ToolDesigner,
    ToolDesignerInactive,
    ToolOptions,
    ToolOptionsInactive,
    ToolHelp,
    ToolHelpInactive,
    ToolExit,
    ToolExitInactive,
    AnimationStrip,
    AboutLarge,
    AboutSmall,
};

// The file name of a picture in the program folder.
const char* ProgramPictureFile(ProgramPictureName name);

// The picture, or a null image when its file is missing or unreadable (the
// windows then simply show no picture there).
QImage ProgramPicture(ProgramPictureName name);

// The picture drawn for displays of scale 2 (file name@2x.ext, twice the
// size, device pixel ratio 2), or a null image where there is none.
QImage ProgramPicture2x(ProgramPictureName name);

// Gives a toolbar button its two pictures, in both sizes.
void SetToolPictures(TFloat& button, ProgramPictureName active, ProgramPictureName inactive);

// Covers a panel with the stone texture, in both sizes.
void SetStonePictures(TTexturpanel& panel);

// The progress animation's strip in the size for a display of the scale:
// the large one above scale 1 where there is one.
QImage AnimationStripFor(qreal scale);

}  // namespace tesselino
