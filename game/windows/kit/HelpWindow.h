#pragma once
// The program's own help window: shows the help pages with their links,
// for players who chose the classic help format or have no browser.
#include <QWidget>

class QTextBrowser;

namespace tesselino {

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    // A window of its own; it is destroyed with its owner.
    explicit HelpWindow(QWidget* owner = nullptr);

    // Shows a page file; a missing page gets a note instead.
    void showPage(const QString& path);
    QString shownPath() const { return path_; }
    QString shownText() const;

private:
    QTextBrowser* browser_ = nullptr;
    QString path_;
};

}  // namespace tesselino
