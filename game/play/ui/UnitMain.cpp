/*
 * Main window of the game. The constructor builds the widgets, menus and status bar, then
 * FormCreate reads the settings and shapes file and starts the clock timer. The partner windows
 * arrive later through setPartners and must be set before the first show, because FormShow places
 * the motif window from them. Menu actions are looked up by object name through action(). Closing
 * asks for confirmation while a game runs, then FormClose writes the settings back.
 */
#include "game/play/ui/UnitMain.h"

#include "game/engine/RandomGenerator.h"
#include "game/engine/ShapesFile.h"
#include "game/engine/UserDialogs.h"
#include "game/persistence/Settings.h"
#include "game/persistence/ui/ShowHelpTopic.h"
#include "game/play/ui/PaintBox.h"
#include "game/play/ui/UnitMotivFenster.h"
#include "platform/ProgramFolder.h"
#include "widgets/KitFont.h"
#include "widgets/TLabel90.h"
#include "widgets/TTexturpanel.h"
#include "widgets/TmvPanel.h"

#include <QAction>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QScreen>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace tesselino {

// The status bar must exist before FormCreate, because the timer that FormCreate starts writes to
// status panel 3.
TformMain::TformMain(UserDialogs& dialogs, QWidget* parent) : QMainWindow(parent), dialogs_(dialogs)
{
    setObjectName(QStringLiteral("formMain"));
    setWindowTitle(QStringLiteral("Tesselino"));
    buildLayout();
    buildMenus();
    buildStatusBar();
    resize(653, 480);
    setMinimumSize(640, 480);
    FormCreate();
}

// The help environment set in FormCreate captures this window and dialogs_, so it is cleared
// before they go away.
TformMain::~TformMain() { SetHelpEnvironment({}); }

// Closing the motif window directly, not through the menu, still unchecks Motivfenster1, so the
// menu tick matches whether the window is shown.
void TformMain::setPartners(const MainWindowPartners& partners)
{
    partners_ = partners;
    if (partners_.motivFenster)
        connect(partners_.motivFenster, &TformMotivFenster::closed, this,
                [this] { action(QStringLiteral("Motivfenster1"))->setChecked(false); });
}

// Returns null for a name that buildMenus never gave; callers dereference the result directly, so
// the names must match.
QAction* TformMain::action(const QString& name) const { return findChild<QAction*>(name); }

// Label901 takes the left edge. To its right, a column stacks the texture panel, the 100-pixel
// store strip teilePaintBox with its scroll bar, and the field grid. Stretch factor 1 gives all
// extra space to mvPanel2 and then to mvPanel1.
void TformMain::buildLayout()
{
    auto* central = new QWidget(this);
    auto* row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    Label901_ = new TLabel90(central);
    Label901_->setObjectName(QStringLiteral("Label901"));
    Label901_->setCaption(QStringLiteral(" Tesselino"));
    Label901_->setCaptionFont(kitFont(32));
    Label901_->setFontColor(QColor(192, 192, 192));
    Label901_->setBgColor(QColor(128, 128, 128));
    Label901_->setStil(TLabel90::Bottom);
    Label901_->setAniniation(true);
    row->addWidget(Label901_);

    auto* mvPanel2 = new TmvPanel(central);
    mvPanel2->setObjectName(QStringLiteral("mvPanel2"));
    row->addWidget(mvPanel2, 1);
    auto* column = new QVBoxLayout(mvPanel2);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    Texturpanel1_ = new TTexturpanel(mvPanel2);
    Texturpanel1_->setObjectName(QStringLiteral("Texturpanel1"));
    Texturpanel1_->setFixedHeight(41);
    column->addWidget(Texturpanel1_);

    teilePaintBox_ = new PaintBox(mvPanel2);
    teilePaintBox_->setObjectName(QStringLiteral("teilePaintBox"));
    teilePaintBox_->setFixedHeight(100);
    column->addWidget(teilePaintBox_);

    repositoryScrollbar_ = new QScrollBar(Qt::Horizontal, mvPanel2);
    repositoryScrollbar_->setObjectName(QStringLiteral("repositoryScrollbar"));
    repositoryScrollbar_->setFixedHeight(16);
    repositoryScrollbar_->setFocusPolicy(Qt::NoFocus);
    // The store bar has nothing to scroll until a strip is shown.
    repositoryScrollbar_->setRange(0, 0);
    column->addWidget(repositoryScrollbar_);

    auto* mvPanel1 = new TmvPanel(mvPanel2);
    mvPanel1->setObjectName(QStringLiteral("mvPanel1"));
    column->addWidget(mvPanel1, 1);
    auto* grid = new QGridLayout(mvPanel1);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);

    feldPaintBox_ = new PaintBox(mvPanel1);
    feldPaintBox_->setObjectName(QStringLiteral("feldPaintBox"));
    grid->addWidget(feldPaintBox_, 0, 0);

    xscrollTeileY_ = new QScrollBar(Qt::Vertical, mvPanel1);
    xscrollTeileY_->setObjectName(QStringLiteral("xscrollTeileY"));
    xscrollTeileY_->setFixedWidth(16);
    // The 0..10000 range here is only a starting value; setFieldScrollRanges replaces it on every
    // resize.
    xscrollTeileY_->setRange(0, 10000);
    grid->addWidget(xscrollTeileY_, 0, 1);

    auto* Panel4 = new QWidget(mvPanel1);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    Panel4->setFixedHeight(16);
    auto* bottom = new QHBoxLayout(Panel4);
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->setSpacing(0);
    xscrollTeileX_ = new QScrollBar(Qt::Horizontal, Panel4);
    xscrollTeileX_->setObjectName(QStringLiteral("xscrollTeileX"));
    xscrollTeileX_->setRange(0, 10000);
    xscrollTeileX_->setFixedHeight(16);
    bottom->addWidget(xscrollTeileX_, 1);
    // Panel5 fills the 16x16 corner under the vertical bar, so the horizontal bar ends where the
    // field ends.
    auto* Panel5 = new QWidget(Panel4);
    Panel5->setObjectName(QStringLiteral("Panel5"));
    Panel5->setFixedSize(16, 16);
    bottom->addWidget(Panel5);
    // The bottom panel spans both grid columns of row 1.
    grid->addWidget(Panel4, 1, 0, 1, 2);

    setCentralWidget(central);
}

