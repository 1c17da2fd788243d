#pragma once
// Lets the user pick a JPEG or BMP picture with a preview. Each Execute
// builds the dialog window and destroys it afterwards.
#include "widgets/MVOpenPicDialogHF.h"

#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace tesselino {

class TOpenPicDialog : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Title READ title WRITE setTitle)
    Q_PROPERTY(QString InitialDir READ initialDir WRITE setInitialDir)

public:
    explicit TOpenPicDialog(QObject* owner = nullptr);

    const QString& title() const { return title_; }
    void setTitle(const QString& title) { title_ = title; }
    const QString& initialDir() const { return initialDir_; }
    void setInitialDir(const QString& folder) { initialDir_ = folder; }
    // The current motif's folder, offered among the places; empty for none.
    void setMotifFolder(const QString& folder) { motifFolder_ = folder; }
    // The picture chosen with OK; empty after a cancelled run.
    const QString& fileName() const { return fileName_; }

    // How previews read files (the default reads .bmp and .jpg).
    void setLoader(THilfsForm2::PictureLoader loader) { loader_ = std::move(loader); }
    // The window the dialog is modal to (none: the application).
    void setParentWidget(QWidget* parent) { parentWidget_ = parent; }

    // Runs the dialog modally; true when a picture was confirmed.
    bool Execute();

private:
    QString title_ = QStringLiteral("Bild laden...");
    QString initialDir_;
    QString motifFolder_;
    QString fileName_;
    THilfsForm2::PictureLoader loader_;
    QPointer<QWidget> parentWidget_;
};

}  // namespace tesselino
