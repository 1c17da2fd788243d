#pragma once
// The pieces the game's fixed-size dialogs share: the window itself, the grey
// caption strip down the left side, and the colour buttons.
#include <QColor>
#include <QRect>
#include <QString>

class QDialog;
class QWidget;

namespace tesselino {

class TLabel90;
class TMVButton;

// A dialog of fixed size with title and close box only, in the kit's 8-point font.
void SetUpFixedDialog(QDialog& dialog, const QString& name, const QString& title, int width, int height);

// The caption strip "Label901" over the dialog's whole height; call it after SetUpFixedDialog.
TLabel90* MakeCaptionStrip(QDialog& dialog, const QString& caption);

TMVButton* MakeButton(QWidget* parent, const char* name, const QString& caption, QColor colour, QRect bounds);

}  // namespace tesselino
