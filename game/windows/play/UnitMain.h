#pragma once
// The main window: caption strip, toolbar, store strip with its scroll bar,
// field with two scroll bars, status bar, menus and the clock. It owns the
// one game state and the play surface that draws into its pictures; the
// window forwards mouse events to the surface and copies its pictures to
// the screen.
#include <QMainWindow>
#include <QPoint>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/engine/GameState.h"
#include "game/engine/NewGameCommand.h"
#include "game/persistence/GameOptions.h"
#include "game/persistence/LoadGameFromFile.h"
#include "game/persistence/SaveGameToFile.h"
#include "game/persistence/ViewState.h"
#include "game/play/WheelTurn.h"
#include "game/play/Zoom.h"
#include "platform/FolderLock.h"
#include "platform/Problem.h"

class QAction;
class QDragEnterEvent;
class QDropEvent;
class QFrame;
class QKeyEvent;
class QLabel;
class QMenu;
class QPainter;
class QScrollBar;
class QSocketNotifier;
class QTimer;

namespace tesselino {

class PaintBox;
class PlaySurface;
class ShapesFilePlace;
class StoreRowsHandle;
class TFloat;
class TLabel90;
class TTexturpanel;
class UserDialogs;
class BestTimesKeeper;
class EmptyFieldHint;
class KeptGamePlace;
class KeptGameWriter;
class RunningGameKeeper;
class TformMotivFenster;
class TformUeber;
struct SurfaceResponse;

// The windows the main window works with, created after it in a fixed order.
// The dialogs of other folders come as the calls that open them, so the main
// window knows their values but not their classes; the program wires them.
struct MainWindowPartners {
    TformMotivFenster* motivFenster = nullptr;
    TformUeber* ueber = nullptr;
    // The new game dialog: the confirmed choice, or none when cancelled.
    std::function<std::optional<NewGameChoice>(const NewGameSettings&)> runNewGame;
    // The edge designer, opened while no game runs.
    std::function<void()> openDesigner;
    // "Spielstand laden...", "Spielstand speichern...", "Fertiges Puzzle exportieren...".
    std::function<void(const LoadGameHooks&)> loadGame;
    // A saved game named on the command line or dropped on the window.
    std::function<void(const std::string&, const LoadGameHooks&)> loadGameFile;
    std::function<std::optional<std::string>()> saveGame;  // the written path, if one was written
    std::function<void()> exportGame;
    // The options dialog, editing the values in place.
    std::function<OptionsChange(GameOptions&)> runOptions;
    // The player name and comment the save options hold, for the kept game,
    // and those of a resumed game handed back with the comment it shows.
    std::function<SaveOptions()> keptTexts;
    std::function<void(const SaveOptions&, const std::string& commentShown)> resumedTexts;
};

class TformMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TformMain(UserDialogs& dialogs, QWidget* parent = nullptr);
    ~TformMain() override;

    // Hands over the windows created after this one.
    void setPartners(const MainWindowPartners& partners);

    GameState& state() { return state_; }
    PlaySurface& play() { return *play_; }
    UserDialogs& dialogs() { return dialogs_; }

    // Settings held while the program runs and written at close.
    std::string helpFormat = "chm";
    std::uint32_t gridColour1() const { return gridColour1_; }
    std::uint32_t gridColour2() const { return gridColour2_; }
    // Repaints the store tile and the strip.
    void setGridColours(std::uint32_t colour1, std::uint32_t colour2);
    std::string backgroundPath() const;
    // Repaints the whole field with the new background.
    void setBackgroundPath(const std::string& path);
    int snapTolerance() const;
    void setSnapTolerance(int pixels);

    // Opens a file named on the command line or dropped on the window: a
    // saved game is loaded (after asking when a game runs), a picture opens
    // the new game dialog on it.
    void openFile(const std::string& path);

