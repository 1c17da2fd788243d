#pragma once
// The save options dialog: player name, preview and motif in the file, and a
// comment with how to show it. Created once; its choices stay for the whole
// run, so the next save offers them again.
#include <QDialog>

#include "game/persistence/SaveGameToFile.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace tesselino {

class TLabel90;
class TMVButton;

class TformSpeicherOptionen : public QDialog {
    Q_OBJECT
public:
    explicit TformSpeicherOptionen(QWidget* parent = nullptr);

    // Shows the dialog modally, centred on the screen; true after "OK".
    // motifMustBeIncluded: the motif's path cannot be stored, so the motif
    // goes into the file in any case; the window says so.
    bool Execute(bool motifMustBeIncluded = false);

    // The results of the last showing.
    bool accepted() const { return accepted_; }
    SaveOptions options() const;

    // Puts a comment into the comment field and includes it.
    void offerComment(const QString& comment);
    // Name, comment and the two comment boxes as a resumed game had them.
    void restoreTexts(const SaveOptions& texts);

    QLineEdit* Edit1() const { return Edit1_; }  // comment
    QLineEdit* Edit2() const { return Edit2_; }  // player name
    QCheckBox* CheckBox1() const { return CheckBox1_; }
    QCheckBox* CheckBox2() const { return CheckBox2_; }
    QCheckBox* CheckBox3() const { return CheckBox3_; }
    QCheckBox* CheckBox4() const { return CheckBox4_; }
    QLabel* Label4() const { return Label4_; }
    TMVButton* MVButton1() const { return MVButton1_; }
    TMVButton* MVButton2() const { return MVButton2_; }
    TMVButton* MVButton3() const { return MVButton3_; }

private:
    void Edit1Change();     // the comment field
    void CheckBox3Click();  // "Kommentar einbinden"
    void MVButton1Click();  // "OK"
    void MVButton2Click();  // "Abbruch"
    void MVButton3Click();  // "Hilfe"

    bool accepted_ = false;
    TLabel90* Label901_ = nullptr;
    QLineEdit* Edit1_ = nullptr;
    QLineEdit* Edit2_ = nullptr;
    QCheckBox* CheckBox1_ = nullptr;
    QCheckBox* CheckBox2_ = nullptr;
    QCheckBox* CheckBox3_ = nullptr;
    QCheckBox* CheckBox4_ = nullptr;
    QLabel* Label4_ = nullptr;
    TMVButton* MVButton1_ = nullptr;
    TMVButton* MVButton2_ = nullptr;
    TMVButton* MVButton3_ = nullptr;
};

}  // namespace tesselino
