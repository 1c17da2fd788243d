/*
 * Builds the save options dialog at fixed pixel positions and links its widgets: typing a comment
 * checks "Kommentar einbinden", whose toggled signal enables or disables the show-on-load box.
 * Execute shows the dialog modally, and only after "OK" does it write the preview, motif and
 * show-comment boxes to the settings, which the constructor reads back on the next run. When the
 * motif must go into the file, Execute checks and locks the motif box for that one showing and
 * then puts back the player's own choice. offerComment and restoreTexts fill the fields before a
 * showing; options() reads them afterwards.
 */
#include "game/windows/persistence/UnitSpeicherOptionen.h"

#include "game/persistence/Settings.h"
#include "game/windows/kit/CentreOnScreen.h"
#include "game/windows/kit/DialogParts.h"
#include "game/windows/kit/ShowHelpTopic.h"
#include "widgets/KitFont.h"
#include "widgets/TLabel90.h"
#include "widgets/TMVButton.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace tesselino {

namespace {

// Settings that remember the save options' boxes between runs.
constexpr const char* kRememberPreview = "Speichern_Vorschaubild";
constexpr const char* kRememberMotif = "Speichern_Puzzlebild";
constexpr const char* kRememberShowComment = "Speichern_KommentarAnzeigen";

}  // namespace