    // Commands of the menus and the toolbar.
    void NeuesSpiel1Click();                    // "&Neues Spiel..."
    void LaufendesSpielabbrechen1Click();       // "Laufendes Spiel a&bbrechen"
    void Spielstandladen1Click();               // "Spielstand laden..."
    void Spielstandspeichern1Click();           // "Spielstand speichern..."
    void FertigesPuzzleexportieren1Click();     // "Fertiges Puzzle e&xportieren..."
    void Beenden1Click();                       // "&Beenden"
    void Motivfenster1Click();                  // "Motivfenster einblenden"
    void AlleEinzelteilezurckinsLAger1Click();  // "Alle Einzelteile zurück ins Lager" (menu)
    void Vergroessern1Click();                  // "Ver&größern"
    void Verkleinern1Click();                   // "Ver&kleinern"
    void Originalgroesse1Click();               // "&Originalgröße"
    void GanzesSpielfeld1Click();               // "&Ganzes Spielfeld zeigen"
    void NurRandteile1Click();                  // "Nur &Randteile im Lager"
    void LoseTeile1Click();                     // "Lose Teile &hervorheben"
    void LagerMitzoomen1Click();                // "Lager &mitzoomen"
    // "Lager&zeilen" and the grip below the store: the rows the player
    // chose; the store shows as many of them as fit (at least one).
    static constexpr int kMaxStoreRows = 200;
    void setStoreRows(int rows);
    int storeRowsChosen() const { return storeRowsChosen_; }
    StoreRowsHandle* storeRowsHandle() const { return storeRowsHandle_; }
    QMenu* storeRowsMenu() const { return storeRowsMenu_; }
    // The field view at zoom; keep is a point of feldPaintBox that stays
    // over the same field point (default: the view's centre).
    void setZoom(Zoom zoom, std::optional<QPoint> keep = std::nullopt);
    void PuzzleteilDesigner1Click();            // "&Kanten-Designer"
    void Bestzeiten1Click();                    // "&Bestzeiten..."
    void Optionen1Click();                      // "&Optionen..."
    void Hilfethemen1Click();                   // "&Hilfethemen..."
    void ber1Click();                           // "Ü&ber..."
    void DiesesTeilzurckinsLager1Click();       // "Dieses Teil zurück ins &Lager" (popup)
    void AlleEinzelteilezurckinsLager2Click();  // "Alle &Einzelteile zurück ins Lager" (popup)

    void Timer1Timer();  // the clock: panel 3, every 800 ms
    // Panels 0 to 3, and 4: the zoom.
    QString statusText(int panel) const;
    // Ends a join's flash on the field; the window's timer calls it kFlashMs after the join.
    QTimer* flashTimer() const { return flashTimer_; }

    // Named parts, for the commands of other windows and for tests.
    EmptyFieldHint* emptyFieldHint() const { return emptyFieldHint_; }
    PaintBox* feldPaintBox() const { return feldPaintBox_; }
    PaintBox* teilePaintBox() const { return teilePaintBox_; }
    QScrollBar* xscrollTeileX() const { return xscrollTeileX_; }
    QScrollBar* xscrollTeileY() const { return xscrollTeileY_; }
    QScrollBar* repositoryScrollbar() const { return repositoryScrollbar_; }
    TTexturpanel* toolbar() const { return Texturpanel1_; }
    TFloat* toolbarButton(const QString& name) const;
    QAction* action(const QString& name) const;

    // Where the player looks: window size, zoom, scroll positions, store rows.
    ViewState currentView() const;
    // Brings a kept or saved view back (each value checked, as the file is
    // outside input); none centres the field on the pieces.
    void restoreView(const std::optional<ViewState>& view);

    // Carries out what the play surface asks for after an event.
    void apply(const SurfaceResponse& response);

    // From now on the running game is kept in place's file: soon after every
    // change, when a game is made, loaded or ends, at close, on SIGTERM or
    // SIGHUP and at the end of the desktop session. A second program finding
    // the folder locked keeps nothing and says so in the status bar.
    void KeepRunningGame(const KeptGamePlace& place);
    // Brings back the kept game, without a question; a damaged file is
    // moved aside and the player told. True when a game was resumed.
    bool ResumeKeptGame();
    bool keepingGames() const { return keeper_ != nullptr; }
    // Keeps the game now (when it is due or not) and waits for the write.
    void KeepNow();
    // The session ends: the game is kept now and the close that follows asks
    // nothing, unless the player goes on playing (the logout was cancelled).
    void SessionEnds();
    // The single-shot timer armed at the first change not kept yet; it fires
    // when that change is kDelayMs old.
    QTimer* keepTimer() const { return keepTimer_; }
    void keepTimerTimeout();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Arrows, Page Up/Down, Home and End scroll the field.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void newGame(const std::string& motifPath);
    LoadGameHooks loadHooks();
    void loadGameFile(const std::string& path);
    void FormCreate();
    void FormShow();
    void FormResize();
    bool FormCloseQuery();
    void FormClose();

