/*
 * Implements the dialog interface with Qt widgets. Message boxes get German button captions, and
 * the clicked button is mapped back to an answer. File dialogs are Qt's non-native ones, set up
 * from a request whose '|'-separated filter string is first turned into Qt name filters. The
 * picture, progress and completion calls go to callbacks the owner installs, with fallbacks when
 * none is set. Every box is parented to the active modal widget when one is open, and to the
 * stored parent otherwise.
 */
#include "game/windows/kit/QtUserDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>
#include <QStringList>

#include <map>

namespace tesselino {

// The ampersand marks the mnemonic letter, so Alt+J presses Yes and Alt+N presses No.
QString ButtonText(DialogAnswer button)
{
    switch (button) {
    case DialogAnswer::Ok: return QStringLiteral("OK");
    case DialogAnswer::Cancel: return QStringLiteral("Abbrechen");
    case DialogAnswer::Yes: return QStringLiteral("&Ja");
    case DialogAnswer::No: return QStringLiteral("&Nein");
    }
    return {};
}

namespace {

// Room for the icon and the buttons of a title bar beside its caption.
constexpr int kTitleBarButtonsWidth = 120;

// Error maps to Qt's Critical icon; the other kinds keep their names.
QMessageBox::Icon BoxIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::None: return QMessageBox::NoIcon;
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Error: return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

// The buttons in the order they are added. The last one is what Escape, the close box and an
// unmatched click return, so Cancel or No always comes last.
std::vector<DialogAnswer> ButtonsOf(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::Ok: return {DialogAnswer::Ok};
    case MessageButtons::OkCancel: return {DialogAnswer::Ok, DialogAnswer::Cancel};
    case MessageButtons::YesNo: return {DialogAnswer::Yes, DialogAnswer::No};
    case MessageButtons::YesNoCancel: return {DialogAnswer::Yes, DialogAnswer::No, DialogAnswer::Cancel};
    }
    return {DialogAnswer::Ok};
}

// The role decides where Qt places each button; only Cancel gets the reject role.
QMessageBox::ButtonRole RoleOf(DialogAnswer answer)
{
    switch (answer) {
    case DialogAnswer::Ok: return QMessageBox::AcceptRole;
    case DialogAnswer::Cancel: return QMessageBox::RejectRole;
    case DialogAnswer::Yes: return QMessageBox::YesRole;
    case DialogAnswer::No: return QMessageBox::NoRole;
    }
    return QMessageBox::AcceptRole;
}

}  // namespace

QtUserDialogs::QtUserDialogs(QWidget* parent) : parent_(parent)
{
}

QWidget* QtUserDialogs::owner() const
{
    // A box asked for from inside a dialog belongs over that dialog.
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return parent_;
}

DialogAnswer QtUserDialogs::showMessage(const std::string& caption, const std::string& text, MessageIcon icon,
                                        MessageButtons buttons, DialogAnswer defaultButton)
{
    QMessageBox box(owner());
    box.setWindowTitle(QString::fromStdString(caption));
    box.setTextFormat(Qt::PlainText);  // paths and names are never markup
    box.setText(QString::fromStdString(text));
    box.setIcon(BoxIcon(icon));
    // A short text makes a narrow box whose title bar cuts its caption
    // ("Kommentar des Spielers"): the box is made wide enough for the caption
    // and the title bar's buttons.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        // Example: a caption 150 pixels wide gives a spacer 270 wide, which becomes the box's
        // minimum content width.
        const int width = QFontMetrics(box.font()).horizontalAdvance(box.windowTitle()) + kTitleBarButtonsWidth;
        // The spacer takes a new last row spanning every column, with height 0, so it widens the
        // grid without adding visible space.
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());
    }

    const std::vector<DialogAnswer> answers = ButtonsOf(buttons);
    // Maps each added button back to its answer, so the clicked button can be turned into the
    // result.
    std::map<QAbstractButton*, DialogAnswer> byButton;
    for (DialogAnswer a : answers) {
        QPushButton* b = box.addButton(ButtonText(a), RoleOf(a));
        byButton[b] = a;
        // When defaultButton is not among the answers, no button is set as default here.
        if (a == defaultButton)
            box.setDefaultButton(b);
    }
    // Escape and the close box give the last button, as the seam promises.
    for (auto& [button, answer] : byButton)
        if (answer == answers.back())
            box.setEscapeButton(button);

    box.exec();
    // When no mapped button was clicked, the last answer of the list is returned.
    auto it = byButton.find(box.clickedButton());
    return it != byButton.end() ? it->second : answers.back();
}