TformSpeicherOptionen::TformSpeicherOptionen(QWidget* parent) : QDialog(parent)
{
    SetUpFixedDialog(*this, QStringLiteral("formSpeicherOptionen"), QStringLiteral("Speicher-Optionen"), 443, 243);

    Label901_ = MakeCaptionStrip(*this, QStringLiteral(" Speicher-Optionen"));

    // Every x position starts past the caption strip, so a wider strip moves everything right. For
    // example, a 40-pixel strip gives left = 56.
    const int left = Label901_->width() + 16;
    auto* Label1 = new QLabel(QStringLiteral("Hier können Sie weitere Optionen"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(left, 10, 300, 16);
    auto* Label2 = new QLabel(QStringLiteral("zur Spielspeicherung angeben."), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(left, 26, 300, 16);

    auto* Label3 = new QLabel(QStringLiteral("Name des Spielers:"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setGeometry(left, 56, 110, 21);
    Edit2_ = new QLineEdit(this);
    Edit2_->setObjectName(QStringLiteral("Edit2"));
    Edit2_->setMaxLength(32);
    Edit2_->setGeometry(left + 115, 56, 200, 21);

    CheckBox1_ = new QCheckBox(QStringLiteral("Vorschaubild einbinden"), this);
    CheckBox1_->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1_->setGeometry(left, 88, 300, 18);
    CheckBox2_ = new QCheckBox(QStringLiteral("Puzzlebild einbinden"), this);
    CheckBox2_->setObjectName(QStringLiteral("CheckBox2"));
    CheckBox2_->setGeometry(left, 108, 300, 18);
    CheckBox3_ = new QCheckBox(QStringLiteral("Kommentar einbinden"), this);
    CheckBox3_->setObjectName(QStringLiteral("CheckBox3"));
    CheckBox3_->setGeometry(left, 128, 140, 18);
    Edit1_ = new QLineEdit(this);
    Edit1_->setObjectName(QStringLiteral("Edit1"));
    Edit1_->setMaxLength(64);
    // The width is 290 - left, so the field's right edge lands at left + 145 + 290 - left = 435
    // whatever the strip width. With left = 56 the field starts at 201 and is 234 wide, 8 pixels
    // short of the 443-pixel dialog.
    Edit1_->setGeometry(left + 145, 127, 250 - (left - 40), 21);
    CheckBox4_ = new QCheckBox(QStringLiteral("Kommentar beim Laden des Spiels anzeigen"), this);
    CheckBox4_->setObjectName(QStringLiteral("CheckBox4"));
    CheckBox4_->setGeometry(left + 16, 150, 330, 18);
    // The comment box starts unchecked, and toggled only fires on a change, so CheckBox3Click does
    // not run here; the box is disabled by hand to match.
    CheckBox4_->setEnabled(false);
    Label4_ = new QLabel(QStringLiteral("Der Pfad des Motivs enthält Zeichen, die ein Spielstand nicht "
                                        "speichern kann. Das Puzzlebild wird deshalb eingebunden."),
                         this);
    Label4_->setObjectName(QStringLiteral("Label4"));
    // The width keeps the notice 10 pixels clear of the dialog's right edge; it stays hidden until
    // Execute is told the motif must be included.
    Label4_->setGeometry(left, 170, 443 - left - 10, 28);
    Label4_->setWordWrap(true);
    Label4_->hide();

    const OkCancelHelpRow buttons = MakeOkCancelHelpRow(this, QPoint(left, 200), QSize(90, 28), 10);
    MVButton1_ = buttons.ok;
    MVButton2_ = buttons.cancel;
    MVButton3_ = buttons.help;

    // The boxes come back as the player left them at the last save.
    CheckBox1_->setChecked(ReadIntSetting(kRememberPreview, 0) != 0);
    // A missing setting reads as 0, so on a first run all three boxes start unchecked.
    CheckBox2_->setChecked(ReadIntSetting(kRememberMotif, 0) != 0);
    CheckBox4_->setChecked(ReadIntSetting(kRememberShowComment, 0) != 0);

    // textChanged also fires on setText, so offerComment and restoreTexts pass through Edit1Change
    // as well.
    connect(Edit1_, &QLineEdit::textChanged, this, &TformSpeicherOptionen::Edit1Change);
    connect(CheckBox3_, &QCheckBox::toggled, this, &TformSpeicherOptionen::CheckBox3Click);
    connect(MVButton1_, &TMVButton::clicked, this, &TformSpeicherOptionen::MVButton1Click);
    connect(MVButton2_, &TMVButton::clicked, this, &TformSpeicherOptionen::MVButton2Click);
    connect(MVButton3_, &TMVButton::clicked, this, &TformSpeicherOptionen::MVButton3Click);
}

bool TformSpeicherOptionen::Execute(bool motifMustBeIncluded)
{
    // Reset first, so that "Abbruch" or closing the window makes this showing return false.
    accepted_ = false;
    // The player's own choice comes back for the next game.
    const bool motifChosen = CheckBox2_->isChecked();
    if (motifMustBeIncluded)
        CheckBox2_->setChecked(true);
    // The box stays locked while it is forced on, so the player cannot uncheck a motif that must
    // be embedded.
    CheckBox2_->setEnabled(!motifMustBeIncluded);
    Label4_->setVisible(motifMustBeIncluded);
    CentreOnScreen(this);
    exec();
    if (accepted_) {
        // Only an accepted showing is remembered. When the motif was forced, the earlier choice is
        // stored instead of the forced tick.
        const RegistryValue values[] = {
            {kRememberPreview, CheckBox1_->isChecked() ? "1" : "0"},
            {kRememberMotif, (motifMustBeIncluded ? motifChosen : CheckBox2_->isChecked()) ? "1" : "0"},
            {kRememberShowComment, CheckBox4_->isChecked() ? "1" : "0"},
        };
        if (!WriteSettings(values)) {
            // Only a convenience for the next run: the save itself goes on.
        }
    }
    // This runs after the dialog closes, whether it was accepted or not, so the next showing
    // starts from the player's own state.
    if (motifMustBeIncluded) {
        CheckBox2_->setChecked(motifChosen);
        CheckBox2_->setEnabled(true);
    }
    return accepted_;
}

// Reads the widgets as they stand now, including any change Execute made after the dialog closed.
SaveOptions TformSpeicherOptionen::options() const
{
    SaveOptions o;
    o.PlayerName = Edit2_->text().toStdString();
    o.Comment = Edit1_->text().toStdString();
    o.CommentIncluded = CheckBox3_->isChecked();
    o.ShowCommentOnLoad = CheckBox4_->isChecked();
    o.PreviewIncluded = CheckBox1_->isChecked();
    o.MotifIncluded = CheckBox2_->isChecked();
    return o;
}

void TformSpeicherOptionen::offerComment(const QString& comment)
{
    Edit1_->setText(comment);
    // Checked explicitly because setText emits no textChanged when the text is already the same.
    CheckBox3_->setChecked(true);
}

void TformSpeicherOptionen::restoreTexts(const SaveOptions& texts)
{
    Edit2_->setText(QString::fromStdString(texts.PlayerName));
    Edit1_->setText(QString::fromStdString(texts.Comment));
    // The stored flag is set after the text, so it overrides the tick that Edit1Change may have
    // just set from setText.
    CheckBox3_->setChecked(texts.CommentIncluded);
    CheckBox4_->setChecked(texts.ShowCommentOnLoad);
    // Called directly so the show-on-load box follows even when setChecked changed nothing and no
    // toggled signal fired.
    CheckBox3Click();
}

void TformSpeicherOptionen::Edit1Change()
{
    // Any edit checks the box, even clearing the field to empty.
    CheckBox3_->setChecked(true);
}

// The second box keeps its checked state; it only follows whether a comment is included.
void TformSpeicherOptionen::CheckBox3Click()
{
    CheckBox4_->setEnabled(CheckBox3_->isChecked());
}

void TformSpeicherOptionen::MVButton1Click()
{
    // Set before done(), so Execute sees true once exec() returns.
    accepted_ = true;
    done(QDialog::Accepted);
}

void TformSpeicherOptionen::MVButton2Click()
{
    // accepted_ keeps the false that Execute set.
    done(QDialog::Rejected);
}

void TformSpeicherOptionen::MVButton3Click()
{
    ShowHelpTopic("spiele");
}

}  // namespace tesselino
