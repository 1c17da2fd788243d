#pragma once
// The end of a game: the congratulation, word for word, and under it the
// exact time, the number of pieces and the best time of this motif, with
// the buttons "Neues Spiel", "Bild exportieren" and OK.
#include <QDialog>

#include "game/engine/CompletionReport.h"

class QLabel;

namespace tesselino {

class TMVButton;

class TformFertig : public QDialog {
    Q_OBJECT
public:
    explicit TformFertig(QWidget* owner = nullptr);

    // Fills the window, shows it modally, centred, and tells which button
    // closed it (the close box counts as OK).
    CompletionChoice Execute(const QString& caption, const QString& text, const CompletionReport& report);
    // Fills the window without showing it.
    void fill(const QString& caption, const QString& text, const CompletionReport& report);

    QLabel* Label1 = nullptr;        // the congratulation
    QLabel* Label2 = nullptr;        // labels of the rows
    QLabel* Label3 = nullptr;        // values of the rows
    QLabel* Label4 = nullptr;        // the remark on the best times
    TMVButton* MVButton1 = nullptr;  // "OK"
    TMVButton* MVButton2 = nullptr;  // "Neues Spiel"
    TMVButton* MVButton3 = nullptr;  // "Bild exportieren"

private:
    void choose(CompletionChoice choice);

    CompletionChoice choice_ = CompletionChoice::Ok;
};

}  // namespace tesselino
