/*
 * Wraps THilfsForm2 so that callers set the title, the start folder, the motif folder and the
 * loader, run Execute, and then read fileName.
 */
#include "widgets/MVOpenPicDialog.h"

#include <QGuiApplication>
#include <QScreen>

namespace tesselino {

TOpenPicDialog::TOpenPicDialog(QObject* owner) : QObject(owner)
{
}

bool TOpenPicDialog::Execute()
{
    // The form lives only for this call; if the parent widget has been destroyed, the QPointer
    // gives null.
    THilfsForm2 form(parentWidget_);
    if (loader_)
        form.setLoader(loader_);
    form.setTitle(title_);
    form.setPlaces(motifFolder_);
    form.setFolder(initialDir_);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = form.frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        form.move(frame.topLeft());
    }
    form.exec();
    fileName_ = form.confirmed() ? form.chosen() : QString();
    return form.confirmed();
}

}  // namespace tesselino
