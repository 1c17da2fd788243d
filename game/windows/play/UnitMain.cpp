#include "game/windows/play/UnitMain.h"

#include "game/engine/EngineTexts.h"
#include "game/engine/NewGameCommand.h"
#include "game/engine/RandomGenerator.h"
#include "game/engine/ShapesFile.h"
#include "game/engine/ShapesFilePlace.h"
#include "game/engine/UserDialogs.h"
#include "game/persistence/BestTimesKeeper.h"
#include "game/persistence/KeptGameWriter.h"
#include "game/persistence/NewGameSettingsStore.h"
#include "game/persistence/RunningGameKeeper.h"
#include "game/persistence/SaveGameToFile.h"
#include "game/persistence/Settings.h"
#include "game/persistence/ViewState.h"
#include "game/play/PlaySurface.h"
#include "game/windows/kit/CentreOnScreen.h"
#include "game/windows/kit/PaintBox.h"
#include "game/windows/kit/ShowHelpTopic.h"
#include "game/windows/play/EmptyFieldHint.h"
#include "game/windows/play/UnitMotivFenster.h"
#include "game/windows/play/UnitUeber.h"
#include "platform/ProgramFolder.h"
#include "platform/WorkerThreads.h"
#include "widgets/TTexturpanel.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace tesselino {

TformMain::TformMain(UserDialogs& dialogs, QWidget* parent)
    : QMainWindow(parent), dialogs_(dialogs), play_(std::make_unique<PlaySurface>(state_))
{
    setObjectName(QStringLiteral("formMain"));
    setWindowTitle(QStringLiteral("Tesselino"));
    buildLayout();
    emptyFieldHint_ = new EmptyFieldHint(feldPaintBox_);
    emptyFieldHint_->hide();  // filled when the window first shows
    emptyFieldHint_->onNewGame = [this] { NeuesSpiel1Click(); };
    emptyFieldHint_->onContinue = [this](const std::string& path) { loadGameFile(path); };
    buildMenus();
    buildStatusBar();
    resize(653, 480);
    setMinimumSize(640, 480);
    CentreOnScreen(this);
    FormCreate();
    // Pictures and saved games dropped from a file manager are opened.
    setAcceptDrops(true);
    connectPlaySurface();
}

TformMain::~TformMain()
{
    stopKeepingAtExit();
    // The writer's thread reports to this window: it ends first.
    keeper_.reset();
    keepWriter_.reset();
    SetHelpEnvironment({});
}

void TformMain::setPartners(const MainWindowPartners& partners)
{
    partners_ = partners;
    if (partners_.motivFenster)
        connect(partners_.motivFenster, &TformMotivFenster::closed, this,
                [this] { action(QStringLiteral("Motivfenster1"))->setChecked(false); });
}

QAction* TformMain::action(const QString& name) const
{
    return findChild<QAction*>(name);
}

// ---- settings held by the window and the play surface ----------------------

void TformMain::setGridColours(std::uint32_t colour1, std::uint32_t colour2)
{
    gridColour1_ = colour1;
    gridColour2_ = colour2;
    play_->SetGridColours(colour1, colour2);
    play_->RedrawStore();
    showStore();
}

std::string TformMain::backgroundPath() const
{
    return play_->BackgroundPath();
}

void TformMain::setBackgroundPath(const std::string& path)
{
    play_->SetBackgroundPath(path);
    play_->RedrawField();
    showField();
}

int TformMain::snapTolerance() const
{
    return play_->SnapTolerance();
}

void TformMain::setSnapTolerance(int pixels)
{
    play_->SetSnapTolerance(pixels);
}

// ---- lifecycle ---------------------------------------------------------------