void TformMain::buildMenus()
{
    // Each action gets an object name so that action() can find it later, and its triggered signal
    // calls the given member handler.
    auto add = [this](QMenu* menu, const char* name, const QString& text, void (TformMain::*handler)(),
                      QKeySequence shortcut = {}) {
        QAction* a = menu->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(shortcut);
        connect(a, &QAction::triggered, this, handler);
        return a;
    };

    QMenu* datei = menuBar()->addMenu(QStringLiteral("&Datei"));
    add(datei, "NeuesSpiel1", QStringLiteral("&Neues Spiel..."), &TformMain::NeuesSpiel1Click,
        QKeySequence(Qt::CTRL | Qt::Key_N));
    add(datei, "LaufendesSpielabbrechen1", QStringLiteral("Laufendes Spiel a&bbrechen"),
        &TformMain::LaufendesSpielabbrechen1Click);
    datei->addSeparator();
    add(datei, "Spielstandladen1", QStringLiteral("Spielstand laden..."), &TformMain::Spielstandladen1Click,
        QKeySequence(Qt::CTRL | Qt::Key_O));
    add(datei, "Spielstandspeichern1", QStringLiteral("Spielstand speichern..."),
        &TformMain::Spielstandspeichern1Click, QKeySequence(Qt::CTRL | Qt::Key_S));
    datei->addSeparator();
    add(datei, "FertigesPuzzleexportieren1", QStringLiteral("Fertiges Puzzle e&xportieren..."),
        &TformMain::FertigesPuzzleexportieren1Click);
    datei->addSeparator();
    add(datei, "Beenden1", QStringLiteral("&Beenden"), &TformMain::Beenden1Click);

    QMenu* ansicht = menuBar()->addMenu(QStringLiteral("&Ansicht"));
    QAction* motiv = add(ansicht, "Motivfenster1", QStringLiteral("Motivfenster einblenden"),
                         &TformMain::Motivfenster1Click, QKeySequence(Qt::Key_F5));
    // Its checked state, which Qt toggles before triggered fires, decides in Motivfenster1Click
    // whether the window is shown or closed.
    motiv->setCheckable(true);
    ansicht->addSeparator();
    add(ansicht, "AlleEinzelteilezurckinsLAger1", QStringLiteral("Alle Einzelteile zurück ins Lager"),
        &TformMain::AlleEinzelteilezurckinsLAger1Click);

    QMenu* extras = menuBar()->addMenu(QStringLiteral("E&xtras"));
    add(extras, "PuzzleteilDesigner1", QStringLiteral("&Kanten-Designer"), &TformMain::PuzzleteilDesigner1Click);
    extras->addSeparator();
    add(extras, "Optionen1", QStringLiteral("&Optionen..."), &TformMain::Optionen1Click);

    QMenu* hilfe = menuBar()->addMenu(QStringLiteral("&Hilfe"));
    add(hilfe, "Hilfethemen1", QStringLiteral("&Hilfethemen..."), &TformMain::Hilfethemen1Click,
        QKeySequence(Qt::Key_F1));
    hilfe->addSeparator();
    add(hilfe, "ber1", QStringLiteral("Ü&ber..."), &TformMain::ber1Click);

    // Created empty and parented to the window; its items are not added here.
    PopupMenu1_ = new QMenu(this);
    PopupMenu1_->setObjectName(QStringLiteral("PopupMenu1"));
}

