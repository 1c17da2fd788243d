#pragma once
// The main window: caption strip, toolbar, store strip with its scroll bar,
// field with two scroll bars, status bar, menus and the clock. It owns the
// one game state; the play surface draws into its pictures and the window
// copies them to the screen.
#include <QMainWindow>

#include <memory>
#include <string>

#include "game/engine/GameState.h"

class QAction;
class QLabel;
class QMenu;
class QScrollBar;
class QTimer;

namespace tesselino {

class PaintBox;
class TLabel90;
class TTexturpanel;
class UserDialogs;
class TformWarten;
class TformNeuSpiel;
class TformMotivFenster;
class TformUeber;
class PendingWindow;

// The windows the main window works with, created after it in a fixed order.
struct MainWindowPartners {
    TformWarten* warten = nullptr;
    TformNeuSpiel* neuSpiel = nullptr;
    TformMotivFenster* motivFenster = nullptr;
    QWidget* puzzleDesigner = nullptr;
    QWidget* spielLaden = nullptr;
    QWidget* speicherOptionen = nullptr;
    TformUeber* ueber = nullptr;
    QWidget* optionen = nullptr;
};

class TformMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TformMain(UserDialogs& dialogs, QWidget* parent = nullptr);
    ~TformMain() override;

    // Hands over the windows created after this one; places the motif window.
    void setPartners(const MainWindowPartners& partners);

    GameState& state() { return state_; }
    UserDialogs& dialogs() { return dialogs_; }

    // Settings held while the program runs, written at close.
    std::uint32_t gridColour1 = 0xC0C0C0;
    std::uint32_t gridColour2 = 0x808080;
    std::string helpFormat = "chm";
    std::string backgroundPath;
    int snapTolerance = 25;

    // Commands of the menus and the toolbar.
    void NeuesSpiel1Click();
    void LaufendesSpielabbrechen1Click();
    void Spielstandladen1Click();
    void Spielstandspeichern1Click();
    void FertigesPuzzleexportieren1Click();
    void Beenden1Click();
    void Motivfenster1Click();
    void AlleEinzelteilezurckinsLAger1Click();
    void PuzzleteilDesigner1Click();
    void Optionen1Click();
    void Hilfethemen1Click();
    void ber1Click();

    // The play-time panel, as the clock writes it every 800 ms.
    void Timer1Timer();
    void UpdateStatusCounts();
    QString statusText(int panel) const;

    // Named parts, for the commands of other windows and for tests.
    PaintBox* feldPaintBox() const { return feldPaintBox_; }
    PaintBox* teilePaintBox() const { return teilePaintBox_; }
    QScrollBar* xscrollTeileX() const { return xscrollTeileX_; }
    QScrollBar* xscrollTeileY() const { return xscrollTeileY_; }
    QScrollBar* repositoryScrollbar() const { return repositoryScrollbar_; }
    QAction* action(const QString& name) const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void FormResize();
    bool FormCloseQuery();
    void FormClose();

    void buildLayout();
    void buildMenus();
    void buildStatusBar();
    void setFieldScrollRanges();
    void notYetAvailable(const std::string& caption, const std::string& what);
    void placeMotifWindow();

    UserDialogs& dialogs_;
    GameState state_;
    MainWindowPartners partners_;
    bool shownOnce_ = false;

    TLabel90* Label901_ = nullptr;
    TTexturpanel* Texturpanel1_ = nullptr;
    PaintBox* teilePaintBox_ = nullptr;
    QScrollBar* repositoryScrollbar_ = nullptr;
    PaintBox* feldPaintBox_ = nullptr;
    QScrollBar* xscrollTeileY_ = nullptr;
    QScrollBar* xscrollTeileX_ = nullptr;
    QLabel* StatusPanels_[4] = {};
    QMenu* PopupMenu1_ = nullptr;
    QTimer* Timer1_ = nullptr;
};

}  // namespace tesselino