void TformMain::FormCreate()
{
    state_.MotifChecksumKnown = false;
    gridColour1_ = ReadColourSetting("Gitterfarbe1", 0xC0C0C0);
    gridColour2_ = ReadColourSetting("Gitterfarbe2", 0x808080);
    play_->SetGridColours(gridColour1_, gridColour2_);
    helpFormat = ReadSetting("hilfesystem");
    if (helpFormat.empty())
        helpFormat = "chm";
    SetHelpEnvironment({[this] { return helpFormat; }, ProgramFolder(), &dialogs_, this, {}, {}});
    shapesPlace_ = std::make_unique<ShapesFilePlace>(ShapesFilePlace::FromEnvironment());
    if (!ReadShapesFile(state_.Curves, shapesPlace_->readPath())) {
        // A missing or broken shapes file leaves the built-in pair: games can still be made.
    }
    curvesAtStart_ = std::make_unique<CurveTable>(state_.Curves);
    play_->SetBackgroundPath(ReadTextSetting("Hintergrundbild"));
    play_->CreatePictures();  // the store tile, and the background over the whole field
    // A zoom that is no step shows the field at 100 %.
    play_->SetZoom(ZoomFromPercent(ReadIntSetting("Zoom", 100)));
    writeZoomStatus();
    // The store's rows and zoom as the player left them; the rows take
    // effect as far as they fit once a game gives the slots their size.
    storeRowsChosen_ = std::clamp(ReadIntSetting("Lagerzeilen", 1), 1, kMaxStoreRows);
    const bool storeZoomed = ReadIntSetting("LagerMitzoomen", 0) != 0;
    action(QStringLiteral("LagerMitzoomen1"))->setChecked(storeZoomed);
    play_->SetStoreZoomed(storeZoomed);
    if (ReadIntSetting("LoseTeileHervorheben", 0) == 1) {
        action(QStringLiteral("LoseTeile1"))->setChecked(true);
        play_->SetOutlineLoosePieces(true);  // the window shows the field when it shows
    }
    // The player may keep the pieces off some cores; 0 (or nothing) uses all.
    SetWorkerThreadLimit(ReadIntSetting("Threads", 0));
    ProgramRandom().reseedFromClock();

    Timer1_ = new QTimer(this);
    Timer1_->setInterval(800);
    connect(Timer1_, &QTimer::timeout, this, &TformMain::Timer1Timer);
    Timer1_->start();
}

void TformMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!shownOnce_) {
        shownOnce_ = true;
        FormShow();
        showEmptyFieldHintWhileNoGame();
    }
    if (!pendingKeepNote_.isEmpty())
        showKeepNote(std::exchange(pendingKeepNote_, QString()));
}

void TformMain::FormShow()
{
    placeMotifWindow();
    play_->SetSnapTolerance(ReadIntSetting("Rasterung", PlaySurface::kDefaultSnapTolerance));
}

void TformMain::placeMotifWindow()
{
    int left = ReadIntSetting("MotivWindow_left", 50);
    int top = ReadIntSetting("MotivWindow_top", 50);
    const int width = ReadIntSetting("MotivWindow_width", 200);
    const int height = ReadIntSetting("MotivWindow_height", 200);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Bounds stored while the window was off screen bring it back in reach.
        if (left > screen->size().width())
            left = screen->size().width() - 50;
        if (top > screen->size().height())
            top = screen->size().height() - 50;
    }
    if (partners_.motivFenster) {
        partners_.motivFenster->move(left, top);
        partners_.motivFenster->resize(width, height);
    }
}

void TformMain::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    FormResize();
}

// The toolbar gets its width from the layout after the window's own resize
// event, and at the first show only then: align the buttons when it arrives.
bool TformMain::eventFilter(QObject* watched, QEvent* event)
{
    if (sessionEnding_ && (event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonPress)) {
        sessionEnding_ = false;
        qApp->removeEventFilter(this);
    }
    if (watched == Texturpanel1_ && event->type() == QEvent::Resize)
        alignToolbarButtons();
    // How many rows fit follows the room the store and the field share.
    if (watched == teilePaintBox_->parentWidget() && event->type() == QEvent::Resize)
        updateStoreRows();
    return QMainWindow::eventFilter(watched, event);
}

void TformMain::FormResize()
{
    setFieldScrollRanges();
    alignToolbarButtons();
    setStoreScrollSteps();
    play_->RedrawStore();
    showStore();
}