void TformMain::buildStatusBar()
{
    // Panels are used by index: 0 store count, 1 field count, 2 finished note, 3 clock.
    static constexpr int Widths[4] = {100, 100, 150, 100};
    for (int i = 0; i < 4; ++i) {
        StatusPanels_[i] = new QLabel(statusBar());
        StatusPanels_[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        StatusPanels_[i]->setFixedWidth(Widths[i]);
        statusBar()->addWidget(StatusPanels_[i]);
    }
}

QString TformMain::statusText(int panel) const
{
    // An index outside 0..3 gives an empty string instead of touching the array.
    return panel >= 0 && panel < 4 ? StatusPanels_[panel]->text() : QString();
}

void TformMain::FormCreate()
{
    state_.MotifChecksumKnown = false;
    // The grid colours fall back to 0xC0C0C0 and 0x808080 when unset; FormClose writes them back
    // as decimal numbers.
    gridColour1 = ReadColourSetting("Gitterfarbe1", 0xC0C0C0);
    gridColour2 = ReadColourSetting("Gitterfarbe2", 0x808080);
    state_.CreatePictures();
    helpFormat = ReadSetting("hilfesystem");
    if (helpFormat.empty())
        helpFormat = "chm";
    // The getter reads helpFormat each time help is shown, not a copy taken now.
    SetHelpEnvironment({[this] { return helpFormat; }, ProgramFolder(), &dialogs_, this, {}, {}});
    // A missing or broken shapes file leaves the built-in pair: games can still be made.
    (void)ReadShapesFile(state_.Curves, ProgramFolder() + ShapesFileName);
    backgroundPath = ReadTextSetting("Hintergrundbild");
    // Reseeding here makes each run of the program start from a different random sequence.
    ProgramRandom().reseedFromClock();

    Timer1_ = new QTimer(this);
    // Every 800 ms the clock panel is refreshed; the timer runs whether or not a game is running.
    Timer1_->setInterval(800);
    connect(Timer1_, &QTimer::timeout, this, &TformMain::Timer1Timer);
    Timer1_->start();
}

void TformMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // FormShow runs only on the first show; later shows, such as after minimizing, do not read the
    // settings again.
    if (!shownOnce_) {
        shownOnce_ = true;
        FormShow();
    }
}

void TformMain::FormShow()
{
    placeMotifWindow();
    // Snap tolerance defaults to 25 when the Rasterung setting is missing.
    snapTolerance = ReadIntSetting("Rasterung", 25);
}

void TformMain::placeMotifWindow()
{
    int left = ReadIntSetting("MotivWindow_left", 50);
    int top = ReadIntSetting("MotivWindow_top", 50);
    const int width = ReadIntSetting("MotivWindow_width", 200);
    const int height = ReadIntSetting("MotivWindow_height", 200);
    // Only the primary screen is checked, and only a left or top edge past its size is pulled
    // back. A left of 3000 on a screen 1920 wide becomes 1870; negative values stay as stored.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Bounds stored while the window was off screen bring it back in reach.
        if (left > screen->size().width())
            left = screen->size().width() - 50;
        if (top > screen->size().height())
            top = screen->size().height() - 50;
    }
    // Without a motif window the bounds are read but not applied.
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

void TformMain::FormResize() { setFieldScrollRanges(); }

void TformMain::setFieldScrollRanges()
{
    // A view larger than the field has nothing more to show: range 0.
    xscrollTeileX_->setPageStep(std::max(1, feldPaintBox_->width() - 20));
    xscrollTeileY_->setPageStep(std::max(1, feldPaintBox_->height() - 20));
    xscrollTeileX_->setMaximum(std::max(0, GameState::FieldWidth - feldPaintBox_->width()));
    xscrollTeileY_->setMaximum(std::max(0, GameState::FieldHeight - feldPaintBox_->height()));
}

