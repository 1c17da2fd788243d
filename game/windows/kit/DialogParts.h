#pragma once
// The pieces the game's fixed-size dialogs share: the window itself, the grey
// caption strip down the left side, and the colour buttons.
#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>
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

// A colour button with the kit's bold 9-point caption, or the plain one.
TMVButton* MakeButton(QWidget* parent, const char* name, const QString& caption, QColor colour, QRect bounds,
                      bool boldCaption = true);

struct OkCancelHelpRow {
    TMVButton* ok = nullptr;      // green, the default button
    TMVButton* cancel = nullptr;  // red, answers Esc
    TMVButton* help = nullptr;    // yellow
};

// The object names the row's buttons get; the new game dialog numbers them differently.
struct OkCancelHelpNames {
    const char* ok = "MVButton1";
    const char* cancel = "MVButton2";
    const char* help = "MVButton3";
};

// "OK", "Abbruch" and "Hilfe" side by side from `topLeft`, each `size` wide
// and high, `gap` pixels apart.
OkCancelHelpRow MakeOkCancelHelpRow(QWidget* parent, QPoint topLeft, QSize size, int gap,
                                    const OkCancelHelpNames& names = {}, bool boldCaption = true);

}  // namespace tesselino
