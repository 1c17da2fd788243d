/*
 * The end-of-game dialog, of fixed size: a caption strip, an information icon, the congratulation,
 * a two-column table made of two labels side by side, a remark and three buttons. Each button
 * stores its CompletionChoice through choose and accepts the dialog. Execute resets the choice to
 * Ok before exec, so closing the window by any other means returns Ok. fill takes the table rows
 * from CompletionRows and the remark from CompletionRemark.
 */
#include "game/windows/play/UnitFertig.h"

#include "game/play/CompletionTexts.h"
#include "game/play/SurfaceTexts.h"
#include "game/windows/kit/CentreOnScreen.h"
#include "game/windows/kit/DialogParts.h"
#include "widgets/KitFont.h"
#include "widgets/TLabel90.h"
#include "widgets/TMVButton.h"

#include <QLabel>
#include <QStyle>

namespace tesselino {

namespace {

constexpr int kWidth = 470;
constexpr int kHeight = 240;

QLabel* AddLabel(QWidget* parent, const char* name, QRect bounds, const QFont& font)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(bounds);
    label->setFont(font);
    // Plain text keeps a "<" or "&" in a player name or path from being read as markup.
    label->setTextFormat(Qt::PlainText);  // names and paths are never markup
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

}  // namespace

TformFertig::TformFertig(QWidget* owner) : QDialog(owner)
{
    SetUpFixedDialog(*this, QStringLiteral("formFertig"), QString::fromUtf8(kCongratulationCaption), kWidth, kHeight);
    TLabel90* strip = MakeCaptionStrip(*this, QStringLiteral(" Geschafft!"));
    const int left = strip->width() + 14;

    auto* icon = new QLabel(this);
    icon->setGeometry(left, 14, 32, 32);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));

    const int text = left + 44;
    Label1 = AddLabel(this, "Label1", QRect(text, 12, kWidth - text - 12, 48), kitFont(8));
    Label1->setWordWrap(true);
    Label2 = AddLabel(this, "Label2", QRect(text, 72, 70, 60), kitFont(9));
    // Label2 and Label3 hold the same rows joined line by line. Neither wraps, so row i stays on
    // line i in both and each label sits beside its value.
    Label3 = AddLabel(this, "Label3", QRect(text + 74, 72, kWidth - text - 86, 60), kitFont(9, true));
    Label4 = AddLabel(this, "Label4", QRect(text, 138, kWidth - text - 12, 36), kitFont(8));
    Label4->setWordWrap(true);

    const int y = kHeight - 44;
    MVButton1 = MakeButton(this, "MVButton1", QStringLiteral("OK"), QColor(0, 255, 0), QRect(text, y, 80, 28));
    MVButton1->setDefault(true);
    // Escape triggers OK too, so it returns CompletionChoice::Ok.
    MVButton1->setCancel(true);
    MVButton2 = MakeButton(this, "MVButton2", QString::fromUtf8(kCompletionNewGame), QColor(255, 255, 0),
                           QRect(text + 88, y, 110, 28));
    MVButton3 = MakeButton(this, "MVButton3", QString::fromUtf8(kCompletionExport), QColor(0, 255, 255),
                           QRect(text + 206, y, 130, 28));
    connect(MVButton1, &TMVButton::clicked, this, [this] { choose(CompletionChoice::Ok); });
    connect(MVButton2, &TMVButton::clicked, this, [this] { choose(CompletionChoice::NewGame); });
    connect(MVButton3, &TMVButton::clicked, this, [this] { choose(CompletionChoice::ExportPicture); });
}

void TformFertig::fill(const QString& caption, const QString& text, const CompletionReport& report)
{
    setWindowTitle(caption);
    Label1->setText(text);
    QString labels, values;
    // Rows "Zeit" and "Teile" give "Zeit\nTeile\n"; trimmed drops the trailing newline, along with
    // any whitespace at either end.
    for (const auto& [label, value] : CompletionRows(report)) {
        labels += QString::fromStdString(label) + QLatin1Char('\n');
        values += QString::fromStdString(value) + QLatin1Char('\n');
    }
    Label2->setText(labels.trimmed());
    Label3->setText(values.trimmed());
    Label4->setText(QString::fromStdString(CompletionRemark(report)));
}

CompletionChoice TformFertig::Execute(const QString& caption, const QString& text, const CompletionReport& report)
{
    fill(caption, text, report);
    // The reset matters when the dialog is reused: otherwise a close box could return the choice
    // of the previous run.
    choice_ = CompletionChoice::Ok;
    CentreOnScreen(this);
    // OK starts with the focus, so Enter and Space act on it.
    MVButton1->setFocus();
    exec();
    return choice_;
}

void TformFertig::choose(CompletionChoice choice)
{
    choice_ = choice;
    // choice_ is set before accept ends exec, so Execute reads it once exec returns.
    accept();
}

}  // namespace tesselino