void TformMain::closeEvent(QCloseEvent* event)
{
    // Ignoring the event keeps the window open and skips saving the settings.
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

bool TformMain::FormCloseQuery()
{
    // Without a running game the window closes without a question.
    if (!state_.Running)
        return true;
    return dialogs_.ask("Programm beenden",
                        "Es läuft gerade ein Spiel.\nMöchten Sie Tesselino dennoch beenden?");
}

void TformMain::FormClose()
{
    // The same defaults as placeMotifWindow are stored when no motif window exists.
    QRect motif(50, 50, 200, 200);
    if (partners_.motivFenster)
        motif = QRect(partners_.motivFenster->pos(), partners_.motivFenster->size());
    const std::pair<const char*, std::string> values[] = {
        {"hilfesystem", helpFormat},
        {"MotivWindow_left", std::to_string(motif.x())},
        {"MotivWindow_top", std::to_string(motif.y())},
        {"MotivWindow_width", std::to_string(motif.width())},
        {"MotivWindow_height", std::to_string(motif.height())},
        {"Rasterung", std::to_string(snapTolerance)},
        {"Hintergrundbild", backgroundPath},
        {"Gitterfarbe1", std::to_string(gridColour1)},
        {"Gitterfarbe2", std::to_string(gridColour2)},
    };
    // One failed value does not keep the others, or the edited curves, from being saved.
    std::string failed;
    // Each failed write adds its error text on a new line, and the loop goes on to the next value.
    for (const auto& [name, text] : values)
        if (auto written = WriteSetting(name, text); !written)
            failed += "\n" + written.error();
    (void)WriteShapesFile(state_.Curves, ProgramFolder() + ShapesFileName);
    if (!failed.empty())
        dialogs_.error("Fehler", "Die Einstellungen konnten nicht gespeichert werden:" + failed);
}

void TformMain::UpdateStatusCounts()
{
    StatusPanels_[0]->setText(QString::number(state_.StoreCount) + QStringLiteral(" Teile im Lager"));
    StatusPanels_[1]->setText(QString::number(state_.FieldCount) + QStringLiteral(" Teile im Spielfeld"));
    // Panel 2 is cleared while the game is not finished.
    StatusPanels_[2]->setText(state_.Finished ? QStringLiteral("Spiel ist beendet") : QString());
}

void TformMain::Timer1Timer()
{
    // Without a game the clock panel is cleared on each tick. This is also how panel 3 empties
    // after an abort, which clears only panels 0 to 2.
    if (!state_.Running) {
        StatusPanels_[3]->clear();
        return;
    }
    // The play time is shown as the raw millisecond count from PlayTimeMs.
    StatusPanels_[3]->setText(QStringLiteral("Zeit: ") + QString::number(state_.PlayTimeMs()));
}

void TformMain::notYetAvailable(const std::string& caption, const std::string& what)
{
    // The message is what followed by a fixed sentence, so what must read as the subject of that
    // sentence.
    dialogs_.inform(caption, what + " ist in dieser Version von Tesselino noch nicht verfügbar.");
}

void TformMain::NeuesSpiel1Click() {}

void TformMain::LaufendesSpielabbrechen1Click()
{
    if (!state_.Running) {
        dialogs_.inform("Spiel abbrechen", "Zurzeit läuft kein Spiel.");
        return;
    }
    // Declining the question leaves the game and the status panels unchanged.
    if (!dialogs_.ask("Spiel abbrechen", "Möchten Sie das laufende Spiel wirklich abbrechen?"))
        return;
    state_.Running = false;
    for (int i = 0; i < 3; ++i)
        StatusPanels_[i]->clear();
    state_.FieldCount = 0;
}

void TformMain::Spielstandladen1Click() { notYetAvailable("Spiel laden", "Das Laden von Spielständen"); }

void TformMain::Spielstandspeichern1Click()
{
    notYetAvailable("Spiel speichern", "Das Speichern von Spielständen");
}

void TformMain::FertigesPuzzleexportieren1Click()
{
    notYetAvailable("Fertiges Puzzle exportieren", "Der Export des fertigen Puzzles");
}

// close() goes through closeEvent, so the menu command also asks while a game runs and saves the
// settings.
void TformMain::Beenden1Click() { close(); }

void TformMain::Motivfenster1Click()
{
    if (!partners_.motivFenster)
        return;
    // Closing the window through here emits closed, whose handler unchecks the action again; that
    // has no further effect, since the action is already unchecked.
    if (action(QStringLiteral("Motivfenster1"))->isChecked())
        partners_.motivFenster->show();
    else
        partners_.motivFenster->close();
}

void TformMain::AlleEinzelteilezurckinsLAger1Click() {}

void TformMain::PuzzleteilDesigner1Click()
{
    // The designer is refused while a game runs; the message points to the abort command in the
    // Datei menu.
    if (state_.Running) {
        dialogs_.inform("Spiel abbrechen",
                        "Der Kantendesigner kann nicht während eines laufenden Spiels aufgerufen werden.\n"
                        "Sie können ein laufendes Spiel durch einen Klick auf den Menüpunkt \"Datei\" -> "
                        "\"Laufendes Spiel abbrechen\" beenden.");
        return;
    }
    notYetAvailable("Kanten-Designer", "Der Kanten-Designer");
}

void TformMain::Optionen1Click() { notYetAvailable("Optionen", "Der Dialog \"Optionen\""); }

void TformMain::Hilfethemen1Click() { ShowHelpTopic("hauptue"); }

void TformMain::ber1Click() {}

}  // namespace tesselino
