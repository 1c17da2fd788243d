/*
 * Puts a text browser in a top-level window that follows links between local help pages, tracking
 * the shown file and titling itself after the page.
 */
#include "game/windows/kit/HelpWindow.h"

#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace tesselino {

HelpWindow::HelpWindow(QWidget* owner) : QWidget(owner, Qt::Window)
{
    setObjectName(QStringLiteral("formHilfe"));
    setWindowTitle(QStringLiteral("Tesselino-Hilfe"));
    resize(640, 560);
    browser_ = new QTextBrowser(this);
    browser_->setOpenLinks(true);
    // Web links go to the browser; the pages link only to each other.
    browser_->setOpenExternalLinks(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    // Following a link changes the source, so path_ and the title track the page actually shown,
    // not only the one passed to showPage.
    connect(browser_, &QTextBrowser::sourceChanged, this, [this](const QUrl& url) {
        if (url.isLocalFile())
            path_ = url.toLocalFile();
        setWindowTitle(QStringLiteral("Tesselino-Hilfe - ") + browser_->documentTitle());
    });
}

void HelpWindow::showPage(const QString& path)
{
    // path_ keeps the requested file even when it is missing, so shownPath reports what was asked
    // for.
    path_ = path;
    if (QFileInfo::exists(path)) {
        browser_->setSource(QUrl::fromLocalFile(path));
    } else {
        browser_->setSource(QUrl());
        browser_->setPlainText(QStringLiteral("Die Hilfeseite \"%1\" wurde nicht gefunden.\n\n"
                                              "Bitte installieren Sie Tesselino erneut.")
                                   .arg(path));
        setWindowTitle(QStringLiteral("Tesselino-Hilfe"));
    }
    show();
    // Together with activateWindow, this brings a window that is already open to the front when a
    // new page is asked for.
    raise();
    activateWindow();
}

QString HelpWindow::shownText() const
{
    return browser_->toPlainText();
}

}  // namespace tesselino