void TformMain::closeEvent(QCloseEvent* event)
{
    // A signal or the session's end closes without asking.
    const bool withoutQuestion = endingWithoutQuestion_ || sessionEnding_;
    if (!withoutQuestion && !FormCloseQuery()) {
        event->ignore();
        return;
    }
    // Whatever the answer, the game is there again at the next start. A keep
    // that fails is told while the window still stands (not when a signal or
    // the session's end closes it: nobody may be there to answer); the
    // previous kept file stays whole.
    KeepNow();
    if (keepWriter_ && !withoutQuestion)
        if (auto kept = keepWriter_->LastResult(); !kept)
            tellKeepProblem(kept.error());
    FormClose();
    closedOnce_ = true;
    stopKeeping();
    event->accept();
}

bool TformMain::FormCloseQuery()
{
    // A game that is kept comes back at the next start: no question.
    if (!gameWouldBeLost())
        return true;
    return dialogs_.ask("Programm beenden", "Es läuft gerade ein Spiel.\nMöchten Sie Tesselino dennoch beenden?");
}

void TformMain::FormClose()
{
    QRect motif(50, 50, 200, 200);
    if (partners_.motivFenster)
        motif = QRect(partners_.motivFenster->pos(), partners_.motivFenster->size());
    const std::pair<const char*, std::string> values[] = {
        {"hilfesystem", helpFormat},
        {"MotivWindow_left", std::to_string(motif.x())},
        {"MotivWindow_top", std::to_string(motif.y())},
        {"MotivWindow_width", std::to_string(motif.width())},
        {"MotivWindow_height", std::to_string(motif.height())},
        {"Rasterung", std::to_string(snapTolerance())},
        {"Hintergrundbild", backgroundPath()},
        {"Gitterfarbe1", std::to_string(gridColour1_)},
        {"Gitterfarbe2", std::to_string(gridColour2_)},
        {"Zoom", std::to_string(play_->CurrentZoom().Percent())},
        {"Lagerzeilen", std::to_string(storeRowsChosen_)},
        {"LagerMitzoomen", play_->StoreZoomed() ? "1" : "0"},
        {"MotivWindow_visible", partners_.motivFenster && partners_.motivFenster->isVisible() ? "1" : "0"},
        {"LoseTeileHervorheben", play_->OutlineLoosePieces() ? "1" : "0"},
    };
    // One failed value does not keep the others, or the edited curves, from being saved.
    std::string failedSetting;
    for (const auto& [name, text] : values)
        if (!WriteSetting(name, text) && failedSetting.empty())
            failedSetting = name;
    // Only changed curves are written: an unchanged table has nothing to keep,
    // and the built-in pair that stands in for a broken file would destroy
    // curves a repair of the file could still bring back.
    bool shapesWritten = true;
    if (!(state_.Curves == *curvesAtStart_))
        shapesWritten = shapesPlace_->Write(state_.Curves).has_value();
    if (!failedSetting.empty())
        dialogs_.error(kErrorCaption, CannotWriteSettingMessage(failedSetting));
    if (!shapesWritten)
        dialogs_.error(kErrorCaption, CannotCreateFileMessage(shapesPlace_->writePath().string()));
}

// ---- the clock -----------------------------------------------------------------

void TformMain::Timer1Timer()
{
    play_->ClockTick();
    setStatusText(3, QString::fromStdString(play_->StatusPanel(3)));
}

// ---- commands --------------------------------------------------------------------

void TformMain::NeuesSpiel1Click()
{
    newGame({});
}

