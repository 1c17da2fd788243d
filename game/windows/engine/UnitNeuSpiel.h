#pragma once
// The new game dialog: motif with preview, piece size, depth and intensity
// of the relief, the resulting piece count and a sample piece cut and shaded
// exactly as the game will. It refuses choices the game cannot make.
#include "platform/LoadedPicture.h"
#include "platform/Problem.h"

#include <QDialog>

#include <memory>
#include <optional>
#include <string>

#include "game/engine/NewGameCommand.h"
#include "platform/Picture.h"

class QLabel;
class QLineEdit;
class QScrollBar;
class QTimer;

namespace tesselino {

class GameState;
class PaintBox;
class PieceCountBox;
class RandomGenerator;
class TMVButton;
class UserDialogs;

class TformNeuSpiel : public QDialog {
    Q_OBJECT
public:
    // The curves of the sample piece come from the game's curve table.
    TformNeuSpiel(const GameState& game, UserDialogs& dialogs, RandomGenerator& random, QWidget* owner = nullptr);
    ~TformNeuSpiel() override;

    // What the new game command does with the dialog: the starting values
    // are set while the preview is held back, the dialog runs, and a
    // confirmed close gives the choice.
    std::optional<NewGameChoice> Run(const NewGameSettings& settings);

    // Clears confirmed, centres the window, shows it modally; returns confirmed.
    bool Execute();

    // The controls' values.
    QString pathText() const;
    int pieceSize() const;
    int effectDepth() const;
    int effectIntensity() const;
    const Picture* motif() const { return motif_ ? &motif_->picture : nullptr; }
    const std::string& motifPath() const { return motifPath_; }
    bool armed() const { return armed_; }
    QString labelText(const QString& name) const;
    const QImage& motifPreview() const { return motifPreview_; }
    const QImage& samplePreview() const { return samplePreview_; }

    // Handlers, named as the window's events.
    void Timer1Timer();     // the preview, 300 ms after the window shows
    void Button1Click();    // "..." beside "Motiv"
    void MVButton1Click();  // "OK"
    void MVButton3Click();  // "Abbruch"
    void MVButton2Click();  // "Hilfe"
    // "ungefähr N Teile": the piece size that gives about that many pieces.
    void pieceCountChanged(int wanted);
    void pieceCountStepped(int steps);
    PieceCountBox* pieceCountBox() const { return teileAnzahlSpinEdit_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void scrollBarChanged();
    void loadMotifAndUpdate();
    void updatePreview();
    // Why the motif cannot be taken as it is, for the line under the preview;
    // empty when it can.
    std::string motifRefusal() const;

    const GameState& game_;
    UserDialogs& dialogs_;
    RandomGenerator& random_;
    std::unique_ptr<GameState> sample_;  // scratch state for the sample piece
    std::optional<LoadedPicture> motif_;
    std::string motifPath_;               // the file motif_ was loaded from
    std::string triedPath_;               // the last file the dialog tried to load
    std::optional<Problem> loadProblem_;  // why it gave no motif
    bool confirmed_ = false;
    bool armed_ = false;

    QLineEdit* Edit1_ = nullptr;
    PaintBox* Image2_ = nullptr;
    PaintBox* Image1_ = nullptr;
    QScrollBar* teilegroesseScrollbar_ = nullptr;
    PieceCountBox* teileAnzahlSpinEdit_ = nullptr;
    QScrollBar* effektTiefeScrollbar_ = nullptr;
    QScrollBar* effektIntensitaetScrollbar_ = nullptr;
    QLabel* Label10_ = nullptr;
    QLabel* Label17_ = nullptr;
    QLabel* Label1_ = nullptr;
    QLabel* Label11_ = nullptr;
    QLabel* Label20_ = nullptr;  // the motif's own size and the size it is cut at
    QLabel* Label21_ = nullptr;  // why the motif cannot be taken
    QTimer* Timer1_ = nullptr;
    QImage motifPreview_;
    QImage samplePreview_;
};

}  // namespace tesselino