QStringList QtUserDialogs::nameFilters(const std::string& filter)
{
    // Example: "Bilder (*.jpg;*.bmp)|*.jpg;*.bmp" splits into two parts and yields "Bilder (*.jpg
    // *.bmp)": the description loses its own parentheses, and the pattern part takes their place.
    const QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
    QStringList out;
    // Parts are taken in pairs of description and patterns; an odd last part without patterns is
    // skipped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString name = parts[i].trimmed();
        QString patterns = parts[i + 1].trimmed();
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // Qt reads the patterns from the parentheses of the description.
        const qsizetype open = name.lastIndexOf(QLatin1Char('('));
        if (open >= 0)
            name = name.left(open).trimmed();
        out << QStringLiteral("%1 (%2)").arg(name, patterns);
    }
    // A filter with no '|' becomes one filter used as written. An empty filter gives an empty
    // list, and the dialog's filters are then left unset.
    if (out.isEmpty() && !parts.value(0).isEmpty())
        out << parts.value(0);
    return out;
}

std::optional<std::string> QtUserDialogs::runFileDialog(const FileDialogRequest& request, bool save)
{
    QFileDialog dialog(owner(), QString::fromStdString(request.title));
    // Qt's own dialog, so that its texts come from the German translation.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Open needs an existing file; save accepts a new name.
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (save)
        dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    const QStringList filters = nameFilters(request.filter);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    if (!request.defaultExtension.empty())
        dialog.setDefaultSuffix(QString::fromStdString(request.defaultExtension));
    // A name typed without extension takes that of the chosen type.
    if (save)
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
            const QString suffix = FilterSuffix(filter);
            if (!suffix.isEmpty())
                dialog.setDefaultSuffix(suffix);
        });
    if (!request.initialFolder.empty())
        dialog.setDirectory(QString::fromStdString(request.initialFolder));
    if (!request.fileName.empty())
        dialog.selectFile(QString::fromStdString(request.fileName));
    // Cancel and an empty selection both give nullopt; otherwise the first selected file comes
    // back.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().front().toStdString();
}

std::optional<std::string> QtUserDialogs::chooseFileToOpen(const FileDialogRequest& request)
{
    return runFileDialog(request, false);
}

std::optional<std::string> QtUserDialogs::chooseFileToSave(const FileDialogRequest& request)
{
    return runFileDialog(request, true);
}

std::optional<std::string> QtUserDialogs::choosePicture(const std::string& title, const std::string& initialFolder,
                                                        const std::string& currentMotif)
{
    if (chooser_)
        return chooser_(title, initialFolder, currentMotif);
    FileDialogRequest request;
    request.title = title;
    // Without an installed chooser, the picture comes from the plain open dialog, limited to JPEG
    // and BMP files in both letter cases; the current motif is then not used.
    request.filter = "Bilder (*.jpg;*.bmp)|*.jpg;*.JPG;*.bmp;*.BMP";
    request.initialFolder = initialFolder;
    return chooseFileToOpen(request);
}

void QtUserDialogs::showProgress(const std::string& text, double fraction)
{
    // Without a sink, progress reports are dropped.
    if (progress_)
        progress_(text, fraction);
}

CompletionChoice QtUserDialogs::showCompletion(const std::string& caption, const std::string& text,
                                               const CompletionReport& report)
{
    if (completion_)
        return completion_(caption, text, report);
    // Without an installed window, the base class's completion is used.
    return UserDialogs::showCompletion(caption, text, report);
}

QString FilterSuffix(const QString& nameFilter)
{
    // "PNG-Bild (*.png)": the first pattern's extension, when it has a plain one.
    const qsizetype star = nameFilter.indexOf(QStringLiteral("*."));
    if (star < 0)
        return {};
    QString suffix;
    // Collects letters and digits after "*." and stops at the first other character, so "*.tar.gz"
    // gives "tar".
    for (qsizetype i = star + 2; i < nameFilter.size() && nameFilter[i].isLetterOrNumber(); ++i)
        suffix += nameFilter[i];
    return suffix;
}

}  // namespace tesselino
