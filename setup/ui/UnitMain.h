#pragma once
// The installer's main window: a borderless window over the whole screen
// with a blue gradient, the version line and the product's banner. 200 ms
// after it is created it runs the whole installation once and closes.
#include "setup/core/SetupPlaces.h"

#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <filesystem>

namespace tesselino::setup {

class SetupDialogs;

class TformMain : public QWidget {
    Q_OBJECT
public:
    TformMain(std::filesystem::path programFolder, SetupDialogs& dialogs, SetupPlaces places);

    // Draws the display name with " - Setup" and the subtitle, and repaints.
    void drawBanner(const QString& displayName, const QString& subtitle);
    const QPixmap& bitmap() const { return bitmap_; }
    bool installed() const { return installed_; }

signals:
    // The sequence is over; the window closes next.
    void finished();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void timerFired();
    void prepareBitmap();

    std::filesystem::path programFolder_;
    SetupDialogs& dialogs_;
    SetupPlaces places_;
    QPixmap bitmap_;
    QTimer timer_;
    bool installed_ = false;
};

}  // namespace tesselino::setup