// motifPath, when given, replaces the motif the dialog would offer.
void TformMain::newGame(const std::string& motifPath)
{
    auto showDialog = [this, &motifPath](const NewGameSettings& settings) -> std::optional<NewGameChoice> {
        if (!partners_.runNewGame)
            return std::nullopt;
        NewGameSettings offered = settings;
        if (!motifPath.empty())
            offered.MotifPath = motifPath;
        return partners_.runNewGame(offered);
    };
    auto beforeBuilding = [this] {
        // From here the old game is gone: its carry must not act on the new
        // tables, and the field empties before the pieces are cut.
        play_->EndCarry();
        state_.FieldCount = 0;
        play_->RedrawField();
        showField();
        play_->UpdateStatusCounts();
        writeStatusCounts();
    };
    // The choice is stored once the pieces show: the write waits for the
    // disk, and nothing reads it before the next new game.
    std::optional<NewGameSettings> chosen;
    auto remember = [&chosen](const NewGameSettings& settings) { chosen = settings; };
    const bool made = RunNewGameCommand(state_, dialogs_, ProgramRandom(), ReadNewGameSettings(), showDialog, remember,
                                        beforeBuilding);
    if (!made) {
        // The new pieces could not be made: the game was given up.
        if (!state_.Running && chosen) {
            apply(play_->AbortGame());
            keptGameEnded();
        }
        play_->UpdateStatusCounts();
        writeStatusCounts();
    } else {
        apply(play_->GameReplaced(true));
        setFieldScrollRanges();
        updateStoreRows();
        setStoreScrollSteps();
        keptGameReplaced();
    }
    if (chosen)
        RememberNewGameSettings(*chosen);
}

void TformMain::LaufendesSpielabbrechen1Click()
{
    if (!state_.Running) {
        dialogs_.inform(kAbortGameCaption, "Zurzeit läuft kein Spiel.");
        return;
    }
    if (!dialogs_.ask(kAbortGameCaption, kGiveUpRunningGameQuestion))
        return;
    apply(play_->AbortGame());
    keptGameEnded();
}

LoadGameHooks TformMain::loadHooks()
{
    return {[this] { play_->EndCarry(); },
            [this](const std::string& path) {
                apply(play_->GameReplaced());
                setFieldScrollRanges();
                updateStoreRows();
                setStoreScrollSteps();
                restoreView(ReadViewState(path));
                keptGameReplaced();
            },
            [this] {
                apply(play_->AbortGame());
                keptGameEnded();
            }};
}

void TformMain::Spielstandladen1Click()
{
    if (partners_.loadGame)
        partners_.loadGame(loadHooks());
}

void TformMain::loadGameFile(const std::string& path)
{
    if (partners_.loadGameFile)
        partners_.loadGameFile(path, loadHooks());
}

void TformMain::Spielstandspeichern1Click()
{
    if (!partners_.saveGame)
        return;
    const std::optional<std::string> path = partners_.saveGame();
    if (path && !WriteViewState(*path, currentView())) {
        // Only where the player looked: the game itself is saved.
    }
}

void TformMain::FertigesPuzzleexportieren1Click()
{
    if (partners_.exportGame)
        partners_.exportGame();
}

void TformMain::Beenden1Click()
{
    close();
}

void TformMain::Motivfenster1Click()
{
    if (!partners_.motivFenster)
        return;
    if (action(QStringLiteral("Motivfenster1"))->isChecked())
        partners_.motivFenster->show();
    else
        partners_.motivFenster->close();
}

void TformMain::PuzzleteilDesigner1Click()
{
    if (state_.Running) {
        dialogs_.inform(kAbortGameCaption, kDesignerWhileRunningNotice);
        return;
    }
    if (partners_.openDesigner)
        partners_.openDesigner();
}

void TformMain::Optionen1Click()
{
    if (!partners_.runOptions)
        return;
    GameOptions values{backgroundPath(), gridColour1_, gridColour2_, snapTolerance(), helpFormat};
    const OptionsChange change = partners_.runOptions(values);
    if (!change.accepted)
        return;
    if (change.storeColours)
        setGridColours(values.gridColour1, values.gridColour2);
    if (change.background)
        setBackgroundPath(values.backgroundPath);
    setSnapTolerance(values.snapTolerance);
    helpFormat = values.helpFormat;
}

void TformMain::Hilfethemen1Click()
{
    ShowHelpTopic("hauptue");
}

void TformMain::ber1Click()
{
    if (partners_.ueber)
        partners_.ueber->Execute();
}

}  // namespace tesselino
