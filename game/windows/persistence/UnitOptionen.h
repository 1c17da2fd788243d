#pragma once
// The options dialog: field background, the two colours of the store strip,
// the snap tolerance and the help format, on four pages.
#include <QColor>
#include <QDialog>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "game/persistence/GameOptions.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QTabWidget;

namespace tesselino {

class TLabel90;
class TMVButton;
class TSiebenSeg;
class UserDialogs;

class TformOptionen : public QDialog {
    Q_OBJECT
public:
    // Asks for a colour starting from the given one; no value when cancelled.
    using ColourChooser = std::function<std::optional<QColor>(const QColor& start, QWidget* parent)>;

    explicit TformOptionen(UserDialogs& dialogs, QWidget* parent = nullptr);

    void setColourChooser(ColourChooser chooser) { chooseColour_ = std::move(chooser); }

    // The options command: loads the dialog from the values, shows it and,
    // after "OK", takes over what the player changed.
    OptionsChange Execute(GameOptions& values);

    // Checked preview of the pattern and of the background, as painted.
    const QImage& patternPreview() const { return pattern_; }
    const QImage& backgroundPreview() const { return background_; }
    QColor panelColour(int panel) const { return panel == 1 ? colour1_ : colour2_; }

    void Button1Click();     // "..." beside the background picture
    void Image1Click();      // the background preview, like "..."
    void Panel1Click();      // "Erste Farbe"
    void Panel2Click();      // "Zweite Farbe"
    void TrackBar1Change();  // the snap tolerance slider
    void MVButton1Click();   // "OK"
    void MVButton2Click();   // "Abbruch"
    void MVButton3Click();   // "Hilfe"

    QTabWidget* PageControl1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* Button1 = nullptr;
    QLabel* Image1 = nullptr;
    QPushButton* Panel1 = nullptr;
    QPushButton* Panel2 = nullptr;
    QLabel* Image2 = nullptr;
    QSlider* TrackBar1 = nullptr;
    TSiebenSeg* SiebenSeg1 = nullptr;
    QRadioButton* RadioButton1 = nullptr;  // "HLP-Format (alt)"
    QRadioButton* RadioButton2 = nullptr;  // "CHM-Format (neu)"
    QCheckBox* CheckBox1 = nullptr;        // "Große Motive verkleinern"
    TMVButton* MVButton1 = nullptr;
    TMVButton* MVButton2 = nullptr;
    TMVButton* MVButton3 = nullptr;

    // The rectangle a picture of this size fills in a preview of that size:
    // scaled to fit within a 5-pixel margin and centred.
    static QRect PreviewTarget(int pictureWidth, int pictureHeight, int previewWidth, int previewHeight);

private:
    void showBackgroundPreview();
    void showPatternPreview();
    void choosePanelColour(QPushButton* panel, QColor& colour);
    void paintPanel(QPushButton* panel, const QColor& colour);

    UserDialogs& dialogs_;
    ColourChooser chooseColour_;
    TLabel90* Label901_ = nullptr;
    QColor colour1_;
    QColor colour2_;
    QImage pattern_;
    QImage background_;
    bool accepted_ = false;
};

}  // namespace tesselino