    void buildLayout();
    void buildToolbar();
    void buildMenus();
    void buildStatusBar();
    void connectPlaySurface();
    void showField();
    void showStore();
    void setFieldScrollRanges();
    // The field's scroll ranges for the view's size and zoom, then the response.
    void applyWithScrollRanges(const SurfaceResponse& response);
    void setStoreScrollSteps();
    // The rows shown: the chosen ones as far as they fit in most of the window.
    void updateStoreRows();
    int maxStoreHeight() const;
    void fillStoreRowsMenu();
    void dragStoreRows(int parentY);
    void paintEdgesDoneNote(QPainter& painter);
    void alignToolbarButtons();
    void writeStatusCounts();
    // A join's outline over the field view, while it flashes (device pixels
    // where the view is the surface's ViewPicture).
    void paintFlash(QPainter& painter);
    // Tells the surface the display scale the paint boxes have now; other
    // is the paint box that is not being painted, repainted on a change.
    void followDisplayScale(QWidget* other);
    // The painter's unit becomes a device pixel of the surface's pictures.
    void toDevicePixels(QPainter& painter) const;
    void writeZoomStatus();
    void fitStatusPanel(int panel, const QString& text);
    void setStatusText(int panel, const QString& text);
    void placeMotifWindow();

    // The end of a game (UnitMainFinish.cpp): its time among the best
    // times, the end window, and the finished picture shown whole.
    void finishGame();
    void showFinishedPicture();
    // The store strip shows while a game is to be played, not after its end.
    void showStoreStripWhileNeeded();
    BestTimesKeeper& bestTimes();
    // While no game runs the empty field says how to begin.
    void showEmptyFieldHintWhileNoGame();

    // Keeping the running game (UnitMainKeeping.cpp).
    SaveOptions keptTexts() const;
    void keepBeforePickUp();
    void tellKeepProblemOnceDropped();
    void keepChanged();
    void keptGameReplaced();
    void keptGameEnded();
    // The kept game stays when its motif is missing; the player is told.
    void waitForMotif(const std::optional<SavedGameHeader>& header);
    // Before a new game takes the kept game's place: the waiting one is moved aside.
    bool moveWaitingGameAside();
    void keepWritten(const Result<void>& result);
    void tellKeepProblem(const Problem& problem);
    void showKeepNote(const QString& text);
    void endWithoutQuestion();
    // Whether closing needs the question: a running game that will not be
    // there at the next start.
    bool gameWouldBeLost() const;
    // Run by exit() when the display went away under the message loop.
    void keepAtExit();
    friend void KeepAtExit();
    // The program ends: the writer finishes and the folder is free again.
    void stopKeeping();
    void stopKeepingAtExit();

    UserDialogs& dialogs_;
    GameState state_;
    std::unique_ptr<PlaySurface> play_;
    MainWindowPartners partners_;
    std::uint32_t gridColour1_ = 0xC0C0C0;
    std::uint32_t gridColour2_ = 0x808080;
    bool shownOnce_ = false;
    std::unique_ptr<ShapesFilePlace> shapesPlace_;  // where the curve table is read and kept
    std::unique_ptr<CurveTable> curvesAtStart_;     // to tell whether the player changed it

    TLabel90* Label901_ = nullptr;
    TTexturpanel* Texturpanel1_ = nullptr;
    PaintBox* teilePaintBox_ = nullptr;
    QScrollBar* repositoryScrollbar_ = nullptr;
    StoreRowsHandle* storeRowsHandle_ = nullptr;
    QMenu* storeRowsMenu_ = nullptr;
    int storeRowsChosen_ = 1;
    PaintBox* feldPaintBox_ = nullptr;
    QScrollBar* xscrollTeileY_ = nullptr;
    QScrollBar* xscrollTeileX_ = nullptr;
    std::array<QLabel*, 4> StatusPanels_{};
    QLabel* zoomPanel_ = nullptr;
    QMenu* PopupMenu1_ = nullptr;
    // View pixels the field scrolls by for a notch of the wheel.
    static constexpr int kWheelNotchPixels = 60;
    WheelTurn fieldWheelX_, fieldWheelY_, zoomWheel_, storeWheel_;
    QTimer* edgeScrollTimer_ = nullptr;  // scrolls while a carried group rests near the edge
    QTimer* Timer1_ = nullptr;
    QTimer* flashTimer_ = nullptr;
    EmptyFieldHint* emptyFieldHint_ = nullptr;

    QString pendingKeepNote_;  // a note given before the window showed
    bool notKept_ = false;     // a second program: the first one keeps its game
    std::string keepFolder_;
    std::optional<FolderLock> keepLock_;
    std::unique_ptr<KeptGameWriter> keepWriter_;
    std::unique_ptr<RunningGameKeeper> keeper_;
    std::unique_ptr<BestTimesKeeper> bestTimes_;  // made at the first end of a game
    QSocketNotifier* signalNotifier_ = nullptr;
    QTimer* keepTimer_ = nullptr;
    std::optional<Problem> keepProblemWaiting_;
    bool keepProblemTold_ = false;
    bool keptGameWaits_ = false;  // the kept game waits for its motif
    bool endingWithoutQuestion_ = false;
    bool sessionEnding_ = false;  // until the player's next key or click
    bool closedOnce_ = false;
};

}  // namespace tesselino
