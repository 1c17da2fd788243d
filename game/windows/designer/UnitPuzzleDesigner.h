#pragma once
// The edge designer: shows one curve of the curve table as the top side of a
// cell, with its mirror, and lets the player drag its 14 points on a 10-unit
// grid, copy it into a new curve or delete it. Every change goes straight
// into the table, which the main window writes to the shapes file at close.
// "Neues Teil" refuses, with a message, once the table holds 63 curves (edge
// references cannot name more); "Teil löschen" refuses to delete the only
// curve, since new games need one.
#include <QDialog>
#include <QImage>
#include <QPoint>

#include <array>

#include "game/engine/CurvePoint.h"
#include "game/engine/CurveRecord.h"

class QPushButton;
class QSpinBox;

namespace tesselino {

class CurveTable;
class PaintBox;
class TFloat;
class TLabel90;
class TTexturpanel;
class UserDialogs;

class TformPuzzleDesigner : public QDialog {
    Q_OBJECT
public:
    static constexpr int kClientWidth = 578;
    static constexpr int kDrawingSize = 450;
    static constexpr int kOffset = 100;  // curve point (x, y) is drawn at (x + 100, y + 100)

    TformPuzzleDesigner(CurveTable& curves, UserDialogs& dialogs, QWidget* parent = nullptr);

    // Refuses while a game runs; otherwise starts on curve 1 and shows the
    // window modally.
    void Open(bool gameRunning);
    // Starts on curve 1 without showing the window (Open does this first).
    void prepare();

    int currentCurve() const { return current_; }
    const QImage& picture() const { return picture_; }
    // The screen positions of P0..P13 as last drawn.
    const std::array<QPoint, CurveRecord::kStoredPoints>& handles() const { return handles_; }
    // The point under a screen position (the last one that matches), or -1.
    int pointAt(int x, int y) const;

    // Nearest multiple of 10, halves toward the greater value.
    static int SnapToGrid(int value);

    void PaintBox1MouseDown(Qt::MouseButton button, int x, int y);
    void PaintBox1MouseMove(int x, int y);
    void PaintBox1MouseUp(Qt::MouseButton button, int x, int y);
    void SpinEdit1Change(int value);
    void Button1Click();  // "Neues Teil"
    void Button2Click();  // "Teil löschen"
    void Float1Click();   // "Hilfe"
    void Float2Click();   // "Beenden"

    QSpinBox* SpinEdit1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    PaintBox* PaintBox1 = nullptr;
    TFloat* Float1 = nullptr;
    TFloat* Float2 = nullptr;
    TTexturpanel* Texturpanel1 = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void FormResize();
    void Draw();
    void selectCurve(int c);

    CurveTable& curves_;
    UserDialogs& dialogs_;
    TLabel90* Label901_ = nullptr;
    int current_ = 1;
    QImage picture_;
    std::array<QPoint, CurveRecord::kStoredPoints> handles_{};
    int dragged_ = -1;
    CurvePoint dragStart_{};
    QPoint mouseStart_;
};

}  // namespace tesselino
