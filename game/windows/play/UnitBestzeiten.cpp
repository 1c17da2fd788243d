/*
 * Shows the kept best times modally in a fixed-size six-column list without selection. fill walks
 * BestTimes::All in its order and numbers places within each run of rows that share a motif
 * checksum and piece count, so the places rely on All keeping those entries next to each other.
 * fill also chooses the text above the list. Execute fills the window, centres it and runs it. The
 * OK button is both the default and the cancel button and accepts the dialog.
 */
#include "game/windows/play/UnitBestzeiten.h"

#include "game/engine/FormatPlayTime.h"
#include "game/persistence/BestTimes.h"
#include "game/windows/kit/CentreOnScreen.h"
#include "game/windows/kit/DialogParts.h"
#include "widgets/TLabel90.h"
#include "widgets/TMVButton.h"

#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>

namespace tesselino {

namespace {

constexpr int kWidth = 600;
constexpr int kHeight = 380;

// Names show on one row, whatever they hold.
QString OneRow(const std::string& text)
{
    QString out = QString::fromStdString(text);
    // Each UTF-16 unit below 0x20, and DEL, becomes a space, so a tab or line break in a name
    // cannot split its row.
    for (QChar& c : out)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QLatin1Char(' ');
    return out;
}

}  // namespace

TformBestzeiten::TformBestzeiten(QWidget* owner) : QDialog(owner)
{
    SetUpFixedDialog(*this, QStringLiteral("formBestzeiten"), QStringLiteral("Bestzeiten"), kWidth, kHeight);
    TLabel90* strip = MakeCaptionStrip(*this, QStringLiteral(" Bestzeiten"));
    // The content starts 12 px to the right of the caption strip.
    const int left = strip->width() + 12;

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(left, 8, kWidth - left - 12, 32);
    Label1->setWordWrap(true);

    ListView1 = new QTreeWidget(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    // The list ends 52 px above the bottom, which leaves room for the OK button at kHeight - 40.
    ListView1->setGeometry(left, 44, kWidth - left - 12, kHeight - 44 - 52);
    ListView1->setRootIsDecorated(false);
    ListView1->setAlternatingRowColors(true);
    ListView1->setSelectionMode(QAbstractItemView::NoSelection);
    ListView1->setHeaderLabels({QStringLiteral("Motiv"), QStringLiteral("Teile"), QStringLiteral("Platz"),
                                QStringLiteral("Zeit"), QStringLiteral("Spieler"), QStringLiteral("Datum")});
    // Only five widths are set: the last column, "Datum", stretches to fill the rest.
    const int widths[] = {150, 50, 42, 70, 110};
    for (int i = 0; i < 5; ++i)
        ListView1->setColumnWidth(i, widths[i]);
    ListView1->header()->setStretchLastSection(true);

    MVButton1 = MakeButton(this, "MVButton1", QStringLiteral("OK"), QColor(0, 255, 0),
                           QRect(kWidth - 12 - 90, kHeight - 40, 90, 28));
    MVButton1->setDefault(true);
    MVButton1->setCancel(true);
    connect(MVButton1, &TMVButton::clicked, this, &QDialog::accept);
}

void TformBestzeiten::fill(const BestTimes& times, const QString& note)
{
    ListView1->clear();
    const BestTime* previous = nullptr;
    int place = 0;
    for (const BestTime& t : times.All()) {
        // Entries A/100, A/100, A/200 get places 1, 2, 1: the third starts a new list because its
        // piece count differs. Entries of one puzzle that are not adjacent would each start again
        // at place 1.
        const bool samePuzzle =
            previous && previous->MotifChecksum == t.MotifChecksum && previous->PieceCount == t.PieceCount;
        place = samePuzzle ? place + 1 : 1;
        previous = &t;
        auto* row = new QTreeWidgetItem(ListView1);
        // The motif and piece count only on the first row of their list.
        row->setText(0, samePuzzle ? QString() : OneRow(t.MotifName));
        row->setText(1, samePuzzle ? QString() : QString::number(t.PieceCount));
        row->setText(2, QString::number(place));
        row->setText(3, QString::fromStdString(FormatExactPlayTime(t.PlayMs)));
        row->setText(4, OneRow(t.Player));
        row->setText(5, QString::fromStdString(GermanDate(t.Date)));
        for (int column : {1, 2, 3})
            row->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    }
    // A note takes precedence even when times holds entries; otherwise the text tells whether the
    // list is empty.
    if (!note.isEmpty())
        Label1->setText(note);
    else if (times.Empty())
        Label1->setText(QStringLiteral("Noch keine Bestzeiten. Jedes fertige Puzzle trägt seine Zeit hier ein."));
    else
        Label1->setText(QStringLiteral("Die zehn besten Zeiten für jedes Motiv und jede Teilezahl."));
}

void TformBestzeiten::Execute(const BestTimes& times, const QString& note)
{
    // fill runs before exec on every call, so a reused window shows the current times.
    fill(times, note);
    CentreOnScreen(this);
    exec();
}

}  // namespace tesselino
